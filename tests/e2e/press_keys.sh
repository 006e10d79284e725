#!/bin/sh
# Runs brevlin ("$@") on the X server run_in_xvfb.sh started and, once its window
# is up, presses F12 twice, makes the window 800 × 1136 and presses F12 again,
# with the pointer over the window so the keys reach it. (Xvfb has no window
# manager to make a window fullscreen, so F11 cannot be seen working here; a
# resize takes the same way to the new frame.)
"$@" &
brevlin=$!
window=$(timeout 30 xdotool search --sync --name '^Brevlin$' | head -n 1)
if [ -n "$window" ]; then
  sleep 0.5
  xdotool mousemove --window "$window" 100 100 key F12 sleep 0.1 key F12 sleep 0.4 \
    windowsize "$window" 800 1136 sleep 0.8 mousemove --window "$window" 400 500 key F12
fi
wait $brevlin
