#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang into build/fuzz and runs each
# for FUZZ_SECONDS seconds (default 60). New inputs go to build/fuzz/corpus/<target>;
# the committed seeds in tests/fuzz/corpus/<target> are read, never changed, and the
# bodies of the reference replays in tests/replays/ seed the replay target. Crashing
# inputs land in build/fuzz/artifacts/ and make the script fail: copy one into the
# committed corpus once it is fixed, so every `make test` replays it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
seconds=${FUZZ_SECONDS:-60}
jobs=${JOBS:-6}

cmake -S "$root/tests/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$jobs"

mkdir -p "$build/artifacts" "$build/corpus/replay"
# The committed reference replays, unpacked, seed the replay target.
"$build/replay_seeds" "$build/corpus/replay" "$root"/tests/replays/*.brvr
for target in tmx sprite_sheet store script replay; do
  work="$build/corpus/$target"
  mkdir -p "$work"
  dict=()
  if [ -f "$root/tests/fuzz/$target.dict" ]; then
    dict=(-dict="$root/tests/fuzz/$target.dict")
  fi
  echo "fuzz: $target for ${seconds}s"
  "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" "${dict[@]}" \
    "$work" "$root/tests/fuzz/corpus/$target" 2>"$build/$target.log" ||
    { tail -n 40 "$build/$target.log" >&2; echo "fuzz: $target FAILED (log: $build/$target.log)" >&2; exit 1; }
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/$target.log" | sed "s/^/fuzz: $target /"
done
echo "fuzz: all targets ran ${seconds}s without a finding"
