#!/usr/bin/env bash
# Draws docs/way-through.png: the way through the game as a new player meets
# it, from the headless game on a fresh data folder. Title, options, How to
# play, about, the planet map, the level page, level 1's intro, its hint card,
# the level with the aim line, the pause menu, the out-of-bubbles panel and
# the result page of a win.
#   scripts/contact-sheet.sh [BUILD_DIR] [OUT_PNG]   (default build/dev, docs/way-through.png)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
out=${2:-docs/way-through.png}
game=$build/quillmere
[ -x "$game" ] || { echo "no $game; build it first (cmake --build --preset dev)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
size=360x640

# Touches are in the game's design units (768 wide, 1365 high at 9:16),
# whatever the size of the pictures.
"$game" --headless --data-dir "$work/new-player" --seed 7 --size $size --script <(cat <<SCRIPT
seconds 2
screenshot $work/01.png
state
tap 182 505
seconds 1
screenshot $work/02.png
state
tap 384 637
seconds 1
screenshot $work/03.png
state
key back
seconds 1
key back
seconds 1
tap 583 505
seconds 1
screenshot $work/04.png
state
key back
seconds 1
tap 384 825
seconds 2
screenshot $work/05.png
state
tap 484 306
seconds 2
screenshot $work/06.png
state
tap 127 1130
seconds 2
screenshot $work/07.png
state
tap 381 384
seconds 2
screenshot $work/08.png
state
tap 384 683
seconds 1
down 384 1000
move 250 900
frames 10
screenshot $work/09.png
state
up 250 900
seconds 2
key back
frames 10
screenshot $work/10.png
state
SCRIPT
) >"$work/way.states"

# Level 1 with a single move: the shot misses the target and the level is lost.
python3 - "$work/one-move.json" <<'PY'
import json, sys
level = json.load(open("assets/levelData/levelData1.json"))
level["move"] = 1
json.dump(level, open(sys.argv[1], "w"))
PY
"$game" --headless --data-dir "$work/lost" --seed 2 --size $size --level-file "$work/one-move.json" --script <(cat <<SCRIPT
frames 60
shoot 384 900
frames 195
screenshot $work/11.png
SCRIPT
)

# Level 1 won by its recorded solution.
solution=assets/levelData/solutions/level001
# shellcheck disable=SC2046
"$game" --headless --data-dir "$work/won" --size $size $(head -n 1 $solution.args) \
  --script <(cat $solution.txt; printf 'seconds 2\nscreenshot %s\n' "$work/12.png") >/dev/null

# A tap that missed (the screens moved) shows as a screen out of its place.
scenes=$(grep -o '"scene":"[a-zA-Z]*"' "$work/way.states" | cut -d'"' -f4 | tr '\n' ' ')
expected="title options howToPlay about planetMap levelPage intro level level level "
[ "$scenes" = "$expected" ] || { echo "the way through went astray: $scenes (not $expected)" >&2; exit 1; }
grep -q '"hint":"clearTop"' "$work/way.states" || { echo "level 1 showed no hint card" >&2; exit 1; }

mkdir -p "$(dirname "$out")"
python3 - "$out" "$work" <<'PY'
import sys
sys.path.insert(0, "scripts")
import png_tiles
out, work = sys.argv[1], sys.argv[2]
width, height, rows = png_tiles.tile([f"{work}/{n:02d}.png" for n in range(1, 13)], 4, 12)
png_tiles.write_png(out, width, height, rows)
PY
echo "$out"
