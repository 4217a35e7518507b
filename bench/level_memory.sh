#!/bin/bash
# Memory of the game in a level, in a window, with Frozen Bubble (Debian's
# frozen-bubble, when installed) in a level beside it in the same X server.
# For each: private memory (Private_Clean + Private_Dirty of smaps_rollup),
# the dirty part of it alone, RSS, and the process's own anonymous memory and
# heap (what neither shares nor maps from a file), as medians over the runs.
#
#   bench/level_memory.sh [QUILLMERE] [RUNS] [SECONDS]
#
# QUILLMERE defaults to build/dev/quillmere; each run waits SECONDS (6) in
# level 1 before reading. Without a display it runs itself under xvfb-run.
set -eu
game=$(realpath "${1:-build/dev/quillmere}")
runs=${2:-3}
wait=${3:-6}
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$game" "$runs" "$wait"
fi
peer=/usr/games/frozen-bubble
[ -x "$peer" ] || peer=""

# private_MiB rss_MiB own_MiB dirty_MiB of a process
measure() {
    local private rss own dirty
    read -r private rss dirty < <(awk '/^Rss:/{r=$2} /^Private_(Clean|Dirty):/{p+=$2} /^Private_Dirty:/{d=$2}
        END{printf "%.1f %.1f %.1f\n", p/1024, r/1024, d/1024}' "/proc/$1/smaps_rollup")
    own=$(awk '/^[0-9a-f]+-[0-9a-f]+ /{n=NF; name=(n>=6?$6:"")} /^Private_(Clean|Dirty):/{if(name==""||name=="[heap]") s+=$2}
        END{printf "%.1f", s/1024}' "/proc/$1/smaps")
    echo "$private $rss $own $dirty"
}
median() { sort -n | awk '{v[NR]=$1} END{print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
: >"$home/quillmere.txt"
: >"$home/peer.txt"
for ((i = 0; i < runs; i++)); do
    SDL_AUDIODRIVER=dummy "$game" --level 1 --data-dir "$home/data$i" >/dev/null 2>&1 &
    q=$!
    p=""
    if [ -n "$peer" ]; then
        HOME=$home SDL_AUDIODRIVER=dummy "$peer" --no-fullscreen --level 1 >/dev/null 2>&1 &
        p=$!
    fi
    sleep "$wait"
    measure $q >>"$home/quillmere.txt"
    if [ -n "$p" ]; then
        measure $p >>"$home/peer.txt"
        kill $p 2>/dev/null || true
    fi
    kill $q
    wait 2>/dev/null || true
done

report() {
    [ -s "$2" ] || return 0
    printf '%-14s private %6.1f MiB (dirty %5.1f)   RSS %6.1f MiB   own anon+heap %6.1f MiB   (median of %d)\n' "$1" \
        "$(cut -d' ' -f1 "$2" | median)" "$(cut -d' ' -f4 "$2" | median)" "$(cut -d' ' -f2 "$2" | median)" \
        "$(cut -d' ' -f3 "$2" | median)" "$runs"
}
report quillmere "$home/quillmere.txt"
report frozen-bubble "$home/peer.txt"
