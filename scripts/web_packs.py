#!/usr/bin/env python3
"""Splits the drawn resources into the browser page's downloads.

    scripts/web_packs.py PLAN RESOURCES OUT

PLAN is app/web/pack_plan.json. OUT/first/ gets the files the title needs,
which the page's data file preloads, and packs.json, the list of the packs
still to come (and "aliases": [name, same file's kept name]); OUT/packs/ gets each pack: its files one after the other, named
by the pack and its content's hash, so a host or a service worker may cache
it for good.
"""
import hashlib
import json
import os
import shutil
import sys


def level_files(first, last):
    return [f"levelData/levelData{n}.json" for n in range(first, last + 1)]


def all_files(root):
    found = []
    for folder, _, names in os.walk(root):
        for name in names:
            found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return sorted(found)


def left_out(name, patterns):
    return any(name == p or (p.endswith("/") and name.startswith(p)) for p in patterns)


def split(plan, files):
    """The first download's files and each pack's, in the plan's order."""
    present = set(files)
    first = list(plan["first"])
    taken = set(first)
    packs = []
    for entry in plan["packs"]:
        named = list(entry.get("files", []))
        if "levels" in entry:
            named += level_files(*entry["levels"])
        packs.append((entry["name"], named, entry.get("rest", False)))
        taken.update(named)
    missing = sorted(n for n in taken if n not in present)
    if missing:
        sys.exit(f"web_packs: the plan names files the art has not: {', '.join(missing)}")
    rest = [n for n in files if n not in taken and not left_out(n, plan["leftOut"])]
    return first, [(name, named + rest if takes_rest else named) for name, named, takes_rest in packs]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    plan_path, root, out = sys.argv[1:]
    with open(plan_path) as f:
        plan = json.load(f)
    first, packs = split(plan, all_files(root))
    shutil.rmtree(out, ignore_errors=True)
    # A file the first download holds twice (the loading screen's and the
    # title's background) is downloaded once; the game links the other name.
    kept = {}
    aliases = []
    for name in first:
        with open(os.path.join(root, name), "rb") as f:
            digest = hashlib.sha256(f.read()).hexdigest()
        if digest in kept:
            aliases.append([name, kept[digest]])
            continue
        kept[digest] = name
        os.makedirs(os.path.dirname(os.path.join(out, "first", name)), exist_ok=True)
        shutil.copyfile(os.path.join(root, name), os.path.join(out, "first", name))
    os.makedirs(os.path.join(out, "packs"))
    listed = []
    for name, files in packs:
        body = bytearray()
        sizes = []
        for file in files:
            with open(os.path.join(root, file), "rb") as f:
                data = f.read()
            body += data
            sizes.append([file, len(data)])
        address = f"packs/{name}-{hashlib.sha256(body).hexdigest()[:12]}.pack"
        with open(os.path.join(out, address), "wb") as f:
            f.write(body)
        listed.append({"name": name, "address": address, "bytes": len(body), "files": sizes})
    with open(os.path.join(out, "first", "packs.json"), "w") as f:
        json.dump({"aliases": aliases, "packs": listed}, f, separators=(",", ":"))


if __name__ == "__main__":
    main()
