#!/usr/bin/env bash
# The demo plays through whatever the seed: plays seeds FIRST..LAST in parallel and fails naming the
# first seed whose demo does not exit 0 (with the end of its output).
# usage: check_demo_seeds.sh RACER FIRST LAST [JOBS]
set -u
racer=$1 first=$2 last=$3
jobs=${4:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export racer out
seq "$first" "$last" | xargs -P "$jobs" -I{} sh -c \
  '"$racer" demo --quiet --save :memory: --seed {} >"$out/{}.log" 2>&1; echo $? >"$out/{}.rc"'
retried=0
for seed in $(seq "$first" "$last"); do
  rc=$(cat "$out/$seed.rc" 2>/dev/null || echo missing)
  if [ "$rc" != 0 ]; then
    echo "seed $seed: racer demo exited $rc"
    tail -15 "$out/$seed.log"
    exit 1
  fi
  grep -q "Retry on the fail panel" "$out/$seed.log" && retried=$((retried + 1))
done
echo "seeds $first..$last: every demo exited 0 ($retried raced level 1 again after a loss)"
