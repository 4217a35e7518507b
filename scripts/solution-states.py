#!/usr/bin/env python3
"""The recorded state lines of the level solutions.

  scripts/solution-states.py record PROGRAM   replays every solution through PROGRAM
                                              (the built quillmere) and writes its .states
  scripts/solution-states.py compare REV      checks that every .states differs from the
                                              one at git revision REV only by the screen
                                              and host-call ids below

`record` is for a change of what a state line says, not of play: the replays
themselves (.txt and .args) stay as they are. `compare` shows that such a
change altered nothing else.
"""
import json
import os
import shlex
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVELS = os.path.join(ROOT, "assets", "levelData")
SOLUTIONS = os.path.join(LEVELS, "solutions")

# What the state lines named by C++ class and method before the screens and
# host calls had ids of their own.
SCREEN_IDS = {
    "Loading": "loading", "MainPage": "title", "PlanetPage": "planetMap", "LevelPage": "levelPage",
    "GameOverPage": "intro", "ScrollLevel": "level", "RotateLevel": "level", "WinLoose": "result",
}
HOST_IDS = {"loadIntestial": "loadInterstitialAd", "showIntestial": "showInterstitialAd"}


def name(level):
    return f"level{level:03d}"


def record_one(program, level, work):
    base = os.path.join(SOLUTIONS, name(level))
    with open(base + ".args") as f:
        options = shlex.split(f.readline())
    out = subprocess.run(
        [program, "--headless", *options, "--level-file", os.path.join(LEVELS, f"levelData{level}.json"),
         "--data-dir", os.path.join(work, str(level)), "--script", base + ".txt"],
        capture_output=True, text=True, timeout=120, check=True).stdout
    lines = [l for l in out.splitlines() if l.startswith("{") and l.endswith("}")]
    last = json.loads(lines[-1])
    if last.get("scene") != "result" or last.get("result") != "won":
        raise SystemExit(f"level {level}: the replay does not end won: {lines[-1][:120]}")
    with open(base + ".states", "w") as f:
        f.write("".join(l + "\n" for l in lines))


def record(program):
    with tempfile.TemporaryDirectory() as work, ThreadPoolExecutor(os.cpu_count()) as pool:
        list(pool.map(lambda level: record_one(program, level, work), range(1, 361)))
    print("recorded 360 solutions")


def mapped(old):
    if old.get("scene") in SCREEN_IDS:
        old["scene"] = SCREEN_IDS[old["scene"]]
    old["host"] = [HOST_IDS.get(call, call) for call in old.get("host", [])]
    return old


def compare(rev):
    differing = []
    for level in range(1, 361):
        path = f"assets/levelData/solutions/{name(level)}.states"
        old = subprocess.run(["git", "-C", ROOT, "show", f"{rev}:{path}"], capture_output=True, text=True,
                             check=True).stdout.splitlines()
        with open(os.path.join(ROOT, path)) as f:
            new = f.read().splitlines()
        # Parsed, so that the comparison is of every field; the key order is
        # compared too, as the lines are.
        if [list(mapped(json.loads(l)).items()) for l in old] != [list(json.loads(l).items()) for l in new]:
            differing.append(level)
    if differing:
        raise SystemExit(f"{len(differing)} solutions differ by more than the ids: {differing[:20]}")
    print("all 360 solutions: the state lines differ only by the screen and host-call ids")


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "record":
        record(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == "compare":
        compare(sys.argv[2])
    else:
        raise SystemExit(__doc__)
