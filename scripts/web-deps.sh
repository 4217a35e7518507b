#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_image, SDL2_mixer,
# Chipmunk2D, pugixml) for WebAssembly from Debian's own source packages, into
# build/web-deps/prefix. Installs Debian's emscripten and nodejs first (as root)
# and adds a deb-src entry for Debian's archive when apt has none.
#   scripts/web-deps.sh           fetch and build whatever is missing
#   scripts/web-deps.sh LIB...    only those (SDL2 SDL2_image SDL2_mixer chipmunk pugixml headers)
#   scripts/web-deps.sh --check   exit 0 when every library is built, 1 otherwise
#   scripts/web-deps.sh --with-browser [LIB...]   also the browser tests' packages
#                                 (Debian's chromium, python3-websocket, python3-pil)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cache="$root/build/web-deps"
prefix="$cache/prefix"
src="$cache/src"
# Debian's emscripten optimiser needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs

libs=(SDL2 SDL2_image SDL2_mixer chipmunk pugixml headers)
stamp() { echo "$cache/stamps/$1"; }
# Every byte of the wasm is downloaded before the title: built for size and for
# link-time optimisation with the game, with nothing the game never calls (of SDL2_image, PNG and JPEG only; SDL's own
# character conversions rather than libc's iconv and its tables of Asian
# encodings).
opt="-Oz -DNDEBUG -flto"
declare -A source=([SDL2]=libsdl2 [SDL2_image]=libsdl2-image [SDL2_mixer]=libsdl2-mixer [chipmunk]=chipmunk
  [pugixml]=pugixml)
declare -A options=(
  [SDL2]="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_SYSTEM_ICONV=OFF"
  [SDL2_image]="-DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF
    -DSDL2IMAGE_XV=OFF"
  [SDL2_mixer]="-DSDL2MIXER_VORBIS=STB -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF"
  [chipmunk]="-DBUILD_DEMOS=OFF -DBUILD_SHARED=OFF -DBUILD_STATIC=ON -DINSTALL_STATIC=ON"
  [pugixml]="-DPUGIXML_BUILD_TESTS=OFF"
  [headers]=""
)
# SDL without its software renderer, RLE surfaces and YUV textures: the page
# draws with WebGL only.
declare -A defines=([SDL2]="-DSDL_VIDEO_RENDER_SW=0 -DSDL_HAVE_RLE=0 -DSDL_HAVE_YUV=0")
# A stamp holds the recipe its library was built with: one built otherwise is built again.
recipe() { echo "$opt" ${options[$1]} ${defines[$1]:-}; }
is_built() { [ "$(cat "$(stamp "$1")" 2>/dev/null)" = "$(recipe "$1")" ]; }

built_all() {
  for l in "${libs[@]}"; do is_built "$l" || return 1; done
}
if [ "${1:-}" = "--check" ]; then
  built_all && exit 0 || exit 1
fi
need=(emscripten nodejs dpkg-dev rapidjson-dev libcli11-dev cmake ninja-build)
if [ "${1:-}" = "--with-browser" ]; then
  need+=(chromium python3-websocket python3-pil)
  shift
fi
wanted=("$@")
[ ${#wanted[@]} -gt 0 ] || wanted=("${libs[@]}")
wants() {
  local w
  for w in "${wanted[@]}"; do [ "$w" = "$1" ] && return 0; done
  return 1
}

missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

have_deb_src() {
  grep -rhs -E '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/ |
    grep -q . || return 1
}
if [ ${#missing[@]} -gt 0 ] || ! have_deb_src; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "web-deps.sh: run as root once (installs ${missing[*]:-nothing}, adds a deb-src entry)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  if ! have_deb_src; then
    # Same archive and suites as the binary entry, sources only, in a file of its own.
    cat >/etc/apt/sources.list.d/quillmere-src.sources <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  fi
  apt-get update -q
  [ ${#missing[@]} -eq 0 ] || apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
built_all && exit 0

mkdir -p "$src" "$prefix" "$cache/stamps"
# Without it emscripten puts its own SDL 1.3 headers ahead of ours.
no_sdl1=-sUSE_SDL=0
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# Fetches a Debian source package once and prints its unpacked folder (the
# version after the name: "libsdl2-*" alone would match libsdl2-image too).
fetch() {
  local pkg=$1
  local dir
  dir=$(find "$src" -mindepth 1 -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
  if [ -z "$dir" ]; then
    (cd "$src" && apt-get source -q --download-only "$pkg" >&2 &&
      dpkg-source --no-check -x "$(ls -t "$pkg"_*.dsc | head -n1)" >&2)
    dir=$(find "$src" -mindepth 1 -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
  fi
  echo "$dir"
}

# Configures, builds and installs one CMake project into the prefix.
build() {
  local name=$1 dir=$2
  shift 2
  is_built "$name" && return 0
  wants "$name" || return 0
  echo "web-deps: building $name from $dir" >&2
  rm -rf "$cache/build/$name"
  emcmake cmake -S "$dir" -B "$cache/build/$name" -G Ninja \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_C_FLAGS_MINSIZEREL="$opt" -DCMAKE_CXX_FLAGS_MINSIZEREL="$opt" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$no_sdl1 ${defines[$name]:-}" -DCMAKE_CXX_FLAGS="$no_sdl1" "$@" >&2
  cmake --build "$cache/build/$name" -j"$jobs" >&2
  cmake --install "$cache/build/$name" >&2
  recipe "$name" >"$(stamp "$name")"
}

for lib in SDL2 SDL2_image SDL2_mixer chipmunk pugixml; do
  # shellcheck disable=SC2086 # a recipe is words of options
  if wants "$lib"; then build "$lib" "$(fetch "${source[$lib]}")" ${options[$lib]}; fi
done
# RapidJSON and CLI11 are headers only: Debian's own, copied so the browser
# build never looks into the host's include folder.
if wants headers && ! is_built headers; then
  mkdir -p "$prefix/include"
  cp -r /usr/include/rapidjson /usr/include/CLI "$prefix/include/"
  recipe headers >"$(stamp headers)"
fi
built_all && echo "web-deps: all libraries are in $prefix" >&2
exit 0
