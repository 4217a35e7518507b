#!/usr/bin/env bash
# Builds Quillmere and runs the whole test suite.
#   scripts/test.sh         tests (warnings become errors when CI=true)
#   scripts/test.sh asan    tests under AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

preset=dev
[ "${CI:-}" = "true" ] && preset=ci
[ "${1:-}" = "asan" ] && preset=asan
cmake --workflow --preset "$preset"
