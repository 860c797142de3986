#!/usr/bin/env bash
# Builds the libFuzzer targets (in the asan preset's clang build, which the sanitizer suite also runs in) and
# runs each for SECONDS (default 25), starting from the seed corpus and dictionary under tests/fuzz/. Targets
# run side by side, one per core. New inputs go to a scratch copy, so the checked-in corpus stays small; a
# crash leaves its input in build/asan/findings/.
# The interpreter also starts from every scenario script of tests/scenarios/ and takes inputs of up to
# 8 KB from the start (-len_control=0: left to itself it creeps up from a few bytes at its slow pace).
# usage: tools/fuzz.sh [SECONDS] [TARGET...]      TARGET: script_parser, interpreter, content, merge (default all)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-25}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(script_parser interpreter content merge)
tools/build.sh asan fuzz
findings=build/asan/findings
mkdir -p "$findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fuzz() {  # TARGET: runs it, its summary lines in $work/TARGET.log; the exit status is the fuzzer's
  local t=$1
  trap - EXIT  # the scratch folder is the caller's to remove
  touch "$work/$t.log"
  mkdir "$work/$t"
  cp tests/fuzz/corpus/"$t"/* "$work/$t"/
  # -max_len keeps each input small enough to run in well under the timeout: a script of a few KB, a
  # content file as large as the shipped ones but tracks.json.
  local options=(-max_len=2048)
  case $t in
    interpreter)
      cp tests/scenarios/*.scn "$work/$t"/
      options=(-max_len=8192 -len_control=0) ;;
    content) options=(-max_len=8192) ;;
    merge) options=(-max_len=4096) ;;
  esac
  local status=0
  build/asan/tests/fuzz/fuzz_"$t" "$work/$t" -dict=tests/fuzz/"$t".dict -max_total_time="$seconds" \
    "${options[@]}" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$findings/$t"- \
    >"$work/$t.out" 2>&1 || status=$?
  grep -aE "^(#[0-9]+ +DONE|stat::number_of_executed_units|==[0-9]+==|SUMMARY|artifact_prefix|Test unit written)" \
    "$work/$t.out" >"$work/$t.log" || true
  return $status
}

declare -A pid_of
failed=0
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do sleep 1; done
  fuzz "$t" &
  pid_of[$t]=$!
done
for t in "${targets[@]}"; do
  status=0
  wait "${pid_of[$t]}" || status=$?
  echo "fuzz_$t: $seconds s"
  cat "$work/$t.log"
  [ "$status" -eq 0 ] || { echo "fuzz_$t found a fault; its input is in $findings/" >&2; failed=1; }
done
exit $failed
