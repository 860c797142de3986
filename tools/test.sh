#!/usr/bin/env bash
# Builds one preset (default unless given) and runs every unit test and scenario script.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
tools/build.sh "$preset"
ctest --preset "$preset"
