#!/bin/bash
# Takes the screenshots of play at 640x1136: each stage in play, the boss warning,
# a boss pattern and the stage-clear logo.
#   docs/play/make_shots.sh BUILD/desktop/brevlin
# The autopilot flies every run (invincible, so the ship lives to the end) from the
# same seed, so a run is the same each time; the times are moments picked by eye
# from such runs. When the play changes, look at the shots again and move the times.
set -euo pipefail
brevlin=$(realpath "${1:?usage: make_shots.sh PATH/TO/brevlin}")
out=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # stage, script text
    local stage=$1 script=$2
    rm -rf "$work/data"
    printf '%s\n' "$script" > "$work/script.txt"
    if ! (cd "$out" && "$brevlin" --headless --frame 640x1136 --seed 1 --data-dir "$work/data" \
        --script "$work/script.txt" --stage "$stage" --autoplay --invincible > /dev/null); then
        echo "make_shots: brevlin failed on stage $stage with:" >&2
        cat "$work/script.txt" >&2
        failed=1
    fi
}
failed=0

# Grassland: a large ship firing missiles, an explosion beside it; later the boss gone, the clear logo.
run 1 "114.5 shot stage_1.png
215.8 shot stage_clear.png
216 quit"
# Desert: a large ship's bullet rings; later the warning as the boss comes in.
run 2 "78 shot stage_2.png
200 shot boss_warning.png
200.5 quit"
# Snowy mountain: small ships and gunships with their beams; later the last boss's twin spirals.
run 3 "25 shot stage_3.png
220 shot boss_pattern.png
220.5 quit"
exit $failed
