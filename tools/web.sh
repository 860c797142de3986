#!/usr/bin/env bash
# Builds the game for the browser into build/web/ (index.html, racer.js, racer.wasm, racer.data with the
# content and the font) and serves that folder on 127.0.0.1, printing the address.
# usage: tools/web.sh [--port N] [--build-only]
# Needs Debian's emscripten and the libraries tools/web_deps.sh builds (tools/setup.sh --web installs
# what they need).
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
build_only=0
while [ $# -gt 0 ]; do
  case "$1" in
    --port)
      [[ ${2:-} =~ ^[0-9]+$ ]] || { echo "web.sh: --port needs a number" >&2; exit 2; }
      port=$2
      shift 2
      ;;
    --build-only) build_only=1; shift ;;
    *) echo "usage: tools/web.sh [--port N] [--build-only]" >&2; exit 2 ;;
  esac
done
# shellcheck source=tools/web_env.sh
source tools/web_env.sh
prefix=$(tools/web_deps.sh | tail -1)
jobs=${RACER_WEB_JOBS:-$(nproc)}
[ "$jobs" -gt 6 ] && jobs=6
tree=build/web-tree
if [ ! -f "$tree/build.ninja" ] || [ CMakeLists.txt -nt "$tree/build.ninja" ] || [ cmake/web.cmake -nt "$tree/build.ninja" ]; then
  emcmake cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRACER_WARNINGS_AS_ERRORS=ON \
    -DRACER_WEB_PREFIX="$prefix" -DRACER_WEB_OUT="$PWD/build/web" >/dev/null
fi
cmake --build "$tree" -j "$jobs"
echo "web build: $PWD/build/web"
[ "$build_only" -eq 1 ] && exit 0
exec node tools/web_serve.mjs build/web "$port"
