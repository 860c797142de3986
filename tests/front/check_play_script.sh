#!/usr/bin/env bash
# A script played in the real window (Xvfb): it plays to its end and the person takes over, or it is
# still running when SIGTERM arrives; either way the game ends as a normal exit with its recording
# closed. A script that played to its end is recorded with what followed, and replays in `racer run` to
# the hash the window printed (one stopped halfway is recorded as written, so it replays further).
# Usage: check_play_script.sh RACER SHORT_SCRIPT ENDLESS_SCRIPT
set -uo pipefail
racer=$1
short=$2
endless=$3
source "$(dirname "$0")/xvfb_session.sh" 800x600 Xvfb

fail() {
  echo "FAILED: $*"
  echo "--- racer play's output (last lines)"
  tail -30 "$tmp/out"
  echo "--- its errors"
  tail -20 "$tmp/err"
  exit 1
}

# NAME SCRIPT UNTIL: plays SCRIPT until a line matching UNTIL, then stops the window with SIGTERM.
play() {
  local name=$1 script=$2 until=$3
  "$racer" play --save :memory: --seed 3 --size 320x180 --speed 4 --show-buttons --script "$script" \
    --record "$tmp/$name.scn" >"$tmp/out" 2>"$tmp/err" &
  local pid=$!
  pids+=("$pid")
  local i
  for i in $(seq 900); do
    grep -q -E "$until" "$tmp/out" && break
    kill -0 "$pid" 2>/dev/null || fail "$name: racer play ended while waiting for \"$until\""
    sleep 0.1
  done
  [ "$i" -lt 900 ] || fail "$name: no \"$until\" in time"
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "$name: racer play ended on its own"
  kill -TERM "$pid"
  wait "$pid"
  local status=$?
  [ "$status" -eq 0 ] || fail "$name: racer play exited with $status after SIGTERM, not 0"
  played=$(grep -E '^hash = ' "$tmp/out" | tail -1)
  [ -n "$played" ] || fail "$name: no hash printed at the end"
  [ "$name" = short ] || return 0
  replayed=$("$racer" run --quiet --seed 3 --save :memory: "$tmp/$name.scn" 2>"$tmp/replay.err")
  if [ -z "$played" ] || [ "$played" != "$replayed" ]; then
    cat "$tmp/$name.scn" "$tmp/replay.err"
    fail "$name: the recording replays to \"$replayed\", the window ended at \"$played\""
  fi
}

play short "$short" "played to its end"
play endless "$endless" "^scene Menu$|seed"
grep -q "played to its end" "$tmp/out" && fail "endless: the script claims to have ended"
echo "scripts played in the window, stopped at any frame, and their recordings replay"
