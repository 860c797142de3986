#!/usr/bin/env bash
# Two processes on one save file: what the first committed before it was killed is there for the second.
# usage: check_save_file.sh RACER FIRST_SCRIPT SECOND_SCRIPT
set -eu
racer=$1 first=$2 second=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$racer" run --quiet --seed 1 --save "$dir/save.db" "$first"
"$racer" run --quiet --seed 1 --save "$dir/save.db" "$second"
