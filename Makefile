# Entry points for players and developers. Every target installs what it needs first.
JOBS ?= $(shell nproc)
export JAVA_HOME ?= /usr/lib/jvm/java-17-openjdk-amd64

.PHONY: all deps configure build run test test-dev test-asan content bench soak fuzz format clean

all: build

deps:
	@bash scripts/deps.sh

configure: deps
	@cmake --preset dev >/dev/null

build: configure
	@cmake --build --preset dev -j $(JOBS)

run: build
	./build/dev/desktop/brevlin $(ARGS)

test: test-dev test-asan

test-dev: build
	ctest --preset dev -j $(JOBS)

test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

content: configure
	@cmake --build --preset dev -j $(JOBS) --target content

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target bench
	@cmake --build --preset release -j $(JOBS) --target run-bench

soak: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target soak

fuzz: deps
	@bash scripts/fuzz.sh

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
