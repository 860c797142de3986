#!/usr/bin/env bash
# check_picture.sh RACER COMPARE SCENARIO REFERENCE_DIR OUT_DIR: plays the scenario (its `screenshot`
# lines write into OUT_DIR) and compares every picture it wrote with the one of the same name in
# REFERENCE_DIR. The actual pictures stay in OUT_DIR for a look.
set -euo pipefail
racer=$1 compare=$2 scenario=$3 reference=$4 out=$5
mkdir -p "$out"
rm -f "$out"/*.png
(cd "$out" && SDL_VIDEODRIVER=dummy "$racer" run --quiet --seed 1 --save :memory: "$scenario")
status=0
found=0
for picture in "$out"/*.png; do
  [ -e "$picture" ] || continue
  found=1
  name=$(basename "$picture")
  if [ ! -e "$reference/$name" ]; then
    echo "$reference/$name: no reference picture (make it with tools/update_reference_images.sh); actual picture: $picture" >&2
    status=1
    continue
  fi
  # 10 levels per channel; up to 0.02% of the pixels (antialiasing of a glyph edge) may differ.
  "$compare" "$reference/$name" "$picture" 10 200 || status=1
done
[ $found -eq 1 ] || { echo "$scenario wrote no picture" >&2; exit 1; }
exit $status
