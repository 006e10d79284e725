#!/usr/bin/env bash
# make web: the game for a browser page in build/web/ (index.html, brevlin.js, brevlin.wasm
# and brevlin.data, the packed content), from the libraries scripts/web-deps.sh builds.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${JOBS:-$(nproc)}

bash scripts/deps.sh web
prefix=$(bash scripts/web-deps.sh | tail -1)
export NODE_PATH=/usr/share/nodejs EM_FROZEN_CACHE=1
emcmake cmake -S . -B build/web-build -DCMAKE_BUILD_TYPE=Release -DBREVLIN_WERROR=ON \
  -DBREVLIN_JNI=OFF -DBREVLIN_HARDENING=OFF -DBREVLIN_TOOLS=OFF \
  "-DBREVLIN_WEB_PREFIX=$prefix" "-DBREVLIN_WEB_SITE=$root/build/web" >/dev/null
cmake --build build/web-build -j "$jobs" --target brevlin_web
echo "web: build/web/ ($(du -sh build/web | cut -f1)); make serve-web to play it"
