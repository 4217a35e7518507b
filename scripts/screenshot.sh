#!/usr/bin/env bash
# Draws the README's screenshot (docs/screenshot.png) with the headless game:
# level 8 on a fixed seed, the cannon aimed up to the left, its aim line showing.
#   scripts/screenshot.sh [BUILD_DIR] [OUT_PNG]   (default build/dev, docs/screenshot.png)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
out=${2:-docs/screenshot.png}
[ -x "$build/quillmere" ] || { echo "no $build/quillmere; build it first (cmake --build --preset dev)" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$(dirname "$out")"
# Let the level scroll in and settle, then hold a touch where the shot would bank off the left wall.
"$build/quillmere" --headless --data-dir "$data" --seed 7 --level 8 --size 540x960 --script <(cat <<SCRIPT
frames 150
settle
down 384 1000
move 140 860
frames 10
screenshot $out
SCRIPT
)
echo "$out"
