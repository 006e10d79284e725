# Entry points for players and developers. Every target installs what it needs first.
JOBS ?= $(shell nproc)
export JAVA_HOME ?= /usr/lib/jvm/java-17-openjdk-amd64
PREFIX ?= /usr/local

.PHONY: all deps deps-game configure build build-game run run-host test test-dev test-asan release install package content bench soak fuzz format clean web serve-web test-web

all: build

deps:
	@bash scripts/deps.sh

# Only what the game itself needs: the first window comes before the JDK, the
# tools and the tests are installed and built.
deps-game:
	@bash scripts/deps.sh game

configure: deps
	@cmake --preset dev >/dev/null

build: configure
	@cmake --build --preset dev -j $(JOBS)

# A tree that make test configured keeps its tests; a new one starts with the game alone.
build-game: deps-game
	@test -f build/dev/CMakeCache.txt || cmake --preset game >/dev/null
	@cmake --build build/dev --target brevlin_app -j $(JOBS)

run: build-game
	./build/dev/desktop/brevlin $(ARGS)

# The game through libbrevlin.so in the Java host window.
run-host: build
	./build/dev/host/brevlin-host $(ARGS)

test: test-dev test-asan

test-dev: build
	ctest --preset dev -j $(JOBS)

test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

# PREFIX (default /usr/local) and DESTDIR as usual; the content goes to PREFIX/share/brevlin.
install: release
	DESTDIR=$(DESTDIR) cmake --install build/release --prefix $(PREFIX)

# build/release/brevlin_<version>_<arch>.deb, installing under /usr.
package: release
	@cd build/release && cpack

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

# The game in a browser page, build/web/, with its libraries from Debian's source packages
# built into a cache outside the clone (scripts/web-deps.sh).
web:
	@bash scripts/web-build.sh

# Serves build/web/ on this machine only; PORT=8000 by default.
serve-web: web
	@cd build/web && python3 -m http.server --bind 127.0.0.1 $(or $(PORT),8000)

# The page in headless Chromium, against the desktop program's result for the same run.
test-web: web build-game
	@bash tests/web/run.sh

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
