#!/bin/bash
# Records the reference replays anew: one cleared run of each stage flown by the
# autopilot, and the title's shipped demo. Run it only when the game's behaviour is meant to change, and say
# why in the commit.  Usage: tests/replays/record.sh [path/to/brevlin]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
brevlin=${1:-$here/../../build/dev/desktop/brevlin}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for stage in 1 2 3; do
    "$brevlin" --headless --stage "$stage" --autoplay --invincible --seed "$stage" \
        --data-dir "$work" --log-level warn
    cp "$work/replays/stage_${stage}_last.brvr" "$here/stage_${stage}.brvr"
done
# The title's demo for a player with no kept run: the first minute of stage 1, flown by the
# autopilot with no help, shipped with the content.
"$brevlin" --headless --stage 1 --autoplay --seed 7 --max-seconds 60 --data-dir "$work/demo" \
    --log-level warn
cp "$work/demo/replays/stage_1_last.brvr" "$here/../../Resources/demo/demo.brvr"
ls -l "$here"/*.brvr "$here/../../Resources/demo/demo.brvr"
