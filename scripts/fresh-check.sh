#!/usr/bin/env bash
# Does what a newcomer and then a player do, on fresh minimal Debian 12 systems:
#  1. a minimal bookworm (debootstrap minbase) gets the README's prerequisites as
#     root, with the README's own command; a clone of this repository's HEAD runs
#     `make run` while another apt run holds dpkg's lock, and the window must show
#     the title (its pixels, not just its name); the time to that first window is
#     printed; then `make test`, then `make package`;
#  2. a second fresh bookworm installs that .deb with apt, as a player would, and
#     starts the game from its launcher's Exec line, with the same title check.
# The display is an Xvfb server of this machine, its socket shared with the
# chroots. It takes a full build, every test and a package build, so it is run by
# hand before a release rather than by `make test`.
#
# Usage (as root, with the Debian mirror reachable):
#   scripts/fresh-check.sh [--first-window] [WORKDIR]   default WORKDIR: /tmp/brevlin-fresh
# --first-window stops after the first part's window check: the newcomer's time to a
# first window, which the README gives, measured on its own.
# A first run keeps the bare debootstrap as WORKDIR/base.tar so that later runs
# start from the same untouched system without fetching it again; remove it to
# check against today's mirror. JOBS=N limits the build's parallel jobs.
set -euo pipefail

repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
first_window_only=
if [ "${1:-}" = --first-window ]; then
  first_window_only=1
  shift
fi
work=${1:-/tmp/brevlin-fresh}
mirror=${MIRROR:-http://deb.debian.org/debian}
display=:${FRESH_DISPLAY:-77}
frame=540x960

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-check: needs root (debootstrap, chroot, mounts)" >&2
  exit 1
fi
# This machine's side: the bare system, the display and ImageMagick to read it.
need=()
command -v debootstrap >/dev/null || need+=(debootstrap)
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
[ -x /usr/bin/compare ] && [ -x /usr/bin/import ] || need+=(imagemagick)
if [ ${#need[@]} -gt 0 ]; then
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${need[@]}"
fi

roots=()
xvfb=
cleanup() {
  for root in "${roots[@]}"; do
    for m in tmp/.X11-unix dev/pts dev proc sys; do
      mountpoint -q "$root/$m" 2>/dev/null && umount -l "$root/$m"
    done
  done
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  return 0
}
trap cleanup EXIT

step() { printf '\n== fresh-check: %s (%s)\n' "$1" "$(date -u +%H:%M:%S)"; }

# fresh_root DIR: an untouched minimal bookworm in DIR, its mounts and the display's socket.
fresh_root() {
  local root=$1
  rm -rf "$root"
  mkdir -p "$root" "$work"
  if [ -f "$work/base.tar" ]; then
    tar -xpf "$work/base.tar" -C "$root"
  else
    debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
      { tail -20 "$work/debootstrap.log"; exit 1; }
    tar -cpf "$work/base.tar" -C "$root" .
  fi
  roots+=("$root")
  mount -t proc proc "$root/proc"
  mount -t sysfs sys "$root/sys"
  mount --bind /dev "$root/dev"
  mount --bind /dev/pts "$root/dev/pts"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
}

# share_display DIR, unshare_display DIR: this machine's X socket in the chroot, only
# while a window is checked (the tests start X servers of their own in there).
share_display() {
  mkdir -p "$1/tmp/.X11-unix"
  mount --bind /tmp/.X11-unix "$1/tmp/.X11-unix"
}
unshare_display() { umount -l "$1/tmp/.X11-unix"; }

# in_root DIR SCRIPT: SCRIPT in DIR with a clean environment, as a new root shell has it.
in_root() {
  chroot "$1" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 DISPLAY="$display" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    ${JOBS:+JOBS=$JOBS} /bin/bash -c "$2"
}

# wait_for_window SECONDS: waits for a Brevlin window; prints the seconds it took.
wait_for_window() {
  local start=$SECONDS
  while [ $((SECONDS - start)) -lt "$1" ]; do
    if DISPLAY=$display xdotool search --name '^Brevlin' >/dev/null 2>&1; then
      echo $((SECONDS - start))
      return 0
    fi
    sleep 1
  done
  echo "fresh-check: no Brevlin window within $1 s" >&2
  return 1
}

# shot_window NAME: the Brevlin window's pixels, 2 s after it came up, in WORK/NAME.png.
shot_window() {
  sleep 2
  local window
  window=$(DISPLAY=$display xdotool search --name '^Brevlin' | head -1)
  DISPLAY=$display /usr/bin/import -silent -window "$window" "$work/$1.png"
}

# shows_title NAME: WORK/NAME.png is the title as the same program draws it headless
# at the same size and moment (WORK/title.png); the renderers' rounding and the
# title's animation aside, nine pixels in ten must agree.
shows_title() {
  local total differing
  total=$((${frame%x*} * ${frame#*x}))
  differing=$(/usr/bin/compare -metric AE -fuzz 12% "$work/$1.png" "$work/title.png" null: 2>&1) || true
  if [[ $differing =~ ^[0-9]+$ ]] && [ $((differing * 10)) -lt "$total" ]; then
    echo "$1: the title's pixels ($differing of $total differ)"
    return 0
  fi
  echo "fresh-check: $1 does not show the title: $differing of $total pixels differ" \
    "($work/$1.png against $work/title.png)" >&2
  return 1
}

# quit_window: asks the game's window to quit, as closing it does.
quit_window() {
  local window
  window=$(DISPLAY=$display xdotool search --name '^Brevlin' | head -1)
  kill -TERM "$(DISPLAY=$display xdotool getwindowpid "$window")"
}

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
sleep 2

dev=$work/dev
step "a fresh minimal bookworm for the developer"
fresh_root "$dev"
head=$(git -C "$repo" rev-parse HEAD)
git -C "$repo" bundle create "$dev/tmp/brevlin.bundle" HEAD 2>/dev/null

step "the README's prerequisites, as root: apt-get update && apt-get install -y make git"
in_root "$dev" 'apt-get update -qq && apt-get install -y make git >/dev/null'
in_root "$dev" "git clone -q /tmp/brevlin.bundle /root/brevlin &&
  git -C /root/brevlin -c advice.detachedHead=false checkout -q $head"
echo "commit $head"

step "make run, while another apt run holds dpkg's lock"
share_display "$dev"
in_root "$dev" 'apt-get install -y man-db >/tmp/other-apt.log 2>&1 &
  cd /root/brevlin && exec make run ARGS="--window '"$frame"' --data-dir /tmp/data"' \
  >"$work/make-run.log" 2>&1 &
run=$!
window_seconds=$(wait_for_window 900) && kill -0 $run 2>/dev/null || {
  tail -30 "$work/make-run.log"
  echo "fresh-check: make run opened no window (log: $work/make-run.log)" >&2
  exit 1
}
echo "make run: the window came up $window_seconds s after make run started"
shot_window make-run-window
quit_window
wait $run || { tail -20 "$work/make-run.log"; echo "fresh-check: make run failed" >&2; exit 1; }
if grep -q 'Could not get lock' "$work/make-run.log"; then
  echo "fresh-check: apt gave up on dpkg's lock" >&2
  exit 1
fi
# The reference title, drawn by the program make run built, headless at the window's size.
printf '2 shot /tmp/title.png\n2 quit\n' >"$dev/tmp/title.txt"
in_root "$dev" "/root/brevlin/build/dev/desktop/brevlin --headless --frame $frame \
  --data-dir /tmp/title-data --script /tmp/title.txt" >/dev/null
cp "$dev/tmp/title.png" "$work/title.png"
shows_title make-run-window
unshare_display "$dev"
if [ -n "$first_window_only" ]; then
  step "passed (first window only)"
  exit 0
fi

step "make test"
start=$SECONDS
in_root "$dev" 'cd /root/brevlin && make test' >"$work/make-test.log" 2>&1 || {
  tail -40 "$work/make-test.log"
  echo "fresh-check: make test FAILED (log: $work/make-test.log)" >&2
  exit 1
}
grep -E 'tests passed|tests failed' "$work/make-test.log"
echo "make test: $((SECONDS - start)) s"

step "make package"
in_root "$dev" 'cd /root/brevlin && make package' >"$work/make-package.log" 2>&1 || {
  tail -30 "$work/make-package.log"
  echo "fresh-check: make package FAILED" >&2
  exit 1
}
deb=$(ls "$dev"/root/brevlin/build/release/brevlin_*.deb)
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"

player=$work/player
step "a second fresh bookworm: apt-get install -y ./$(basename "$deb")"
fresh_root "$player"
cp "$deb" "$player/tmp/"
in_root "$player" "apt-get update -qq && apt-get install -y /tmp/$(basename "$deb") >/dev/null"

step "the game from its launcher's Exec line"
share_display "$player"
exec_line=$(sed -n 's/^Exec=//p' "$player/usr/share/applications/brevlin.desktop")
# A desktop session's PATH has /usr/games; root's shell does not.
in_root "$player" "export PATH=\$PATH:/usr/games; exec $exec_line --window $frame" \
  >"$work/launcher.log" 2>&1 &
launched=$!
wait_for_window 60 >/dev/null || { tail -20 "$work/launcher.log"; exit 1; }
shot_window launcher-window
quit_window
wait $launched || { tail -20 "$work/launcher.log"; echo "fresh-check: the installed game failed" >&2; exit 1; }
shows_title launcher-window

step "passed"
