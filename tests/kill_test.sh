#!/usr/bin/env bash
# Kills a game N times (default 20) at random moments while it races and commits a change every frame,
# all on one save file. After each kill: a copy of the save passes SQLite's integrity check and holds the
# last value the game acknowledged as committed (or the one after it, committed but not yet acknowledged),
# and the next game opens the save without keeping it aside.
# usage: tests/kill_test.sh [N] [RACER]      KILL_MAX_MS: latest kill after start (default 700)
set -euo pipefail
n=${1:-20}
racer=${2:-"$(dirname "$0")/../build/default/racer"}
max_ms=${KILL_MAX_MS:-700}
command -v sqlite3 >/dev/null || { echo "kill_test: needs the sqlite3 program (tools/setup.sh)" >&2; exit 2; }
[ -x "$racer" ] || { echo "kill_test: no racer at $racer (build it first)" >&2; exit 2; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
save=$dir/save.db

# Each step writes two keys as stored data (each write is its own commit, Note first), runs one frame
# (which commits whatever the game changed) and then prints Counter: a printed value is a committed one.
steps=200000
{
  echo "launch GamePlay"
  echo "drive auto"
  seq 1 "$steps" | awk '{ printf "pref set Note str \"frame %d\"\npref set Counter int %d\nframes 1\nprint pref Counter\n", $1, $1 }'
} >"$dir/session.scn"

fail() {
  echo "kill_test: round $1: $2" >&2
  exit 1
}

before_first_ack=0
prev=0 # what the save held before this round
for ((round = 1; round <= n; round++)); do
  out=$dir/out.txt log=$dir/log.txt
  # racer flushes each printed value, so every acknowledgement is out before the next step runs.
  "$racer" run --quiet --seed "$round" --save "$save" --log "$log" "$dir/session.scn" >"$out" 2>&1 &
  pid=$!
  # Every other kill lands in the first 60 ms: while the save is opened or created.
  sleep "$(printf '0.%03d' $((RANDOM % (round % 2 ? 60 : max_ms))))"
  kill -KILL "$pid" 2>/dev/null || fail "$round" "the session ended before it was killed: $(tail -3 "$out")"
  wait "$pid" 2>/dev/null || true

  ack=$(grep -o '^pref Counter = [0-9]*' "$out" | tail -1 | awk '{ print $4 }') || true
  [ -n "$ack" ] || { ack=0; before_first_ack=$((before_first_ack + 1)); }
  if grep -q 'save file' "$log" || compgen -G "$save.corrupt-*" >/dev/null; then
    fail "$round" "the game did not open the save cleanly: $(grep 'save file' "$log" | head -1)"
  fi
  [ -e "$save" ] || continue # killed before the save was created

  # Check a copy, so the next round opens the save exactly as the kill left it.
  rm -f "$dir"/copy.db*
  cp "$save" "$dir/copy.db"
  [ ! -e "$save-wal" ] || cp "$save-wal" "$dir/copy.db-wal"
  verdict=$(sqlite3 "$dir/copy.db" 'PRAGMA integrity_check' 2>&1) || true
  [ "$verdict" = ok ] || fail "$round" "integrity check: $verdict"
  saved=0 note=
  # Killed while the save was being created, it may hold no table yet.
  if [ "$(sqlite3 "$dir/copy.db" "SELECT count(*) FROM sqlite_master WHERE name = 'prefs'")" = 1 ]; then
    saved=$(sqlite3 "$dir/copy.db" "SELECT ival FROM prefs WHERE key = 'Counter'")
    saved=${saved:-0}
    note=$(sqlite3 "$dir/copy.db" "SELECT sval FROM prefs WHERE key = 'Note'")
  fi
  if [ "$ack" -eq 0 ]; then
    [ "$saved" -eq "$prev" ] || [ "$saved" -eq 1 ] || fail "$round" "nothing acknowledged, yet the save holds $saved (it held $prev)"
  elif [ "$saved" -lt "$ack" ] || [ "$saved" -gt $((ack + 1)) ]; then
    fail "$round" "acknowledged Counter = $ack but the save holds $saved"
  fi
  # Commits land in order: Note is never behind Counter, and at most one commit ahead of it.
  # (Before this round's first Counter, Note may already be this round's first.)
  [ "$saved" -eq 0 ] || [ "$note" = "frame $saved" ] || [ "$note" = "frame $((saved + 1))" ] ||
    { [ "$ack" -eq 0 ] && [ "$note" = "frame 1" ]; } ||
    fail "$round" "Counter = $saved but Note = \"$note\": commits out of order"
  prev=$saved
done
echo "kill_test: $n kills, no committed change lost, every save intact ($before_first_ack killed before their first commit)"
