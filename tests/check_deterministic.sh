#!/usr/bin/env bash
# The same run with the same seed prints the same output, byte for byte.
# usage: check_deterministic.sh RACER ARGS...
set -eu
racer=$1; shift
first=$("$racer" "$@" --seed 7 --save :memory:)
second=$("$racer" "$@" --seed 7 --save :memory:)
if [ "$first" != "$second" ]; then
  diff <(echo "$first") <(echo "$second") | head -20
  exit 1
fi
[ -n "$first" ] || { echo "the run printed nothing"; exit 1; }
