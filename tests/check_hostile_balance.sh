#!/usr/bin/env bash
# `racer balance` under hostile input and a broken disk. `folder`: --out replaces only the files it
# names, and a user's DIR/parts survives. `disk`: on a full disk (a file size limit of 0) every write
# fails as an error naming the file, exit 2, and nothing is left under a final name. `arguments`: each
# bad option or merged part is refused before any work, naming the cause.
# usage: check_hostile_balance.sh RACER folder|disk|arguments
set -u
racer=$1
mode=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
small=(balance --races 1 --kinds Race --levels 0 --skills 0.5 --seed 5 --jobs 1)
status=0
problem() { echo "FAILED: $*"; status=1; }

# COMMAND... : must exit 2 with PATTERN on stderr (PATTERN is the first argument).
refused() {
  local pattern=$1
  shift
  "$@" >"$work/out" 2>"$work/err"
  local rc=$?
  if [ "$rc" -ne 2 ] || ! grep -q -- "$pattern" "$work/err"; then
    problem "$* exited $rc; expected 2 with \"$pattern\", got: $(head -3 "$work/err")"
  fi
}

case $mode in
  folder)
    mkdir -p "$work/out/parts"
    echo keep >"$work/out/parts/mine.txt"
    echo keep >"$work/out/notes.txt"
    echo old >"$work/out/races.csv"
    "$racer" "${small[@]}" --out "$work/out" >/dev/null || problem "the sweep failed"
    [ "$(cat "$work/out/parts/mine.txt")" = keep ] || problem "DIR/parts/mine.txt is gone"
    [ "$(cat "$work/out/notes.txt")" = keep ] || problem "DIR/notes.txt is gone"
    grep -q '^index,' "$work/out/races.csv" || problem "races.csv was not replaced"
    [ -s "$work/out/report.md" ] || problem "no report.md"
    leftovers=$(find "$work" -name '*.tmp-*')
    [ -z "$leftovers" ] || problem "temporary files left: $leftovers"
    ;;
  disk)
    mkdir -p "$work/full"
    # A limit of 0 blocks fails every write past the first byte with EFBIG, as a full disk fails it.
    # Its output goes through pipes: the limit would stop writes to files of ours too.
    (trap '' XFSZ; ulimit -f 0; exec "$racer" "${small[@]}" --part 1/1 --out "$work/full") 2>&1 | cat >"$work/err"
    rc=${PIPESTATUS[0]}
    [ "$rc" -eq 2 ] || problem "the part on a full disk exited $rc, not 2"
    grep -q 'cannot write ".*": File too large' "$work/err" || problem "no error naming the file: $(cat "$work/err")"
    grep -q 'part 1/1' "$work/err" && problem "the part printed its summary"
    [ -z "$(ls -A "$work/full")" ] || problem "files left in the folder: $(ls -A "$work/full")"
    [ -z "$(find "$work" -name '*.tmp-*')" ] || problem "temporary files left"
    ;;
  arguments)
    refused '--skills: "nan" is not a finite number' "$racer" "${small[@]}" --skills nan --out "$work/a"
    refused '--flow-time: "nan" is not a finite number' "$racer" "${small[@]}" --flow-time nan --out "$work/a"
    refused '--minutes-per-day: "inf" is not a finite number' "$racer" "${small[@]}" --minutes-per-day inf --out "$work/a"
    refused '--seed: "-1" is not a whole number' "$racer" "${small[@]}" --seed -1 --out "$work/a"
    refused '--seed: "18446744073709551616" is not from 0' "$racer" "${small[@]}" --seed 18446744073709551616 --out "$work/a"
    refused '--races' "$racer" "${small[@]}" --races 1000000 --out "$work/a"
    refused '--fps' "$racer" run --fps 2147483647 /dev/null
    refused '--seed' "$racer" run --seed -1 /dev/null
    [ -e "$work/a" ] && problem "a refused sweep wrote its folder"
    # A folder that refuses new files (sysfs refuses them even to root): the real cause, before any race.
    if ! mkdir /sys/pocket-racer-probe 2>/dev/null; then
      for part in "" "--part 1/1"; do
        # shellcheck disable=SC2086
        refused 'cannot write "/sys/pocket-racer-out": \(Permission denied\|Operation not permitted\)' \
          "$racer" "${small[@]}" $part --out /sys/pocket-racer-out
      done
    else
      rmdir /sys/pocket-racer-probe
    fi

    # Merged parts: a good part, then copies with one hostile change each.
    "$racer" "${small[@]}" --part 1/1 --out "$work/good" >/dev/null || problem "the part failed"
    variant() {  # NAME: a copy of the good part
      rm -rf "$work/$1"
      cp -r "$work/good" "$work/$1"
    }
    for time in inf nan 1e308 -1e308; do
      variant t
      sed -i "2s/,[^,]*\$/,$time/" "$work/t/races.csv"
      refused "races.csv:2: " "$racer" balance --merge "$work/t" --out "$work/m"
    done
    variant s
    sed -i '2s/^\([^,]*,[^,]*,[^,]*,\)[^,]*/\1nan/' "$work/s/races.csv"
    refused "races.csv:2: " "$racer" balance --merge "$work/s" --out "$work/m"
    variant r
    sed -i 's/"races": 1/"races": 1000000/' "$work/r/sweep.json"
    refused "sweep.json: races 1000000 is not from 1 to 100000" "$racer" balance --merge "$work/r" --out "$work/m"
    variant d
    { printf '{"sweep":'; head -c 100000 /dev/zero | tr '\0' '['; } >"$work/d/sweep.json"
    refused "sweep.json:1: nested deeper than 32 levels" "$racer" balance --merge "$work/d" --out "$work/m"
    [ -e "$work/m" ] && problem "a refused merge wrote its folder"
    ;;
  *) echo "usage: check_hostile_balance.sh RACER folder|disk|arguments"; exit 2 ;;
esac
exit $status
