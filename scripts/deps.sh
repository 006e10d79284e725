#!/usr/bin/env bash
# Installs the Debian packages a target needs. Safe to run again: it only calls
# apt-get when something is missing.
#
#   scripts/deps.sh game   what building and playing the game needs (make run)
#   scripts/deps.sh        everything: the game, the library and its JVM host,
#                          the content tools and every test (make test)
#   scripts/deps.sh web    the browser build and its tests (make web, make test-web),
#                          and a deb-src entry for Debian's own archive for apt-get source
set -euo pipefail

game=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libmpg123-dev
  libpugixml-dev zlib1g-dev libsqlite3-dev libgles-dev
)
rest=(
  libegl-dev libegl-mesa0 libgl1-mesa-dri
  openjdk-17-jdk
  libjogl2-java libgluegen2-rt-java libjogl2-jni libgluegen2-jni
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  libcairo2-dev libfreetype-dev lame sox
  fonts-dejavu-core fonts-dotgothic16 fonts-motoya-l-maruberi
  xvfb xauth xdotool libx11-dev
  desktop-file-utils appstream lintian file
)
# The WebAssembly compiler, what unpacks and builds Debian's source packages of our
# libraries (SQLite's amalgamation is generated with tclsh), and the browser the tests drive.
web=(
  emscripten dpkg-dev build-essential cmake make autoconf automake libtool pkg-config tcl
  python3 chromium
)
web_sources=/etc/apt/sources.list.d/brevlin-deb-src.sources

case "${1:-all}" in
  game) packages=("${game[@]}") ;;
  all) packages=("${game[@]}" "${rest[@]}") ;;
  web) packages=("${web[@]}") ;;
  *)
    echo "usage: scripts/deps.sh [game|all|web]" >&2
    exit 2
    ;;
esac

# A package another apt run left waiting on its triggers is unpacked and
# configured: it counts as present, or every later run would try to install it.
missing=()
for pkg in "${packages[@]}"; do
  case "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" in
    "install ok installed" | "install ok triggers-pending" | "install ok triggers-awaited") ;;
    *) missing+=("$pkg") ;;
  esac
done

need_sources=false
if [ "${1:-}" = web ] &&
  ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  need_sources=true
fi

if [ ${#missing[@]} -eq 0 ] && ! $need_sources; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
  as_root="apt-get"
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
  as_root="sudo apt-get"
else
  echo "deps: missing ${missing[*]:-a deb-src entry} and no root access; as root, run:" >&2
  echo "  bash scripts/deps.sh ${1:-}" >&2
  exit 1
fi

if $need_sources; then
  # The same mirror and suite as the binary packages, so the versions match theirs.
  . /etc/os-release
  echo "deps: adding $web_sources (Debian's archive, $VERSION_CODENAME, sources)"
  printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' \
    "Suites: $VERSION_CODENAME" 'Components: main' \
    'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
    "${sudo[@]}" tee "$web_sources" >/dev/null
fi

echo "deps: installing ${missing[*]:-nothing (the source index only)}"
# Another apt run (an upgrade, a second terminal) holds dpkg's lock for a while:
# wait for it rather than fail halfway through a long build.
apt=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600)
export DEBIAN_FRONTEND=noninteractive
if ! "${apt[@]}" update -qq ||
  { [ ${#missing[@]} -gt 0 ] &&
    ! "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"; }; then
  echo "deps: apt-get failed; run by hand:" >&2
  echo "  $as_root update && $as_root install -y ${missing[*]}" >&2
  exit 1
fi
