#!/usr/bin/env bash
# Pictures a second in the game's window: racer play and its own Xvfb display pinned to one core, the
# screen staged by a script, then `racer play --show-rate` lines read while it shows. Mesa's CPU
# rasteriser draws in racer's own thread (LP_NUM_THREADS=0), so racer's CPU time per picture includes
# it; Xvfb's share (taking the pictures) is printed too.
# usage: tools/window_rate.sh [--software] [--core C] [--size WxH] [--build DIR] race|menu|wheel
#   --software  SDL's software renderer instead of its OpenGL one
# Prints each second's "rate PICTURES CPU_MS" while the screen shows, then one summary line:
#   SCREEN RENDERER SIZE: pictures a second min-max (median M), racer CPU ms per picture min-max, Xvfb ms
set -euo pipefail
cd "$(dirname "$0")/.."
core=14 size=1080x1920 build=build/default renderer=opengl
while [ $# -gt 1 ]; do
  case $1 in
    --software) renderer=software; shift ;;
    --core) core=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
screen=${1:-}
for tool in Xvfb taskset; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (tools/setup.sh installs it)" >&2; exit 1; }
done
tmp=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# Each staging ends in "print const" (the start mark), then the frames measured, then another.
case $screen in
  race) cat >"$tmp/stage.scn" <<'EOF'
const raceType Race
const currentLevel 1
const TotalAi_Cars 4
launch GamePlay
until GameManager.isGameStarted = true within 15s
drive auto
frames 60
print const
frames 600
print const
EOF
  ;;
  menu) cat >"$tmp/stage.scn" <<'EOF'
pref set open int 1
pref set Ad int 1
pref set Cash int 2450
pref set name str "Alex Rivera"
launch Menu
frames 30
print const
frames 600
print const
EOF
  ;;
  wheel) cat >"$tmp/stage.scn" <<'EOF'
launch Menu
frames 1
tap Avatar.ContinueBtn
frames 1
set random.next 939
tap spintimer.spinButton
frames 30
print const
frames 450
expect SpinWheelManager.IsWheelSpinning = true
print const
EOF
  ;;
  *) echo "usage: tools/window_rate.sh [--software] [--core C] [--size WxH] [--build DIR] race|menu|wheel" >&2
     exit 2 ;;
esac

taskset -c "$core" Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || { echo "Xvfb did not start" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -1 "$tmp/display")"
xvfb_ticks() { awk '{print $14 + $15}' "/proc/$xvfb/stat"; }

driver=()
[ "$renderer" = software ] && driver=(env SDL_RENDER_DRIVER=software)
# The script's last line leaves the window to a person: racer is stopped once the second mark is out.
LP_NUM_THREADS=0 SDL_AUDIODRIVER=dummy "${driver[@]}" taskset -c "$core" "$build/racer" play --save :memory: \
  --size "$size" --script "$tmp/stage.scn" --show-rate >"$tmp/out" 2>&1 &
racer=$!
marks=0 x0=0 x1=0
for _ in $(seq 1200); do
  now=$(grep -c '^const raceType' "$tmp/out" || true)
  if [ "$now" -ge 1 ] && [ "$marks" -eq 0 ]; then marks=1; x0=$(xvfb_ticks); fi
  if [ "$now" -ge 2 ]; then marks=2; x1=$(xvfb_ticks); break; fi
  kill -0 "$racer" 2>/dev/null || break
  sleep 0.1
done
kill "$racer" 2>/dev/null || true
wait "$racer" 2>/dev/null || true
[ "$marks" -eq 2 ] || { echo "the $screen screen was not staged:" >&2; cat "$tmp/out" >&2; exit 1; }
grep -q "stopped" "$tmp/out" && { cat "$tmp/out" >&2; exit 1; }
# The rate lines between the marks, less the first (it may hold pictures from before the mark).
awk '/^const raceType/ {m++; next} m == 1 && /^rate / {print}' "$tmp/out" | tail -n +2 >"$tmp/rates"
cat "$tmp/rates"
# Every picture between the marks holds one frame: as many pictures as the frames measured.
frames=$(awk '/^print const/ {m++; next} m == 1 && /^frames / {print $2}' "$tmp/stage.scn")
python3 - "$tmp/rates" "$screen" "$renderer" "$size" "$x0" "$x1" "$(getconf CLK_TCK)" "$frames" <<'PY'
import statistics, sys
path, screen, renderer, size, x0, x1, hz, frames = sys.argv[1:]
rows = [tuple(map(float, l.split()[1:3])) for l in open(path) if l.startswith('rate ')]
if not rows:
    sys.exit('no whole second was measured')
pics = [r[0] for r in rows]
cpu = [r[1] for r in rows]
xvfb_ms = (int(x1) - int(x0)) / int(hz) * 1e3 / int(frames)
print(f'{screen} {renderer} {size}: {min(pics):.0f}-{max(pics):.0f} pictures a second '
      f'(median {statistics.median(pics):.1f}), racer {min(cpu):.1f}-{max(cpu):.1f} ms CPU a picture, '
      f'Xvfb about {xvfb_ms:.1f} ms a picture')
PY
