#!/usr/bin/env bash
# The window's picture test (WindowPictureTest in the unit tests) on a fresh Xvfb display of the window's
# size, whose screen it reads back from Xvfb's screen file.
# Usage: check_window_picture.sh UNIT_TESTS
set -uo pipefail
unit_tests=$1
xvfb_screen_file=1
source "$(dirname "$0")/xvfb_session.sh" 360x640 Xvfb
RACER_XVFB_SCREEN="$tmp/Xvfb_screen0" SDL_AUDIODRIVER=dummy "$unit_tests" --gtest_filter='WindowPictureTest.*' \
  >"$tmp/out" 2>&1
status=$?
cat "$tmp/out"
[ $status -eq 0 ] || exit $status
# A skip would pass in silence.
grep -q '^\[  PASSED  \] 1 test' "$tmp/out" || { echo "FAILED: the window picture test did not run"; exit 1; }
