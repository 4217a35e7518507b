#!/usr/bin/env sh
# Makes the screenshots the AppStream metainfo names, from the headless game:
#   packaging/make-screenshots.sh PROGRAM OUTPUT-FOLDER
# writes title.png (the title page) and level.png (level 7 with a shot being
# aimed). The same program and art always give the same pictures. They are
# installed in share/games/quillmere/screenshots/ and belong on the project
# page under /screenshots/, where the metainfo points.
set -eu
program=$1
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# The title page, once loading has faded into it.
printf 'seconds 3\nscreenshot %s\n' "$work/title.png" >"$work/title.txt"
"$program" --headless --seed 7 --data-dir "$work/data" --script "$work/title.txt" >/dev/null

# A level with a few shots played and the next one aimed, the line showing.
cat >"$work/level.txt" <<STEPS
seconds 2
shoot 300 500
shoot 470 480
down 260 640
move 230 560
frames 10
screenshot $work/level.png
STEPS
"$program" --headless --seed 7 --level 7 --cannon 1,3,2,4,1 --data-dir "$work/data" --script "$work/level.txt" >/dev/null

mv "$work/title.png" "$work/level.png" "$out/"
