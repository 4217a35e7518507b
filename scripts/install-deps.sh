#!/usr/bin/env bash
# Installs the Debian packages Quillmere needs to build, run and test.
# As root it installs them; otherwise it prints the apt-get line to run.
#   scripts/install-deps.sh clang  also clang, for the ci-clang preset
#   scripts/install-deps.sh fuzz   also clang and libFuzzer, for the fuzz preset only
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libchipmunk-dev rapidjson-dev libpugixml-dev libcli11-dev
  libgtest-dev libbenchmark-dev
  libpng-dev libjpeg-dev libvorbis-dev libfreetype-dev fonts-quicksand
  default-jdk-headless xdg-utils xvfb xauth clang-format-14 git
)
case "${1:-}" in
  clang) packages+=(clang) ;;
  asan-clang) packages+=(clang libclang-rt-14-dev) ;;
  fuzz) packages+=(clang libclang-rt-14-dev) ;;
esac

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
