#!/bin/sh
# Wall time of the asset tool as the build runs it (same arguments, a fresh
# resource folder each run): prints every run and the median.
#
#   bench/assetgen_wall.sh [build-dir] [runs]     (defaults: build/dev, 5)
#
# QUILLMERE_ASSETGEN_THREADS passes through, so
#   QUILLMERE_ASSETGEN_THREADS=1 bench/assetgen_wall.sh
# gives the one-thread figure on the same binary.
set -eu

build=${1:-build/dev}
runs=${2:-5}
tool=$build/tools/assetgen
fonts=$(sed -n 's/^QUILLMERE_FONT_DIR:PATH=//p' "$build/CMakeCache.txt")
[ -x "$tool" ] || { echo "no asset tool at $tool: build first" >&2; exit 2; }
[ -n "$fonts" ] || { echo "no QUILLMERE_FONT_DIR in $build/CMakeCache.txt" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT INT TERM

times=""
i=0
while [ "$i" -lt "$runs" ]; do
    rm -rf "$scratch/out"
    start=$(date +%s.%N)
    "$tool" "$scratch/out" "$fonts"
    end=$(date +%s.%N)
    t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
    echo "run $((i + 1)): $t s"
    times="$times$t
"
    i=$((i + 1))
done
printf '%s' "$times" | sort -n | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "median of %d: %.3f s\n", NR, m }'
