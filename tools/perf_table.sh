#!/usr/bin/env bash
# The performance table of docs/performance.md and README from one run: the drawing benchmark at
# 1080x1920, the racing frame at every field size against its floor, the whole races, each program
# pinned to one core (medians of three repetitions), then the instruction counts of tools/instructions.sh.
# Prints markdown, headed by the date, the machine, the commit and the load average before and after.
# usage: tools/perf_table.sh [BUILD_DIR]   (default build/default; PERF_CORE=N picks the core, default
#        the last one; needs taskset and python3, and valgrind for the instruction counts)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
core=${PERF_CORE:-$(($(nproc) - 1))}
for program in race_bench draw_bench; do
  [ -x "$build/bench/$program" ] || { echo "$build/bench/$program is not built" >&2; exit 1; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

load() { cut -d' ' -f1 /proc/loadavg; }
load_before=$(load)
started=$(date -u '+%Y-%m-%d %H:%M')

# bench PROGRAM FILTER JSON
bench() {
  taskset -c "$core" "$build/bench/$1" "--benchmark_filter=$2" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_format=json >"$3" 2>"$out/log" ||
    { cat "$out/log" >&2; exit 1; }
}
bench draw_bench 'BM_DrawFrame/.*/1080x1920$' "$out/draw.json"
bench race_bench '^(BM_RacingFrame/|BM_DrivingFloor/|BM_FiveCarRace$|BM_Race/100$)' "$out/race.json"
load_after=$(load)
if command -v valgrind >/dev/null; then
  tools/instructions.sh "$build" >"$out/instructions.txt"
else
  echo "valgrind is not installed: no instruction counts" >"$out/instructions.txt"
fi
finished=$(date -u '+%H:%M')

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
commit=$(git rev-parse --short HEAD 2>/dev/null || echo unknown)
python3 - "$out" "$started–$finished UTC" "$cpu, $(nproc) cores" "$commit" "$load_before" "$load_after" \
  "$core" <<'PY'
import json, sys
out, when, machine, commit, load_before, load_after, core = sys.argv[1:]

medians = {}
for name in ('draw', 'race'):
    for b in json.load(open(f'{out}/{name}.json'))['benchmarks']:
        if b.get('aggregate_name') == 'median':
            medians[b['run_name']] = b

def get(run, key='cpu_time'):
    if run not in medians:
        sys.exit(f'{run}: no result (was it skipped or renamed?)')
    return medians[run][key]

def num(v, digits=3):
    """Three significant figures, thousands separated."""
    if v == 0:
        return '0'
    mag = len(str(int(abs(v)))) if abs(v) >= 1 else 0
    decimals = max(0, digits - mag) if abs(v) >= 1 else digits
    return f'{v:,.{decimals}f}'

rows = []
draws = []
for moment, label in (('racing', 'racing'), ('intro', 'race intro'), ('menu', 'menu'), ('wheel', 'reward wheel turning')):
    run = f'BM_DrawFrame/{moment}/1080x1920'
    draws.append(f'{label} {num(get(run, "ms_per_frame"))} ms ({num(get(run, "vs_full_fill"))}×)')
rows.append(('`BM_DrawFrame`: a picture drawn offscreen by the software renderer, 1080x1920 '
             '(`ms_per_frame`, `vs_full_fill`)', ', '.join(draws), '≤ 4 ms each'))

frames = []
for n in (5, 20, 100, 1000):
    run = f'BM_RacingFrame/{n}'
    frames.append(f'{num(get(run))} µs with {n:,} cars ({num(get(run, "us_per_car"))} per car, '
                  f'`vs_floor` {num(get(run, "vs_floor"))})')
rows.append(('one racing frame (`BM_RacingFrame`: only frames of a race under way)', '; '.join(frames),
             '`vs_floor` ≤ 6 at 100'))
floors = [f'{num(get(f"BM_DrivingFloor/{n}", "ns_per_car"))} ns ({n:,})' for n in (5, 20, 100, 1000)]
rows.append(('`BM_DrivingFloor`: the same driving arithmetic on flat arrays, per car and frame',
             ', '.join(floors), ''))

for run, label, target in (('BM_FiveCarRace', '`BM_FiveCarRace`: a five-car race from load to result panel',
                            '≥ 6,000×, ≤ 3, 0'),
                           ('BM_Race/100', '`BM_Race/100`: 100 cars', '≥ 700×, ≤ 3, 0')):
    rows.append((label, f'{num(get(run))} ms per race, `times_real_time` '
                        f'{get(run, "times_real_time"):,.0f}; `p99_over_median` {num(get(run, "p99_over_median"))} '
                        f'(wall); `allocs_per_frame` {num(get(run, "allocs_per_frame"))}', target))

counts = [line.strip() for line in open(f'{out}/instructions.txt') if line.strip()]
rows.append(('instructions (`tools/instructions.sh`, callgrind)', '; '.join(counts), ''))

print(f'Measured {when} on {machine}, commit {commit}, load average {load_before} before and '
      f'{load_after} after, each program pinned to core {core}; medians of three repetitions, CPU time '
      f'unless marked wall.')
print()
print('| what | figure | target |')
print('|---|---|---|')
for what, figure, target in rows:
    print(f'| {what} | {figure} | {target} |')
PY
