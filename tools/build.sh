#!/usr/bin/env bash
# Configures and builds one preset (default, asan or tsan); a second argument names the build preset to
# build instead of the whole tree (fuzz: only the libFuzzer targets of the asan tree).
# usage: tools/build.sh [PRESET] [BUILD_PRESET]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
build=${2:-$preset}
tools/setup.sh
# A tree configured before the presets changed starts afresh (a compiler change would drop their settings).
[ "build/$preset/build.ninja" -nt CMakePresets.json ] || cmake --preset "$preset" --fresh >/dev/null
cmake --build --preset "$build" -j "$(nproc)"
