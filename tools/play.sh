#!/usr/bin/env bash
# Builds the game and opens it in a window; extra arguments go to `racer play` (--size, --speed,
# --record FILE, --script FILE, --save PATH, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh default
exec build/default/racer play "$@"
