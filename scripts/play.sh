#!/usr/bin/env bash
# Builds Quillmere and starts it in a window. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh play
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/quillmere "$@"
