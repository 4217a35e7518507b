#!/usr/bin/env bash
# Screenshots of a level in a window, each beside the same frame drawn whole:
# every pair must be identical, idle and in play. Run by hand (needs Xvfb,
# xdotool and ImageMagick's compare: scripts/install-deps.sh bench):
#     bench/damage_shots.sh [build/dev/quillmere] [level]
set -euo pipefail

QUILLMERE=$(readlink -f "${1:-build/dev/quillmere}")
LEVEL=${2:-30}
if [ -z "${DAMAGE_SHOTS_INNER:-}" ]; then
    exec env DAMAGE_SHOTS_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$QUILLMERE" "$LEVEL"
fi
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
cd "$work"
# F12 saves to the pictures folder: this one.
XDG_CONFIG_HOME="$work/config" XDG_PICTURES_DIR="$work" QUILLMERE_CHECK_SHOTS=1 QUILLMERE_FRAME_REPORT=${REPORT:-0} \
    "$QUILLMERE" --data-dir "$work/data" --level "$LEVEL" >"$work/log" 2>&1 &
game=$!
w=""
for _ in $(seq 100); do
    w=$(xdotool search --onlyvisible --pid "$game" 2>/dev/null | head -1 || true)
    [ -n "$w" ] && break
    sleep 0.1
done
[ -n "$w" ] || { echo "damage_shots: no window" >&2; exit 1; }
xdotool windowfocus "$w"
sleep 5
for _ in $(seq 10); do xdotool key --window "$w" F12; sleep 0.1; done  # idle
for _ in 1 2 3; do                                                      # aiming and shooting
    xdotool mousemove --window "$w" 260 600 mousedown 1
    for x in 120 200 300 400 340; do
        xdotool mousemove --window "$w" "$x" 560 key --window "$w" F12
        sleep 0.1
    done
    xdotool mouseup 1
    for _ in 1 2 3 4 5 6; do xdotool key --window "$w" F12; sleep 0.12; done
done
sleep 1
kill "$game"
wait "$game" 2>/dev/null || true
pairs=0 same=0
for shot in "$work"/quillmere-*[0-9].png; do
    whole=${shot%.png}-whole.png
    [ -f "$whole" ] || continue
    pairs=$((pairs + 1))
    differing=$(compare -metric AE "$shot" "$whole" null: 2>&1 || true)
    if [ "$differing" = 0 ]; then same=$((same + 1)); else echo "$(basename "$shot"): $differing pixels differ"; fi
done
echo "level $LEVEL: $pairs screenshots, $same identical to the frame drawn whole"
[ "$pairs" -gt 0 ] && [ "$same" = "$pairs" ]
