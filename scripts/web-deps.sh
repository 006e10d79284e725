#!/usr/bin/env bash
# Builds the libraries the browser build links, for WebAssembly, from Debian's own
# source packages, into a cache outside the clone (BREVLIN_WEB_CACHE, default
# ${XDG_CACHE_HOME:-~/.cache}/brevlin-web). A library is built again only when its
# pinned version or its recipe below changes, so a second run takes seconds.
# Prints the prefix the libraries were installed under as its last line.
set -euo pipefail

cache=${BREVLIN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brevlin-web}
prefix=$cache/prefix
jobs=${JOBS:-$(nproc)}
# emscripten's tools load acorn from Debian's node modules folder.
export NODE_PATH=/usr/share/nodejs
# Ports would download: every library comes from the prefix instead.
export EM_FROZEN_CACHE=1

# The suite's own versions: the archive keeps these, where a security update's
# version may already have been replaced by the next one.
pins=(
  zlib=1:1.2.13.dfsg-1
  libpng1.6=1.6.39-2+deb12u5
  libsdl2=2.26.5+dfsg-1
  libsdl2-image=2.6.3+dfsg-1
  freetype=2.12.1+dfsg-5+deb12u4
  harfbuzz=6.0.0+dfsg-3
  libsdl2-ttf=2.20.1+dfsg-2
  mpg123=1.31.2-1+deb12u1
  libsdl2-mixer=2.6.2+dfsg-2
  sqlite3=3.40.1-2+deb12u2
  pugixml=1.13-0.2
)

say() { echo "web-deps: $*" >&2; }
fail() {
  say "$*"
  exit 1
}

cmake_flags=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  "-DCMAKE_INSTALL_PREFIX=$prefix" "-DCMAKE_PREFIX_PATH=$prefix"
  "-DCMAKE_FIND_ROOT_PATH=$prefix" -DCMAKE_INSTALL_LIBDIR=lib)

# Configures, builds and installs the CMake project in the current folder.
cmake_build() {
  emcmake cmake -S . -B wasm-build "${cmake_flags[@]}" "$@" >build.log 2>&1
  cmake --build wasm-build -j "$jobs" >>build.log 2>&1
  cmake --install wasm-build >>build.log 2>&1
}

build_zlib() {
  CFLAGS=-O2 emconfigure ./configure --static "--prefix=$prefix" >build.log 2>&1
  emmake make -j "$jobs" libz.a >>build.log 2>&1
  emmake make install >>build.log 2>&1
}

build_libpng1.6() {
  cmake_build -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF "-DZLIB_ROOT=$prefix"
}

build_libsdl2() {
  cmake_build -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
}

build_libsdl2-image() {
  cmake_build -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_BMP=OFF
}

# Built against our zlib: its own copy would clash with it in the one static link.
build_freetype() {
  cmake_build -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_harfbuzz() {
  cmake_build -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF \
    -DHB_HAVE_ICU=OFF -DHB_BUILD_UTILS=OFF
}

build_libsdl2-ttf() {
  cmake_build -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON
}

# The decoder library alone: its programs want a terminal and audio outputs. Built without
# its console messages, one a damaged frame (the native programs make it quiet at run time,
# through the dynamic linker, which a static link does not have).
build_mpg123() {
  emconfigure ./configure --host=wasm32-unknown-linux-gnu --disable-shared \
    --enable-static --disable-modules --disable-messages --with-cpu=generic_fpu \
    --with-audio=dummy \
    "--prefix=$prefix" >build.log 2>&1
  emmake make -j "$jobs" src/libmpg123/libmpg123.la >>build.log 2>&1
  mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"
  cp src/libmpg123/.libs/libmpg123.a "$prefix/lib/"
  cp src/libmpg123/mpg123.h src/libmpg123/fmt123.h "$prefix/include/"
  cp libmpg123.pc "$prefix/lib/pkgconfig/"
}

build_libsdl2-mixer() {
  cmake_build -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_MPG123=ON -DSDL2MIXER_MP3_DRMP3=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF
}

# The amalgamation is generated natively (tclsh), then compiled for WebAssembly.
build_sqlite3() {
  mkdir -p native && (cd native && ../configure >build.log 2>&1 && make sqlite3.c >>build.log 2>&1)
  emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -c native/sqlite3.c -o sqlite3.o
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
  cp native/sqlite3.h "$prefix/include/"
}

build_pugixml() {
  cmake_build -DPUGIXML_BUILD_TESTS=OFF
}

# Unpacks a source package with Debian's patches applied. The mirror serves no
# upstream signatures (.asc): apt has already checked every file it did fetch against
# the archive's signed index, and dpkg-source checks them against the .dsc.
fetch_source() {
  local name=$1 version=$2 dest=$3 dsc
  rm -rf "$dest.download" && mkdir -p "$dest.download"
  if ! (cd "$dest.download" && apt-get source -q --download-only "$name=$version") \
    >"$dest.download/apt.log" 2>&1; then
    if grep -q "Can not find version\|Unable to find a source package" "$dest.download/apt.log"; then
      fail "source package $name version $version is gone from the archive (apt-get source:" \
        "$(grep '^E:' "$dest.download/apt.log" | head -1)); pick the suite's current version" \
        "(apt-cache showsrc $name) and update its pin in scripts/web-deps.sh"
    fi
    if grep '^E: Failed to fetch http' "$dest.download/apt.log" | grep -qv '\.asc  *404'; then
      fail "source package $name version $version could not be fetched:" \
        "$(grep '^E:' "$dest.download/apt.log" | head -1)"
    fi
  fi
  dsc=$(ls "$dest.download"/*.dsc 2>/dev/null | head -1)
  [ -n "$dsc" ] || fail "source package $name version $version: no .dsc was fetched" \
    "(is there a deb-src entry? bash scripts/deps.sh web adds one)"
  sed '/\.asc$/d' "$dsc" >"$dest.download/unpack.dsc"
  rm -rf "$dest"
  (cd "$dest.download" && dpkg-source -x unpack.dsc "$dest") >"$dest.download/unpack.log" 2>&1 ||
    fail "source package $name version $version did not unpack: $(tail -1 "$dest.download/unpack.log")"
}

mkdir -p "$prefix/lib" "$prefix/include" "$cache/src" "$cache/stamps"
for pin in "${pins[@]}"; do
  name=${pin%%=*}
  version=${pin#*=}
  recipe_hash=$(declare -f "build_$name" cmake_build | sha256sum | cut -c1-16)
  stamp=$cache/stamps/$name-${version//:/_}-$recipe_hash
  [ -e "$stamp" ] && continue
  src=$cache/src/$name
  say "building $name $version"
  start=$SECONDS
  fetch_source "$name" "$version" "$src"
  if ! (cd "$src" && "build_$name"); then
    say "$name $version failed to build; the end of $src/build.log:"
    tail -20 "$src/build.log" >&2 || true
    exit 1
  fi
  rm -f "$cache/stamps/$name-"*
  touch "$stamp"
  say "built $name in $((SECONDS - start)) s"
done
echo "$prefix"
