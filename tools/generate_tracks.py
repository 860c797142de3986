#!/usr/bin/env python3
"""Writes content/tracks.json: ten tracks laid out along gently curving routes.

The layout is deterministic; edit the table below and run this again to change a track. Lengths grow
with the level; tracks 6 and 7 (the ChampionLeague pair) are short and twisty, because that kind races
a 20-second countdown that only its checkpoints extend."""
import json
import math
import pathlib

SEGMENT = 46.0  # metres between waypoints
#        waypoints, turn amplitude (deg per waypoint), period (waypoints), phase, checkpoints, NOS pickups,
#        road width (metres, edge to edge; the gates are 26 m wide)
TRACKS = [
    (40, 7.0, 14, 0.0, 4, 3, 15.0),
    (46, 8.0, 12, 1.0, 5, 3, 15.0),
    (52, 9.0, 16, 2.0, 6, 3, 14.0),
    (58, 10.0, 14, 0.5, 4, 4, 14.0),
    (64, 11.0, 12, 1.5, 5, 4, 14.0),
    (70, 12.0, 16, 2.5, 6, 4, 14.0),
    (34, 16.0, 9, 0.3, 5, 3, 13.0),
    (34, 17.0, 10, 1.2, 5, 3, 13.0),
    (88, 14.0, 14, 0.8, 6, 5, 13.0),
    (96, 15.0, 12, 1.8, 6, 5, 13.0),
]


def route(n, amplitude, period, phase):
    x, z, heading = 0.0, 0.0, 0.0
    points = [(x, z)]
    for k in range(1, n):
        x += SEGMENT * math.sin(math.radians(heading))
        z += SEGMENT * math.cos(math.radians(heading))
        points.append((round(x, 2), round(z, 2)))
        heading += amplitude * math.sin(2 * math.pi * k / period + phase)
    return points


def heading_at(points, i):
    a = points[max(0, i - 1)]
    b = points[min(len(points) - 1, i + 1)]
    return round(math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])), 2)


def track(index, row):
    n, amplitude, period, phase, checkpoints, pickups, road_width = row
    points = route(n, amplitude, period, phase)
    # Two columns behind the start line; the player takes the last slot.
    grid = [{"x": -4.0 if s % 2 == 0 else 4.0, "z": -8.0 * (1 + s // 2), "yaw": 0.0} for s in range(6)]
    finish = len(points) - 1
    gates = [round((j + 1) * finish / (checkpoints + 1)) for j in range(checkpoints)]
    nos = [round((j + 0.5) * finish / pickups) for j in range(pickups)]
    fx, fz = points[finish]
    return {
        "name": f"Track {index}",
        "waypoints": [{"x": x, "z": z} for x, z in points],
        "grid": grid,
        "finish": {"x": fx, "z": fz, "yaw": heading_at(points, finish), "width": 26.0, "depth": 3.0},
        "checkpoints": [
            {"x": points[g][0], "z": points[g][1], "yaw": heading_at(points, g), "width": 26.0, "depth": 3.0} for g in gates
        ],
        "nos": [{"x": points[i][0], "z": points[i][1], "radius": 2.5} for i in nos],
        "time_limit": 0.0,
        "road_width": road_width,
    }


def main():
    out = pathlib.Path(__file__).resolve().parent.parent / "content" / "tracks.json"
    data = json.loads(out.read_text()) if out.exists() else {}
    limits = {t["name"]: t["time_limit"] for t in data.get("tracks", [])}
    tracks = [track(i, row) for i, row in enumerate(TRACKS)]
    for t in tracks:
        t["time_limit"] = limits.get(t["name"], 0.0)  # measured limits survive a re-layout
    out.write_text(json.dumps({"tracks": tracks}, indent=1) + "\n")


if __name__ == "__main__":
    main()
