#!/usr/bin/env bash
# Regenerates the reference pictures of the picture tests (tests/front/reference/*.png) from their
# scenarios (tests/front/pictures/*.scn). For test maintenance only: run it when a change to the drawing
# or to the game (a new car model, a new layout) changes a picture on purpose, look at the new pictures,
# and commit them with the change.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-default}
"$root/tools/build.sh" "$preset" >/dev/null
racer="$root/build/$preset/racer"
out="$root/tests/front/reference"
mkdir -p "$out"
for scenario in "$root"/tests/front/pictures/*.scn; do
  (cd "$out" && SDL_VIDEODRIVER=dummy "$racer" run --quiet --seed 1 --save :memory: "$scenario")
  echo "$(basename "$scenario"): pictures written to $out"
done
