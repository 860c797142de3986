#!/usr/bin/env bash
# The real window under Xvfb, played with real mouse events (xdotool): the start-up chain and the
# first-run welcome, the menu, a race and home again. SIGTERM then ends the game as a normal exit and
# the save holds what the clicks did; the session's recording replays in `racer run` to the hash the
# window printed. Button positions come from the game itself (racer play --show-buttons).
# Usage: check_window.sh RACER CHECK_SCRIPT
set -uo pipefail
racer=$1
check=$2
source "$(dirname "$0")/xvfb_session.sh" 800x600 Xvfb xdotool

"$racer" play --save "$tmp/save.db" --seed 1 --size 640x360 --speed 4 --show-buttons \
  --record "$tmp/session.scn" >"$tmp/out" 2>"$tmp/err" &
racer_pid=$!
pids+=("$racer_pid")

fail() {
  echo "FAILED: $*"
  echo "--- racer play's output (last lines)"
  tail -30 "$tmp/out"
  echo "--- its errors"
  tail -20 "$tmp/err"
  exit 1
}

window=$(wait_for_window "$racer_pid")
[ -n "$window" ] || fail "no window named pocket-racer"

# Output lines already used: a later wait looks only at what came after.
seen=0
found=""
wait_line() {  # PATTERN [SECONDS]: the first new output line matching PATTERN, in $found
  local line
  for _ in $(seq $((${2:-90} * 10))); do
    if line=$(tail -n +$((seen + 1)) "$tmp/out" | grep -n -m1 -E "$1"); then
      seen=$((seen + ${line%%:*}))
      found=${line#*:}
      return 0
    fi
    kill -0 "$racer_pid" 2>/dev/null || fail "racer play ended while waiting for \"$1\""
    sleep 0.1
  done
  fail "no \"$1\" in time"
}
click() {  # PATH: waits until that button is pressable on top, then clicks its centre
  local at
  for _ in $(seq 900); do
    # The button's latest report, unless a later one says it is gone.
    at=$(awk -v path="$1" '
      /^button / { line = $0; sub(/^button [0-9-]+ [0-9-]+ /, "", line); if (line == path) { at = $2 " " $3 } }
      /^gone / { line = substr($0, 6); if (line == path) at = "" }
      END { print at }' "$tmp/out")
    if [ -n "$at" ]; then
      read -r x y <<<"$at"
      xdotool mousemove --window "$window" "$x" "$y" click 1
      sleep 0.2
      return 0
    fi
    kill -0 "$racer_pid" 2>/dev/null || fail "racer play ended while waiting for the button $1"
    sleep 0.1
  done
  fail "no button $1 in time"
}

click Canvas/PrivacyPannel/Accept
click Canvas/PrivacyPanel/Accept
wait_line "^scene Menu$"
click Canvas/AvatarPanel/Continue
click Canvas/SpinerPanel/SpinButton
click Canvas/SpinerPanel/CongratsPanel/CloseButton
click Canvas/SpinerPanel/BackButton
click Canvas/MainMenu/Play
click Canvas/CarSelection/RaceButtons/Continue
click Canvas/LevelSelection/ModeSelection/RaceCard
click Canvas/LevelSelection/Difficulty/Easy
click Canvas/LevelSelection/LevelGrid/RaceLevels/Level1
wait_line "^scene GamePlay$"
click Canvas/GamePlayUI/PauseButton
click Canvas/PausePanel/Home
wait_line "^scene Menu$"
sleep 0.5

kill -TERM "$racer_pid"
wait "$racer_pid"
status=$?
[ "$status" -eq 0 ] || fail "racer play exited with $status after SIGTERM, not 0"

"$racer" run --quiet --save "$tmp/save.db" "$check" || fail "the save does not hold what the session did"

played=$(grep -E '^hash = ' "$tmp/out" | tail -1)
replayed=$("$racer" run --quiet --seed 1 --save :memory: "$tmp/session.scn" 2>"$tmp/replay.err")
if [ -z "$played" ] || [ "$played" != "$replayed" ]; then
  echo "--- the recording"
  cat "$tmp/session.scn"
  cat "$tmp/replay.err"
  fail "the recording replays to \"$replayed\", the window ended at \"$played\""
fi
echo "window path played, save written, recording replays to $played"
