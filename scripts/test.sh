#!/usr/bin/env bash
# Builds Quillmere and runs the whole test suite.
#   scripts/test.sh         tests (warnings become errors when CI=true)
#   scripts/test.sh asan    tests under AddressSanitizer and UndefinedBehaviorSanitizer
#   scripts/test.sh clang   tests built with clang, warnings as errors
#   scripts/test.sh asan-clang   the sanitizer run built with clang
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh "${1:-}"

preset=dev
[ "${CI:-}" = "true" ] && preset=ci
[ "${1:-}" = "asan" ] && preset=asan
[ "${1:-}" = "clang" ] && preset=ci-clang
[ "${1:-}" = "asan-clang" ] && preset=asan-clang
cmake --workflow --preset "$preset"
