#!/usr/bin/env bash
# Builds one preset (default unless given) and runs every unit test and scenario script, one test per core.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
tools/build.sh "$preset"
ctest --preset "$preset" -j "$(nproc)"
