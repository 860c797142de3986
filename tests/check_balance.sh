#!/usr/bin/env bash
# A balance sweep's tables do not depend on how it was run. `jobs`: one job and four give the same CSV
# files byte for byte. `merge`: two parts played apart and merged give those of one whole run, and a
# merge that lacks a part fails with a clear error.
# usage: check_balance.sh RACER jobs|merge
set -eu
racer=$1
mode=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Four races, kept small for the sanitizer builds: the parts split them between the two skills.
sweep=(balance --races 2 --kinds Race --levels 0 --skills 0.5,0.9 --seed 5)

"$racer" "${sweep[@]}" --jobs 1 --out "$work/whole" > "$work/whole.txt"
case $mode in
  jobs)
    "$racer" "${sweep[@]}" --jobs 4 --out "$work/other" > "$work/other.txt" ;;
  merge)
    "$racer" "${sweep[@]}" --part 1/2 --out "$work/part1" > /dev/null
    "$racer" "${sweep[@]}" --part 2/2 --out "$work/part2" > /dev/null
    "$racer" balance --merge "$work/part2" "$work/part1" --out "$work/other" > "$work/other.txt" ;;
  *) echo "usage: check_balance.sh RACER jobs|merge"; exit 2 ;;
esac

status=0
for csv in "$work"/whole/*.csv; do
  name=$(basename "$csv")
  if ! cmp -s "$csv" "$work/other/$name"; then
    echo "$name differs from the whole run with one job:"
    diff "$csv" "$work/other/$name" | head -10
    status=1
  fi
done
[ "$(ls "$work"/whole/*.csv | wc -l)" -ge 8 ] || { echo "the whole run wrote too few tables"; status=1; }
[ "$(wc -l < "$work/whole/races.csv")" -eq 5 ] || { echo "races.csv should hold 4 races"; status=1; }
grep -q "^Race,0,0.9," "$work/whole/levels.csv" || { echo "levels.csv has no row for Race level 0 at skill 0.9"; status=1; }
cmp -s "$work/whole.txt" "$work/other.txt" || { echo "the summaries differ"; status=1; }

if [ "$mode" = merge ]; then
  if "$racer" balance --merge "$work/part1" --out "$work/bad" 2> "$work/err.txt"; then
    echo "a merge of one part of two succeeded"; status=1
  fi
  grep -q "a part is missing" "$work/err.txt" || { echo "no clear error for a missing part:"; cat "$work/err.txt"; status=1; }
fi
exit $status
