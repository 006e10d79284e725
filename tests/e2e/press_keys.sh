#!/bin/sh
# Usage: press_keys.sh SHOT_FOLDER brevlin ARGS...
# Runs brevlin on the X server run_in_xvfb.sh started and, once its window is
# shown, presses F12 twice, makes the window 800 × 1136 and presses F12 again,
# with the pointer over the window so the keys reach it. (Xvfb has no window
# manager to make a window fullscreen, so F11 cannot be seen working here; a
# resize takes the same way to the new frame.) Each next step waits for the
# shot before it to appear in SHOT_FOLDER: on a loaded machine two presses
# sent a fixed time apart can land in one frame, which takes one shot. Then it
# asks brevlin to quit with SIGTERM, which reaches the game as the same quit
# event a closed window sends; brevlin's status is the script's, 1 when it
# does not quit within 5 s.
shots=$1
shift

# Waits until SHOT_FOLDER holds $1 screenshots, 10 s at most.
wait_for_shots() {
  tries=0
  while [ "$(find "$shots" -maxdepth 1 -name 'brevlin-*.png' 2>/dev/null | wc -l)" -lt "$1" ]; do
    if [ "$tries" -ge 200 ]; then
      echo "screenshot $1 not taken within 10 s" >&2
      return
    fi
    sleep 0.05
    tries=$((tries + 1))
  done
}

"$@" &
brevlin=$!
# Only a shown window gets the keys: one that exists but is not mapped yet leaves
# them to the root window.
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Brevlin$' | head -n 1)
if [ -n "$window" ]; then
  xdotool mousemove --window "$window" 100 100 key F12
  wait_for_shots 1
  xdotool key F12
  wait_for_shots 2
  # The key follows the resize in the window's event stream, so the game has the new size first.
  xdotool windowsize --sync "$window" 800 1136 mousemove --window "$window" 400 500 key F12
  wait_for_shots 3
fi
kill -TERM "$brevlin"
waited=0
while kill -0 "$brevlin" 2>/dev/null && [ "$waited" -lt 50 ]; do
  sleep 0.1
  waited=$((waited + 1))
done
if kill -0 "$brevlin" 2>/dev/null; then
  echo "brevlin did not quit on SIGTERM" >&2
  kill -KILL "$brevlin"
  exit 1
fi
wait "$brevlin"
