#!/usr/bin/env bash
# The browser build: Quillmere as WebAssembly, a page of static files.
#   scripts/web.sh          build, then serve build/web on http://127.0.0.1:${PORT:-8080}/
#   scripts/web.sh build    only build
# build/web then holds the page alone (index.html, quillmere.html, .js, .wasm,
# .data, packs/), to be put on any web host as static files (served with gzip:
# README.md, "In the browser").
# The libraries come from Debian's source packages (scripts/web-deps.sh); the
# art is drawn by a native build of the asset tool (build/web-assets) and
# packed into the page's data file.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mode=${1:-serve}
case "$mode" in
  build | serve) ;;
  *)
    echo "web.sh: unknown command '$mode' (build, or none to build and serve)" >&2
    exit 2
    ;;
esac
# Debian's emscripten optimiser needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs

scripts/web-deps.sh

# The art, drawn natively: only the asset tool is built there.
cmake -S . -B build/web-assets -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLMERE_BUILD_TESTS=OFF \
  -DQUILLMERE_BUILD_BENCH=OFF -DQUILLMERE_BUILD_EXAMPLES=OFF >/dev/null
cmake --build build/web-assets --target quillmere_assets

prefix="$root/build/web-deps/prefix"
# The build's own files in build/web-cmake; build/web holds the page alone.
# Built for size, optimised at the link with the libraries: every byte of the
# wasm is downloaded before the title.
emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_CXX_FLAGS_MINSIZEREL="-Oz -DNDEBUG -flto" -DCMAKE_C_FLAGS_MINSIZEREL="-Oz -DNDEBUG -flto" \
  -DQUILLMERE_BUILD_TESTS=OFF -DQUILLMERE_BUILD_BENCH=OFF -DQUILLMERE_BUILD_EXAMPLES=OFF \
  -DQUILLMERE_WEB_PREFIX="$prefix" -DQUILLMERE_WEB_RESOURCES="$root/build/web-assets/resources" \
  -DQUILLMERE_WEB_PAGE_DIR="$root/build/web" -DSDL2_DIR="$prefix/lib/cmake/SDL2" >/dev/null
cmake --build build/web-cmake --target quillmere
echo "web.sh: the page is build/web/index.html (with quillmere.js, .wasm, .data)"

[ "$mode" = serve ] || exit 0
port=${PORT:-8080}
# As a real host would serve it: gzip, the wasm's own type, packs cached for good.
exec python3 scripts/web_server.py build/web "$port"
