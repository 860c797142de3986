#!/usr/bin/env bash
# Builds the game and plays its built-in demo; extra arguments go to `racer demo`.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh default
exec build/default/racer demo --save :memory: "$@"
