#!/usr/bin/env bash
# Proves the README's two commands on a fresh Debian 12: debootstraps a minimal
# bookworm, adds only make and git, clones this repository's committed HEAD and
# runs `make test`, then `make run` under a virtual display and checks that the
# game's window comes up. It takes a while (a full build and every test), so it
# is run by hand before a release rather than by `make test`.
#
# Usage (as root, with the Debian mirror reachable):
#   scripts/fresh-check.sh [WORKDIR]     default WORKDIR: /tmp/brevlin-fresh
# A first run keeps the bare debootstrap as WORKDIR/base.tar so that later runs
# start from the same untouched system without fetching it again; remove it to
# check against today's mirror. JOBS=N limits the build's parallel jobs.
set -euo pipefail

repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
work=${1:-/tmp/brevlin-fresh}
mirror=${MIRROR:-http://deb.debian.org/debian}
root=$work/root

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-check: needs root (debootstrap, chroot, mounts)" >&2
  exit 1
fi
if ! command -v debootstrap >/dev/null; then
  apt-get update -qq && apt-get install -y -qq --no-install-recommends debootstrap
fi

unmount_all() {
  for m in dev/pts dev proc sys tmp/.X11-unix; do
    mountpoint -q "$root/$m" 2>/dev/null && umount -l "$root/$m"
  done
  return 0
}
trap unmount_all EXIT

step() { printf '\n== fresh-check: %s (%s)\n' "$1" "$(date -u +%H:%M:%S)"; }

unmount_all
rm -rf "$root"
mkdir -p "$root"
if [ -f "$work/base.tar" ]; then
  step "unpacking the kept minimal bookworm"
  tar -xpf "$work/base.tar" -C "$root"
else
  step "debootstrap --variant=minbase bookworm"
  debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log"; exit 1; }
  tar -cpf "$work/base.tar" -C "$root" .
fi

mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# A clean environment, as a new user's shell would have it.
in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    ${JOBS:+JOBS=$JOBS} /bin/bash -c "$1"
}

step "the README's prerequisites: apt-get install make git"
in_root 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq make git >/dev/null'

step "git clone"
head=$(git -C "$repo" rev-parse HEAD)
git -C "$repo" bundle create "$root/tmp/brevlin.bundle" HEAD 2>/dev/null
in_root "git clone -q /tmp/brevlin.bundle /root/brevlin && git -C /root/brevlin -c advice.detachedHead=false checkout -q $head"
echo "commit $head"

step "make test"
start=$(date +%s)
in_root 'cd /root/brevlin && make test' >"$work/make-test.log" 2>&1 || {
  tail -40 "$work/make-test.log"
  echo "fresh-check: make test FAILED (log: $work/make-test.log)" >&2
  exit 1
}
grep -E 'tests passed|tests failed' "$work/make-test.log"
echo "make test: $(($(date +%s) - start)) s"

step "make run under a virtual display"
# make test installed Xvfb and xdotool. The game must open its window and keep
# running; it is then asked to quit.
in_root 'cd /root/brevlin
  Xvfb :77 -screen 0 1280x1024x24 -nolisten tcp >/tmp/xvfb.log 2>&1 &
  xvfb=$!
  trap "kill $xvfb" EXIT
  sleep 2
  export DISPLAY=:77
  make run >/tmp/make-run.log 2>&1 &
  run=$!
  for _ in $(seq 60); do
    window=$(xdotool search --name "^Brevlin" 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 1
  done
  if [ -z "${window:-}" ] || ! kill -0 $run 2>/dev/null; then
    echo "make run: no game window"; cat /tmp/make-run.log; exit 1
  fi
  sleep 3
  kill -0 $run || { echo "make run: the game ended by itself"; cat /tmp/make-run.log; exit 1; }
  echo "make run: window \"$(xdotool getwindowname $window)\" $(xdotool getwindowgeometry $window | sed -n "s/.*Geometry: //p") is up"
  # SDL turns SIGTERM into a quit event, the same as closing the window.
  kill -TERM "$(xdotool getwindowpid $window)"
  wait $run; status=$?
  echo "make run: exit status $status after a quit request"
  [ $status -eq 0 ]' || { echo "fresh-check: make run FAILED" >&2; exit 1; }

step "passed"
