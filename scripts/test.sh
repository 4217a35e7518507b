#!/usr/bin/env bash
# Builds Quillmere and runs the whole test suite.
#   scripts/test.sh         tests (warnings become errors when CI=true)
#   scripts/test.sh asan    tests under AddressSanitizer and UndefinedBehaviorSanitizer
#   scripts/test.sh clang   tests built with clang, warnings as errors
#   scripts/test.sh asan-clang   the sanitizer run built with clang
#   scripts/test.sh web     only the browser build and its tests in headless chromium
# With no argument the browser tests run beside the native ones.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${1:-}" = "web" ] && exec scripts/web-test.sh
bash scripts/install-deps.sh "${1:-}"

preset=dev
[ "${CI:-}" = "true" ] && preset=ci
[ "${1:-}" = "asan" ] && preset=asan
[ "${1:-}" = "clang" ] && preset=ci-clang
[ "${1:-}" = "asan-clang" ] && preset=asan-clang
if [ -n "${1:-}" ]; then
  cmake --workflow --preset "$preset"
  exit
fi
web_log=$(mktemp)
trap 'rm -f "$web_log"' EXIT
scripts/web-test.sh >"$web_log" 2>&1 &
web=$!
native_status=0
cmake --workflow --preset "$preset" || native_status=$?
web_status=0
wait "$web" || web_status=$?
echo "=== browser tests (scripts/web-test.sh): exit status $web_status"
cat "$web_log"
[ "$native_status" -eq 0 ] && [ "$web_status" -eq 0 ]
