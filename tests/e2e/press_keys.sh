#!/bin/sh
# Runs brevlin ("$@") on the X server run_in_xvfb.sh started and, once its window
# is up, presses F12 twice, F11 (fullscreen), then F12 again, with the pointer
# over the window so the keys reach it.
"$@" &
brevlin=$!
window=$(timeout 30 xdotool search --sync --name '^Brevlin$' | head -n 1)
if [ -n "$window" ]; then
  sleep 0.5
  xdotool mousemove --window "$window" 100 100 key F12 sleep 0.1 key F12 sleep 0.4 \
    key F11 sleep 0.8 mousemove 640 640 key F12
fi
wait $brevlin
