#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (the fuzz preset) and runs each for SECONDS (default 25), starting
# from the seed corpus and dictionary under tests/fuzz/. New inputs go to a scratch copy, so the checked-in
# corpus stays small; a crash leaves its input in build/fuzz/findings/.
# usage: tools/fuzz.sh [SECONDS] [TARGET...]      TARGET: script_parser, interpreter, content (default all)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-25}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(script_parser interpreter content)
tools/setup.sh
[ -f build/fuzz/build.ninja ] || cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
mkdir -p build/fuzz/findings
for t in "${targets[@]}"; do
  scratch=$(mktemp -d)
  cp tests/fuzz/corpus/"$t"/* "$scratch"/
  echo "fuzz_$t: $seconds s"
  # -max_len keeps each script short enough to run in well under the timeout.
  build/fuzz/tests/fuzz/fuzz_"$t" "$scratch" -dict=tests/fuzz/"$t".dict -max_total_time="$seconds" \
    -max_len=2048 -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix=build/fuzz/findings/"$t"- \
    2>&1 | grep -aE "^(#[0-9]+ +DONE|stat::number_of_executed_units|==[0-9]+==|SUMMARY|artifact_prefix|Test unit written)" || true
  status=${PIPESTATUS[0]}
  rm -rf "$scratch"
  [ "$status" -eq 0 ] || { echo "fuzz_$t found a fault; its input is in build/fuzz/findings/" >&2; exit 1; }
done
