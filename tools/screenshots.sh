#!/usr/bin/env bash
# Makes the README's pictures (docs/screenshots/*.png) from the scenarios beside them
# (docs/screenshots/*.scn): real frames of the game, rendered offscreen, no display needed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/build.sh" default >/dev/null
racer="$root/build/default/racer"
out="$root/docs/screenshots"
for scenario in "$out"/*.scn; do
  (cd "$out" && SDL_VIDEODRIVER=dummy "$racer" run --quiet --seed 1 --save :memory: "$scenario")
  echo "$(basename "$scenario") -> $out"
done
