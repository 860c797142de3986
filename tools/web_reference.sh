#!/usr/bin/env bash
# Makes the browser tests' reference pictures (tests/web/reference/*.png) anew from the page in Chromium's
# phone emulation. For test maintenance only: after a change that moves what the page shows on purpose;
# look at the new pictures before committing them, in a commit of their own. Also README's phone-sized
# picture of the page (docs/screenshots/web_phone.png).
# usage: tools/web_reference.sh [OUT_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/web-reference}
mkdir -p "$root/tests/web/reference"
cmake --preset default >/dev/null
cmake --build --preset default --target compare_pictures -j 4 >/dev/null
RACER_WEB_NEW_REFERENCE=1 "$root/tests/web/check_web.sh" "$root/build/default/tests/compare_pictures" "$out"
cp "$out/web_race_phone.png" "$root/docs/screenshots/web_phone.png"
ls -l "$root/tests/web/reference" "$root/docs/screenshots/web_phone.png"
