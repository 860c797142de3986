#!/usr/bin/env bash
# Builds the game, runs the economy sweep into build/balance (extra arguments go to `racer balance`,
# default --races 10) and copies its pictures to docs/economy/, where docs/economy.md shows them.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh default
[ $# -gt 0 ] || set -- --races 10
build/default/racer balance --out build/balance "$@"
mkdir -p docs/economy
cp build/balance/coins_over_time.svg build/balance/win_rate.svg build/balance/wheel.svg docs/economy/
echo "report: build/balance/report.md; pictures copied to docs/economy/"
