#!/usr/bin/env bash
# The real window under Xvfb, raced and won: level 1 of the Race kind driven by a closed-loop driver
# that reads where the game says the car is on the road (racer play --show-car) and answers with real
# input events (xdotool): with the keyboard (arrows, space for NOS), or with mouse presses on the
# on-screen touch buttons (chosen in the pause panel's settings, positions from --show-buttons): the
# right button holds the throttle pad as one finger would, the left one the arrows and NOS as the other.
# Usage: check_window_win.sh RACER SETUP_SCRIPT keys|buttons
set -uo pipefail
racer=$1
setup=$2
mode=$3
source "$(dirname "$0")/xvfb_session.sh" 800x1100 Xvfb xdotool

fail() {
  echo "FAILED ($mode): $*"
  echo "--- racer play's output (last lines)"
  grep -v '^car ' "$tmp/out" | tail -20
  grep "^car " "$tmp/out" | tail -3
  echo "--- the session (last lines)"
  grep -v "^frames" "$tmp/session.scn" | tail -12
  echo "--- its errors"
  tail -20 "$tmp/err"
  exit 1
}

# One race in a fresh window; its end in $result ("PLACE complete|failed").
race() {
  "$racer" play --save "$tmp/save.db" --seed "$attempt" --size 540x960 --show-buttons --show-car --script "$setup" --record "$tmp/session.scn" \
    >"$tmp/out" 2>"$tmp/err" &
  racer_pid=$!
  pids+=("$racer_pid")

  window=$(wait_for_window "$racer_pid")
  [ -n "$window" ] || fail "no window named pocket-racer"

  # The latest report of a button or control (X Y), unless a later line says it is gone.
  where() {
    awk -v path="$1" '
      /^(button|control) / { line = $0; sub(/^[a-z]+ [0-9-]+ [0-9-]+ /, "", line); if (line == path) at = $2 " " $3 }
      /^gone / { if (substr($0, 6) == path) at = "" }
      END { print at }' "$tmp/out"
  }
  wait_for() {  # PATH: until it is shown on top, in $at
    for _ in $(seq 600); do
      at=$(where "$1")
      [ -n "$at" ] && return 0
      kill -0 "$racer_pid" 2>/dev/null || fail "racer play ended while waiting for $1"
      sleep 0.1
    done
    fail "no $1 in time"
  }
  click() {  # PATH [NEXT]: clicks PATH until NEXT shows (a busy machine may miss a click), or once
    if [ -z "${2:-}" ]; then
      wait_for "$1"
      read -r x y <<<"$at"
      xdotool mousemove --window "$window" "$x" "$y" click 1
      sleep 0.3
      return 0
    fi
    for _ in 1 2 3 4 5; do
      wait_for "$1"
      read -r x y <<<"$at"
      xdotool mousemove --window "$window" "$x" "$y" click 1
      for _ in $(seq 30); do
        [ -n "$(where "$2")" ] && return 0
        sleep 0.1
      done
    done
    fail "clicking $1 did not bring $2"
  }

  hud=Canvas/GamePlayUI
  wait_for "$hud/PauseButton"
  if [ "$mode" = buttons ]; then
    # The touch buttons, chosen as a player would: pause, settings, Buttons, close, resume.
    click "$hud/PauseButton" Canvas/PausePanel/Settings
    click Canvas/PausePanel/Settings Canvas/SettingsPanel/TouchButtons
    click Canvas/SettingsPanel/TouchButtons
    click Canvas/SettingsPanel/Close Canvas/PausePanel/Resume
    click Canvas/PausePanel/Resume "$hud/PauseButton"
    wait_for "$hud/NosButton"
    at_Nos=$at
    for c in Throttle TouchButtons/Left TouchButtons/Right; do
      wait_for "$hud/MobileControls/$c"
      read -r x y <<<"$at"
      eval "at_${c##*/}=\"$x $y\""
    done
  else
    # Keys go to the window under the pointer (no window manager hands out the focus).
    xdotool mousemove --window "$window" 20 20
  fi

  # The steering held now: L, R or nothing (S, straight on).
  held=S
  hold() {
    [ "$1" = "$held" ] && return
    if [ "$mode" = keys ]; then
      case $held in L) xdotool keyup Left ;; R) xdotool keyup Right ;; esac
      case $1 in L) xdotool keydown Left ;; R) xdotool keydown Right ;; esac
    else
      # The left button on an arrow; the right one keeps the throttle pad held meanwhile.
      [ "$held" = S ] || xdotool mouseup 1
      if [ "$1" != S ]; then
        local pad
        if [ "$1" = L ]; then pad=$at_Left; else pad=$at_Right; fi
        read -r x y <<<"$pad"
        xdotool mousemove --window "$window" "$x" "$y" mousedown 1
      fi
    fi
    held=$1
  }

  if [ "$mode" = keys ]; then
    xdotool keydown Up
  else
    read -r x y <<<"$at_Throttle"
    xdotool mousemove --window "$window" "$x" "$y" mousedown 3
  fi
  last_nos=0
  result=""
  # Steers for the road 15 m ahead: a degree and a half off the heading is worth a correction. Only the
  # latest report counts (a busy machine may leave a few unread), and it is read with shell arithmetic
  # alone: the driver must keep up with the game.
  while read -r word a b c d; do
    while read -r -t 0 && read -r word2 a2 b2 c2 d2; do
      [ "$word2" = car ] && [ "$word" = car ] && { a=$a2 b=$b2 c=$c2 d=$d2; continue; }
      word=$word2 a=$a2 b=$b2 c=$c2 d=$d2
      [ "$word" = finish ] && break
    done
    case $word in
      car)
        if [ "${c:0:1}" = "-" ]; then side=L; else side=R; fi
        off=${c#-}
        off=$((10#${off/./}))  # tenths of a degree
        if [ "$off" -gt 15 ]; then
          hold "$side"
        elif [ "$off" -lt 5 ]; then
          hold S
        fi
        # NOS on a straight once the car is up to speed, now and then.
        if [ "$SECONDS" -ge $((last_nos + 2)) ] && [ "$held" = S ] && [ "$off" -lt 20 ] && [ "${d:-0}" -gt 60 ]; then
          if [ "$mode" = keys ]; then
            xdotool key space
          else
            read -r x y <<<"$at_Nos"
            xdotool mousemove --window "$window" "$x" "$y" click 1
          fi
          last_nos=$SECONDS
        fi
        ;;
      finish)
        result="$a $b"
        break
        ;;
    esac
  done < <(timeout 300 tail -n +1 -F "$tmp/out" 2>/dev/null)
  if [ "$mode" = keys ]; then xdotool keyup Up keyup Left keyup Right; else xdotool mouseup 1 mouseup 3; fi 2>/dev/null
  [ -n "$result" ] || fail "the race did not end in time"
  kill "$racer_pid" 2>/dev/null
  wait "$racer_pid" 2>/dev/null
}

# The opponents are fitted so that a good driver wins level 1 about four races in five; the driver
# here is a good one, so it gets three races (the player's retries) to win one.
for attempt in 1 2 3; do
  race
  echo "race $attempt ($mode): $result"
  if [ "$result" = "1 complete" ]; then
    echo "level 1 won in the window by $mode"
    exit 0
  fi
done
fail "three races, none won"
