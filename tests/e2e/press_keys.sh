#!/bin/sh
# Runs brevlin ("$@") on the X server run_in_xvfb.sh started and, once its window
# is up, presses F12 twice, makes the window 800 × 1136 and presses F12 again,
# with the pointer over the window so the keys reach it. (Xvfb has no window
# manager to make a window fullscreen, so F11 cannot be seen working here; a
# resize takes the same way to the new frame.) Then it asks brevlin to quit
# with SIGTERM, which reaches the game as the same quit event a closed window
# sends; brevlin's status is the script's, 1 when it does not quit within 5 s.
"$@" &
brevlin=$!
window=$(timeout 30 xdotool search --sync --name '^Brevlin$' | head -n 1)
if [ -n "$window" ]; then
  sleep 0.5
  xdotool mousemove --window "$window" 100 100 key F12 sleep 0.1 key F12 sleep 0.4 \
    windowsize "$window" 800 1136 sleep 0.8 mousemove --window "$window" 400 500 key F12
  sleep 0.5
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
