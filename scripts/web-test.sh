#!/usr/bin/env bash
# The browser tests: builds the page (scripts/web.sh build) and, beside the
# asset tool, the native game the page's pictures are compared with, then
# plays the page in Debian's headless chromium (tests/web/run.py).
#   scripts/web-test.sh [-k PART_OF_A_TEST_NAME]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-deps.sh --with-browser
scripts/web.sh build
cmake --build build/web-assets --target quillmere
# Debian's python, which has Debian's python3-websocket and python3-pil.
QUILLMERE_NATIVE="$PWD/build/web-assets/quillmere" /usr/bin/python3 tests/web/run.py build/web "$@"
