#!/usr/bin/env python3
"""Races every track with the autopilot and prints the finishing times, the source of the Time kind's
countdowns in content/tracks.json (time_limit = measured time + a few seconds)."""
import json
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
RACER = ROOT / "build" / "default" / "racer"


def race(level, kind="Race", skill="0.9"):
    script = f"""const raceType {kind}
const currentLevel {level}
const TotalAi_Cars 4
launch GamePlay
drive auto {skill}
until GameManager.isGameOver = true within 5m
print GameManager._t
print GameManager.playerRank
"""
    with tempfile.NamedTemporaryFile("w", suffix=".scn", delete=False) as f:
        f.write(script)
    out = subprocess.run([RACER, "run", "--quiet", "--seed", "1", "--save", ":memory:", f.name],
                         capture_output=True, text=True).stdout
    t = re.search(r"_t = ([\d.]+)", out)
    rank = re.search(r"playerRank = (\d+)", out)
    return (float(t.group(1)) if t else None, int(rank.group(1)) if rank else None)


SPARE = 4.0  # seconds a good driver (the autopilot at 0.9) has left on the Time kind's countdown


def main():
    write = "--write" in sys.argv
    times = {}
    for level in range(10):
        t, rank = race(level)
        times[level] = t
        print(f"level {level}: {t} s, place {rank}")
    if write:
        path = ROOT / "content" / "tracks.json"
        data = json.loads(path.read_text())
        for level, t in times.items():
            data["tracks"][level]["time_limit"] = round(t + SPARE)
        path.write_text(json.dumps(data, indent=1) + "\n")


if __name__ == "__main__":
    main()
