#!/bin/sh
# Usage: window_demo.sh WORK brevlin [ARGS...]
# On the X server run_in_xvfb.sh started, through the window's own keys:
#   1. F3 shows the frame stats, and - and = turn the volume (they are not the player's
#      presses, so the title stays idle);
#   2. after 20 s on the title with no input the demo plays, calling no host method and
#      keeping no run; a key brings the title back at once;
#   3. the next start has the volume the first one left.
# Prints what went wrong and exits 1; 0 when all holds.
work=$1
shift
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
cat >demo.txt <<'SCRIPT'
22 shot demo.png
23 key down Return
23.1 key up Return
24 shot title.png
24.5 quit
SCRIPT

"$@" --window 540x960 --data-dir data --log-host --log-level debug --script demo.txt \
  >run.txt 2>&1 &
brevlin=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Brevlin$' | head -n 1)
[ -n "$window" ] || { echo "no window" >&2; kill "$brevlin"; exit 1; }
xdotool mousemove --window "$window" 20 20
xdotool key --window "$window" F3
sleep 1
for key in minus minus equal minus minus; do xdotool key --window "$window" "$key"; done
wait "$brevlin" || { echo "brevlin failed:" >&2; cat run.txt >&2; exit 1; }

fail() { echo "$1" >&2; cat run.txt >&2; exit 1; }
grep -q "frame stats shown" run.txt || fail "F3 showed no frame stats"
grep -Eq "frames: [1-9][0-9]* fps  99%: [0-9.]+ ms" run.txt || fail "no frame rate was shown"
[ "$(grep -o 'volume: [0-9]*%' run.txt | tr '\n' ' ')" = \
  "volume: 100% volume: 90% volume: 80% volume: 90% volume: 80% volume: 70% " ] ||
  fail "the volume keys did not step 100, 90, 80, 90, 80, 70"
grep -q "demo: stage 1" run.txt || fail "no demo on the idle title"
# Between the demo's start and the title's return no host method was called.
sed -n '/demo: stage 1/,/back to the title/p' run.txt | grep -q '^host:' &&
  fail "the demo called the host"
sed -n '/back to the title/,$p' run.txt | grep -q 'host: onSceneEnter(1)' ||
  fail "the title did not come back"
grep -q "replay kept" run.txt && fail "the demo's run was kept as the player's"
[ -f demo.png ] && [ -f title.png ] || fail "the shots were not taken"

"$@" --window 540x960 --data-dir data --log-level debug --no-demo --max-seconds 1 >next.txt 2>&1 ||
  fail "the second start failed"
grep -q "volume: 70%" next.txt || { cat next.txt >&2; fail "the volume was not kept"; }
exit 0
