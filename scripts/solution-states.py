#!/usr/bin/env python3
"""The recorded state lines of the level solutions.

  scripts/solution-states.py record PROGRAM   replays every solution through PROGRAM
                                              (the built quillmere) and writes its .states
  scripts/solution-states.py compare REV      checks that every .states differs from the
                                              one at git revision REV only by one map of
                                              screen and host-call ids, and prints the map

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


def learn(ids, old, new):
    """Adds old -> new to the map; False when old already stands for another id."""
    return ids.setdefault(old, new) == new


def same_but_ids(old_line, new_line, screens, hosts):
    old, new = json.loads(old_line), json.loads(new_line)
    # Every field but the ids equal, in the same order.
    if list(old) != list(new):
        return False
    for key in old:
        if key == "scene":
            if not learn(screens, old[key], new[key]):
                return False
        elif key == "host":
            if len(old[key]) != len(new[key]):
                return False
            if not all(learn(hosts, o, n) for o, n in zip(old[key], new[key])):
                return False
        elif old[key] != new[key]:
            return False
    return True


def compare(rev):
    # The maps are learnt from the lines themselves: each old name must stand
    # for one new id throughout all 360 files.
    screens, hosts, differing = {}, {}, []
    for level in range(1, 361):
        path = f"assets/levelData/solutions/{name(level)}.states"
        old = subprocess.run(["git", "-C", ROOT, "show", f"{rev}:{path}"], capture_output=True, text=True,
                             check=True).stdout.splitlines()
        with open(os.path.join(ROOT, path)) as f:
            new = f.read().splitlines()
        if len(old) != len(new) or not all(same_but_ids(o, n, screens, hosts) for o, n in zip(old, new)):
            differing.append(level)
    if differing:
        raise SystemExit(f"{len(differing)} solutions differ by more than one id map: {differing[:20]}")
    print("all 360 solutions: the state lines differ only by one map of ids")
    for what, ids in (("screens", screens), ("host calls", hosts)):
        print(f"  {what}: " + ", ".join(f"{o} -> {n}" for o, n in sorted(ids.items())))


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "record":
        record(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == "compare":
        compare(sys.argv[2])
    else:
        raise SystemExit(__doc__)
