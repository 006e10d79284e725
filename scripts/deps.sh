#!/usr/bin/env bash
# Installs the Debian packages a target needs. Safe to run again: it only calls
# apt-get when something is missing.
#
#   scripts/deps.sh game   what building and playing the game needs (make run)
#   scripts/deps.sh        everything: the game, the library and its JVM host,
#                          the content tools and every test (make test)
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

case "${1:-all}" in
  game) packages=("${game[@]}") ;;
  all) packages=("${game[@]}" "${rest[@]}") ;;
  *)
    echo "usage: scripts/deps.sh [game|all]" >&2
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

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
  as_root="apt-get"
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
  as_root="sudo apt-get"
else
  echo "deps: missing ${missing[*]} and no root access; as root, run:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "deps: installing ${missing[*]}"
# Another apt run (an upgrade, a second terminal) holds dpkg's lock for a while:
# wait for it rather than fail halfway through a long build.
apt=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600)
export DEBIAN_FRONTEND=noninteractive
if ! "${apt[@]}" update -qq ||
  ! "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"; then
  echo "deps: apt-get failed; run by hand:" >&2
  echo "  $as_root update && $as_root install -y ${missing[*]}" >&2
  exit 1
fi
