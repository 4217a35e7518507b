#!/usr/bin/env bash
# Installs the Debian packages Quillmere needs. As root it installs them;
# otherwise it prints the apt-get line to run.
#   scripts/install-deps.sh play         only what building and playing the game needs
#   scripts/install-deps.sh package      that, and dpkg-dev for cpack -G DEB
#   scripts/install-deps.sh              everything the test suite needs as well
#   scripts/install-deps.sh clang        also clang, for the ci-clang preset
#   scripts/install-deps.sh asan-clang   also clang and its sanitizer runtime
#   scripts/install-deps.sh fuzz         also clang and libFuzzer, for the fuzz preset only
#   scripts/install-deps.sh bench        also what the benchmarks run by hand use (Frozen Bubble beside the
#                                        game, xdotool, ImageMagick's compare, perf)
#   scripts/install-deps.sh --list SET   prints the set's packages, one a line, and installs nothing
set -euo pipefail

list_only=false
if [ "${1:-}" = "--list" ]; then
  list_only=true
  shift
fi

# Building the game (its asset tool draws the art with FreeType, libpng,
# libjpeg and libvorbis from the Quicksand fonts) and playing it (xdg-open
# shows the privacy page).
play=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libchipmunk-dev rapidjson-dev libpugixml-dev libcli11-dev
  libpng-dev libjpeg-dev libvorbis-dev libfreetype-dev fonts-quicksand
  xdg-utils
)
# The tests, benchmarks and their tools: the JDK only for the host bridge's
# Java tests; the validators and dpkg for the package tests.
tests=(
  libgtest-dev libbenchmark-dev
  default-jdk-headless xvfb xauth x11-utils clang-format-14 clang-tidy-14 git
  desktop-file-utils appstream groff-base dpkg-dev fakeroot lintian
)

case "${1:-}" in
  play) packages=("${play[@]}") ;;
  package) packages=("${play[@]}" dpkg-dev) ;;
  "") packages=("${play[@]}" "${tests[@]}") ;;
  clang) packages=("${play[@]}" "${tests[@]}" clang) ;;
  asan) packages=("${play[@]}" "${tests[@]}") ;;
  asan-clang | fuzz) packages=("${play[@]}" "${tests[@]}" clang libclang-rt-14-dev) ;;
  bench) packages=("${play[@]}" "${tests[@]}" frozen-bubble xdotool imagemagick linux-perf) ;;
  *)
    echo "install-deps.sh: unknown set '$1' (play, package, clang, asan, asan-clang, fuzz, bench, or none)" >&2
    exit 2
    ;;
esac
if $list_only; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Quillmere needs these Debian packages; install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
