#!/usr/bin/env bash
# The web build in Debian's Chromium, in a phone's emulation: builds it (tools/web.sh --build-only),
# serves it on a free port and runs the browser tests (page_test.mjs). Skipped (77), saying so, where
# emscripten, Chromium or the npm package playwright-core is missing (tools/setup.sh --web installs them).
# usage: check_web.sh COMPARE_PICTURES OUT_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
compare=$1
out=$2
chromium=${RACER_CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
missing=""
command -v emcc >/dev/null || missing+=" emscripten"
[ -n "$chromium" ] || missing+=" chromium"
[ -d "$here/node_modules/playwright-core" ] || missing+=" playwright-core"
if [ -n "$missing" ]; then
  echo "SKIPPED: the web toolchain is missing (${missing# }); tools/setup.sh --web installs it"
  exit 77
fi
"$root/tools/web.sh" --build-only >"$out.build.log" 2>&1 || { tail -40 "$out.build.log"; echo "FAILED: the web build"; exit 1; }
mkdir -p "$out"
node "$root/tools/web_serve.mjs" "$root/build/web" 0 >"$out/serve.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait 2>/dev/null' EXIT
url=""
for _ in $(seq 100); do
  url=$(grep -o 'http://[0-9.:]*/' "$out/serve.log" | head -1)
  [ -n "$url" ] && break
  sleep 0.1
done
[ -n "$url" ] || { echo "FAILED: the page's server did not start"; cat "$out/serve.log"; exit 1; }
RACER_CHROMIUM=$chromium node "$here/page_test.mjs" "$url" "$here/reference" "$out" "$compare"
