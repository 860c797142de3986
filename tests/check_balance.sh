#!/usr/bin/env bash
# A balance sweep's tables do not depend on how it was run: with one job or four, and as two parts
# played apart and merged, the CSV files are byte for byte those of one whole run.
# usage: check_balance.sh RACER
set -eu
racer=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sweep=(balance --races 2 --kinds Race,Time --levels 0,9 --skills 0.5,0.9 --seed 5)

"$racer" "${sweep[@]}" --jobs 1 --out "$work/one" > "$work/one.txt"
"$racer" "${sweep[@]}" --jobs 4 --out "$work/four" > "$work/four.txt"
"$racer" "${sweep[@]}" --part 1/2 --out "$work/part1" > /dev/null
"$racer" "${sweep[@]}" --part 2/2 --out "$work/part2" > /dev/null
"$racer" balance --merge "$work/part2" "$work/part1" --out "$work/merged" > "$work/merged.txt"

status=0
for csv in "$work"/one/*.csv; do
  name=$(basename "$csv")
  for other in four merged; do
    if ! cmp -s "$csv" "$work/$other/$name"; then
      echo "$other/$name differs from the whole run with one job:"
      diff "$csv" "$work/$other/$name" | head -10
      status=1
    fi
  done
done
[ "$(ls "$work"/one/*.csv | wc -l)" -ge 8 ] || { echo "the whole run wrote too few tables"; status=1; }
[ "$(wc -l < "$work/one/races.csv")" -eq 17 ] || { echo "races.csv should hold 16 races"; status=1; }
grep -q '^Time,9,0.9,' "$work/one/levels.csv" || { echo "levels.csv has no row for Time level 9"; status=1; }
cmp -s "$work/one.txt" "$work/merged.txt" || { echo "the summaries differ"; status=1; }

# A merge that lacks a part says so and fails.
if "$racer" balance --merge "$work/part1" --out "$work/bad" 2> "$work/err.txt"; then
  echo "a merge of one part of two succeeded"; status=1
fi
grep -q "a part is missing" "$work/err.txt" || { echo "no clear error for a missing part:"; cat "$work/err.txt"; status=1; }
exit $status
