#!/bin/sh
# Usage: window_state.sh DATA_DIR brevlin [ARGS...]
# On the X server run_in_xvfb.sh started, which has no window manager:
#   1. F11 cannot be fullscreen there, so the window must cover the whole screen
#      as a borderless window; a second F11 must put it back exactly;
#   2. the window is moved and resized, made full again and the game quits;
#   3. the next run opens full, and F11 takes it to the place and size of step 2.
# Prints what went wrong and exits 1; 0 when all holds.
data=$1
shift
screen=1280x1280 # run_in_xvfb.sh's

geometry() { # "X,Y WxH" of the window
  xdotool getwindowgeometry "$1" |
    awk '/Position/ {split($2, p, ","); pos = p[1] "," p[2]} /Geometry/ {print pos, $2}'
}

# Waits up to 5 s for the window to stand at "X,Y WxH"; fails the check otherwise.
expect_geometry() {
  tries=0
  while [ "$(geometry "$1")" != "$2" ]; do
    if [ "$tries" -ge 100 ]; then
      echo "$3: window at $(geometry "$1"), expected $2" >&2
      return 1
    fi
    sleep 0.05
    tries=$((tries + 1))
  done
}

start() {
  "$@" --data-dir "$data" &
  brevlin=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Brevlin$' | head -n 1)
  [ -n "$window" ] || { echo "no window" >&2; exit 1; }
  xdotool mousemove --window "$window" 20 20
}

quit() {
  kill -TERM "$brevlin"
  wait "$brevlin" || { echo "brevlin did not quit cleanly" >&2; exit 1; }
}

press() { xdotool key --window "$window" "$1"; }

start "$@"
first=$(geometry "$window")
press F11
expect_geometry "$window" "0,0 $screen" "first F11" || exit 1
press F11
expect_geometry "$window" "$first" "second F11" || exit 1

xdotool windowmove --sync "$window" 50 60 windowsize --sync "$window" 600 1000
expect_geometry "$window" "50,60 600x1000" "moved and resized" || exit 1
press F11
expect_geometry "$window" "0,0 $screen" "F11 after the move" || exit 1
quit

start "$@"
expect_geometry "$window" "0,0 $screen" "a run started after one that quit full" || exit 1
press F11
expect_geometry "$window" "50,60 600x1000" "F11 in the new run" || exit 1
quit
echo "window state: F11 both ways and the kept place, size and fullness hold"
