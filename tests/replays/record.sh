#!/bin/bash
# Records the reference replays anew: one cleared run of each stage flown by the
# autopilot. Run it only when the game's behaviour is meant to change, and say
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
ls -l "$here"/*.brvr
