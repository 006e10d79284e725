#!/bin/sh
# Runs a program (the window probe, brevlin) on a private X server; skipped (77) where Xvfb or
# xdotool is missing. The screen is tall enough for a 640 × 1136 window.
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run missing: skipped"; exit 77; }
command -v xdotool >/dev/null 2>&1 || { echo "xdotool missing: skipped"; exit 77; }
SDL_VIDEODRIVER=x11 exec xvfb-run -a -s "-screen 0 1280x1280x24" "$@"
