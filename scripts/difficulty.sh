#!/bin/bash
# The autopilot (no --invincible) over seeds 1-20 of each stage, as the desktop program
# flies it: how many runs clear each stage and at which per cent the others end.
# Usage: scripts/difficulty.sh [path/to/brevlin]   (runs six at a time)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
brevlin=${1:-$here/../build/dev/desktop/brevlin}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fly() {
    local data
    data=$(mktemp -d -p "$work")
    "$brevlin" --headless --stage "$1" --seed "$2" --autoplay --data-dir "$data" \
        --log-level warn | grep '^result:' >"$work/run_$1_$2"
}
export -f fly
export brevlin work
for stage in 1 2 3; do for seed in $(seq 1 20); do echo "$stage $seed"; done; done |
    xargs -P 6 -n 2 bash -c 'fly "$0" "$1"'
for stage in 1 2 3; do
    cleared=$(cat "$work"/run_"$stage"_* | grep -c 'outcome=cleared' || true)
    ends=$(cat "$work"/run_"$stage"_* | { grep 'outcome=died' || true; } |
        sed -E 's/.*score=([0-9]+).*/\1/' | sort -n | tr '\n' ' ')
    echo "stage $stage: cleared $cleared/20; the others end at: ${ends:-none}"
done
