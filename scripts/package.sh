#!/usr/bin/env bash
# Builds Quillmere for playing and packs it as a Debian package:
#   scripts/package.sh   then   sudo apt install ./build/release/quillmere_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh package
cmake --preset release >/dev/null
cmake --build --preset release
(cd build/release && cpack -G DEB)
ls build/release/quillmere_*.deb
