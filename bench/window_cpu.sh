#!/usr/bin/env bash
# CPU of Quillmere and Frozen Bubble side by side in one run, each in a
# window alone on a virtual X display of its own: a still title screen, an
# idle level, and a level in play (Quillmere aimed and fired with the mouse,
# Frozen Bubble fed its keys). Run by hand, not in CI; Frozen Bubble is for measuring only:
#     scripts/install-deps.sh bench
#     bench/window_cpu.sh [build/dev/quillmere] [seconds per sample] [rounds]
# Prints every sample, then the medians in % of one core and their ratio, and
# Quillmere's presents per second (from the lines QUILLMERE_FRAME_REPORT makes
# it write; "-" for a build that does not write them). WINDOW_CPU_SHOTS=folder
# keeps a screenshot of the display for each phase. The phase "whole" is the
# idle level again with every frame drawn whole (QUILLMERE_WHOLE_REDRAWS=1),
# for what drawing only the changed rectangles saves.
set -euo pipefail

QUILLMERE=${1:-build/dev/quillmere}
SECONDS_PER_SAMPLE=${2:-10}
ROUNDS=${3:-3}
WARMUP=${WARMUP:-6}
QUILLMERE=$(readlink -f "$QUILLMERE")
FROZEN=/usr/games/frozen-bubble

for tool in xvfb-run Xvfb xdotool "$FROZEN"; do
    command -v "$tool" >/dev/null || { echo "window_cpu: $tool is missing (see the head of $0)" >&2; exit 1; }
done
if [ -z "${WINDOW_CPU_INNER:-}" ]; then
    exec env WINDOW_CPU_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$QUILLMERE" "$SECONDS_PER_SAMPLE" "$ROUNDS"
fi

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# Frozen Bubble's own display, beside the one xvfb-run made for Quillmere.
PEER_DISPLAY=""
for n in $(seq 200 260); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    for _ in $(seq 50); do
        DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1 && break
        sleep 0.1
    done
    DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1 && { PEER_DISPLAY=":$n"; break; }
done
[ -n "$PEER_DISPLAY" ] || { echo "window_cpu: no display for Frozen Bubble" >&2; exit 1; }

# Clock ticks a process has run on a CPU, user and system, all its threads
# (the renderer may draw on threads of its own).
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }
TICKS=$(getconf CLK_TCK)

# The first window of a process, once it is mapped (on $DISPLAY).
window_of() {
    local w=""
    for _ in $(seq 100); do
        w=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1 || true)
        [ -n "$w" ] && { echo "$w"; return; }
        sleep 0.1
    done
    echo "window_cpu: no window for process $1" >&2
    exit 1
}

# Quillmere takes the mouse on its display; Frozen Bubble's keys are sent to
# its window on its own.
play_both() {
    local qw=$1 fw=$2 x
    while true; do
        xdotool mousemove --window "$qw" 260 600 mousedown 1
        for x in 120 180 240 300 360 400 340 280; do
            xdotool mousemove --window "$qw" "$x" 560
            DISPLAY=$PEER_DISPLAY xdotool key --window "$fw" Left Left Left
            sleep 0.12
        done
        xdotool mouseup 1
        DISPLAY=$PEER_DISPLAY xdotool key --window "$fw" Up
        sleep 0.3
    done
}

# sample PHASE: starts both games, lets them settle, measures SECONDS_PER_SAMPLE.
sample() {
    local phase=$1 qargs=() fargs=(--no-fullscreen --no-sound) whole=0
    [ "$phase" = whole ] && whole=1
    if [ "$phase" != title ]; then
        qargs=(--level 30)
        fargs+=(--solo --no-time-limit)
    fi
    rm -rf "$work/data"
    QUILLMERE_WHOLE_REDRAWS=$whole QUILLMERE_FRAME_REPORT=1 "$QUILLMERE" --data-dir "$work/data" "${qargs[@]}" >"$work/q.log" 2>&1 &
    local qp=$!
    DISPLAY=$PEER_DISPLAY HOME=$work "$FROZEN" "${fargs[@]}" >"$work/fb.log" 2>&1 &
    local fp=$!
    local qw fw
    qw=$(window_of $qp)
    fw=$(DISPLAY=$PEER_DISPLAY window_of $fp)
    DISPLAY=$PEER_DISPLAY xdotool windowmove "$fw" 0 0 windowfocus "$fw"
    xdotool windowmove "$qw" 0 0 mousemove --window "$qw" 260 300 windowfocus "$qw"
    sleep "$WARMUP"
    local player=""
    if [ "$phase" = play ]; then
        play_both "$qw" "$fw" &
        player=$!
        sleep 1
    fi
    local q0 f0 q1 f1 l0 l1
    q0=$(cpu_ticks $qp)
    f0=$(cpu_ticks $fp)
    l0=$(wc -l <"$work/q.log")
    sleep "$SECONDS_PER_SAMPLE"
    q1=$(cpu_ticks $qp)
    f1=$(cpu_ticks $fp)
    l1=$(wc -l <"$work/q.log")
    [ -n "$player" ] && kill "$player" && wait "$player" 2>/dev/null || true
    if [ -n "${WINDOW_CPU_SHOTS:-}" ]; then
        mkdir -p "$WINDOW_CPU_SHOTS"
        import -window root "$WINDOW_CPU_SHOTS/$phase.png" 2>/dev/null || true
        DISPLAY=$PEER_DISPLAY import -window root "$WINDOW_CPU_SHOTS/$phase-frozen-bubble.png" 2>/dev/null || true
    fi
    kill $qp $fp
    wait $qp $fp 2>/dev/null || true
    # Presents per second over the report lines written during the sample.
    local pps
    pps=$(sed -n "$((l0 + 1)),${l1}p" "$work/q.log" |
        awk '/^frames: / { s += $2; p += $6 } END { if (s > 0) printf "%.1f", p / s; else print "-" }')
    awk -v q=$((q1 - q0)) -v f=$((f1 - f0)) -v s="$SECONDS_PER_SAMPLE" -v t="$TICKS" -v p="$phase" -v pps="$pps" \
        'BEGIN { printf "%s %.2f %.2f %s\n", p, 100 * q / t / s, 100 * f / t / s, pps }'
}

results=$work/results
for round in $(seq "$ROUNDS"); do
    for phase in title level whole play; do
        line=$(sample $phase)
        echo "round $round: $line (quillmere %, frozen-bubble %, quillmere presents/s)"
        echo "$line" >>"$results"
    done
done

echo
echo "medians over $ROUNDS rounds of ${SECONDS_PER_SAMPLE} s, % of one core:"
printf '%-6s %10s %14s %7s %11s\n' screen quillmere frozen-bubble ratio presents/s
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
for phase in title level whole play; do
    mq=$(awk -v p=$phase '$1 == p { print $2 }' "$results" | median)
    mf=$(awk -v p=$phase '$1 == p { print $3 }' "$results" | median)
    mp=$(awk -v p=$phase '$1 == p && $4 != "-" { print $4 }' "$results" | median)
    awk -v p=$phase -v q="$mq" -v f="$mf" -v pps="${mp:--}" \
        'BEGIN { printf "%-6s %10.2f %14.2f %7.3f %11s\n", p, q, f, (f > 0 ? q / f : 0), pps }'
done
