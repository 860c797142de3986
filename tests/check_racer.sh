#!/usr/bin/env bash
# Runs one script through racer and checks its exit code and that its report contains the given text.
# usage: check_racer.sh RACER EXIT TEXT SCRIPT
set -u
racer=$1 want_exit=$2 want_text=$3 script=$4
report=$("$racer" run --quiet --seed 1 --save :memory: "$script" 2>&1)
got_exit=$?
if [ "$got_exit" -ne "$want_exit" ]; then
  echo "exit code $got_exit, expected $want_exit"; echo "$report"; exit 1
fi
if ! grep -qF -- "$want_text" <<<"$report"; then
  echo "report lacks: $want_text"; echo "$report"; exit 1
fi
