#!/usr/bin/env bash
# check_failure_picture.sh RACER SCRIPT: a failing script run with --screenshots DIR exits 1, names the
# picture of its failure in the report, and that picture is a PNG of the failed line in DIR.
set -euo pipefail
racer=$1 script=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
set +e
report=$(SDL_VIDEODRIVER=dummy "$racer" run --quiet --seed 1 --save :memory: --screenshots "$dir" "$script" 2>&1)
status=$?
set -e
[ $status -eq 1 ] || { echo "exit $status, expected 1: $report" >&2; exit 1; }
line=$(printf '%s\n' "$report" | sed -n 's/^.*\.scn:\([0-9]*\):.*$/\1/p' | head -1)
picture="$dir/$(basename "$script" .scn)-$line.png"
[ -s "$picture" ] || { echo "no picture $picture; report: $report" >&2; exit 1; }
printf '%s\n' "$report" | grep -q "picture:  $picture" || { echo "the report does not name $picture: $report" >&2; exit 1; }
head -c 8 "$picture" | od -An -c | grep -q "P   N   G" || { echo "$picture is not a PNG" >&2; exit 1; }
