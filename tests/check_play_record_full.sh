#!/usr/bin/env bash
# `racer play --record` on a full disk is an error naming the file, exit 2, not an empty recording and
# exit 0. /dev/full fails every write with ENOSPC.
# usage: check_play_record_full.sh RACER
set -u
racer=$1
out=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "$racer" play --save :memory: --seed 1 \
  --record /dev/full 2>&1)
rc=$?
if [ "$rc" -ne 2 ] || ! grep -qF 'racer: cannot write "/dev/full": No space left on device' <<<"$out"; then
  echo "FAILED: exit $rc; expected 2 and the error naming /dev/full:"
  echo "$out" | tail -5
  exit 1
fi
echo "a recording on a full disk: exit 2, the error names the file"
