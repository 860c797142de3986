#!/usr/bin/env bash
# Instructions per frame, counted by callgrind, which do not depend on the machine's load: a steady racing
# frame with 5 and with 100 cars (BM_RacingFrame's timed frames) and a drawn racing frame at 720x1280
# (BM_DrawFrame's timed pictures). Each figure is the instructions inside the benchmark's out-of-line
# frame function over the number of times it was called. The racing frames are a fixed number of frames
# (RACER_BENCH_FRAMES), the same frames of the same race on every run, so that two builds compare.
# usage: tools/instructions.sh [BUILD_DIR]   (default build/default; needs valgrind)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
command -v valgrind >/dev/null || { echo "valgrind is not installed (apt-get install valgrind)" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# count PROGRAM FILTER FUNCTION LABEL [FRAMES]
count() {
  local program=$1 filter=$2 function=$3 label=$4 frames=${5:-}
  RACER_BENCH_FRAMES=$frames valgrind --tool=callgrind --callgrind-out-file="$out/cg" "--toggle-collect=$function" \
    "$build/bench/$program" --benchmark_filter="$filter" --benchmark_min_time=0.5 >"$out/log" 2>&1 ||
    { cat "$out/log" >&2; exit 1; }
  python3 - "$out/cg" "$function" "$label" <<'PY'
import re, sys
path, function, label = sys.argv[1], sys.argv[2].strip('*'), sys.argv[3]
names, calls, total, target, pending = {}, 0, 0, None, False
for line in open(path):
    m = re.match(r'(c?fn)=\((\d+)\)(?: (.*))?', line)
    if m:
        if m.group(3): names[m.group(2)] = m.group(3)
        name = names.get(m.group(2), '')
        if m.group(1) == 'cfn': pending = function in name
        continue
    if line.startswith('calls=') and pending:
        calls += int(line.split()[0][6:])
        pending = False
    elif line.startswith('totals:') or line.startswith('summary:'):
        total = int(line.split()[1])
if calls == 0: sys.exit(f'{label}: {function} was never called')
print(f'{label}: {total / calls:,.0f} instructions per frame ({calls} frames)')
PY
}

count race_bench 'BM_RacingFrame/5(/iterations:[0-9]+)?$' '*racing_frame*' 'racing frame, 5 cars' 2000
count race_bench 'BM_RacingFrame/100(/iterations:[0-9]+)?$' '*racing_frame*' 'racing frame, 100 cars' 400
count draw_bench 'BM_DrawFrame/racing/720x1280$' '*drawn_frame*' 'drawn racing frame, 720x1280'
