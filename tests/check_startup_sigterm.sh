#!/usr/bin/env bash
# SIGTERM during start-up ends `racer play` at once as a normal exit, with nothing written. Start-up is
# held by a content file that is a FIFO nobody writes (as a slow disk or a huge file would hold it).
# usage: check_startup_sigterm.sh RACER CONTENT
set -u
racer=$1
content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$content" "$work/content"
rm "$work/content/tracks.json"
mkfifo "$work/content/tracks.json"

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$racer" play --content "$work/content" --save "$work/save.db" \
  --record "$work/session.scn" >"$work/out" 2>&1 &
pid=$!
sleep 0.5
kill -0 "$pid" 2>/dev/null || { echo "FAILED: racer play did not wait on the content: $(cat "$work/out")"; exit 1; }
start=$(date +%s%N)
kill -TERM "$pid"
for _ in $(seq 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"
  echo "FAILED: racer play was still starting 2 s after SIGTERM"
  exit 1
fi
wait "$pid"
rc=$?
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
status=0
[ "$rc" -eq 0 ] || { echo "FAILED: exit $rc after SIGTERM, not 0"; status=1; }
[ "$elapsed_ms" -lt 2000 ] || { echo "FAILED: it took $elapsed_ms ms to stop"; status=1; }
[ -e "$work/save.db" ] && { echo "FAILED: a save was written"; status=1; }
[ -e "$work/session.scn" ] && { echo "FAILED: a recording was written"; status=1; }
[ "$status" -eq 0 ] && echo "stopped during start-up in $elapsed_ms ms, exit 0, nothing written"
exit $status
