#!/usr/bin/env bash
# Soak test of the player's progress; slow, so not part of CI.
#
# 1. Kills: the real game wins a level (its recorded solution) and is killed
#    with SIGKILL at a random moment while it saves the win; its file writes,
#    flushes and renames in the data folder are slowed (a preloaded shim) to
#    widen the window. After each kill the stored progress must be the old
#    one or the old one plus the whole win.
# 2. Pairs: two games on one data folder at once, each winning a level; both
#    wins must be on disk afterwards.
#
# Prints its figures; half-recorded wins, lost wins, decreases and damaged
# files must all be 0 (the exit status is 1 otherwise).
#
#   scripts/soak-progress.sh [BUILD_DIR] [KILLS] [PAIRS]
#   (defaults: build/dev, 1000, 100; SOAK_SEED and SOAK_DELAY_US in the
#   environment pick the random seed, 1, and the slowdown per call, 10000)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
want_kills=${2:-1000}
want_pairs=${3:-100}
delay_us=${SOAK_DELAY_US:-10000}
RANDOM=${SOAK_SEED:-1}
game=$build/quillmere
levels=assets/levelData
[ -x "$game" ] || { echo "soak: no program at $game (build it first)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The shim: slows write, fsync and rename on files in $SOAK_DIR, marks the
# first of them ($SOAK_MARK: a save has begun) and every rename onto
# settings.json ($SOAK_DONE: a save has completed).
cat >"$work/slow.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int inside(const char* path) {
    const char* dir = getenv("SOAK_DIR");
    size_t n = dir ? strlen(dir) : 0;
    return n > 0 && strncmp(path, dir, n) == 0;
}
static int fdInside(int fd) {
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) return 0;
    path[n] = '\0';
    return inside(path);
}
static void mark(const char* name) {
    const char* path = getenv(name);
    if (path) close(open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
}
static void slow(void) {
    mark("SOAK_MARK");
    usleep((useconds_t)atoi(getenv("SOAK_DELAY_US") ? getenv("SOAK_DELAY_US") : "0"));
}
ssize_t write(int fd, const void* bytes, size_t size) {
    static ssize_t (*real)(int, const void*, size_t);
    if (!real) real = (ssize_t (*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    if (fd > 2 && fdInside(fd)) slow();
    return real(fd, bytes, size);
}
int fsync(int fd) {
    static int (*real)(int);
    if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    if (fdInside(fd)) slow();
    return real(fd);
}
int rename(const char* from, const char* to) {
    static int (*real)(const char*, const char*);
    if (!real) real = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    int inDir = inside(to);
    if (inDir) slow();
    int result = real(from, to);
    size_t n = strlen(to);
    if (inDir && result == 0 && n >= 13 && strcmp(to + n - 13, "settings.json") == 0) mark("SOAK_DONE");
    return result;
}
EOF
cc -O1 -shared -fPIC -o "$work/slow.so" "$work/slow.c" -ldl

# Levels with a solution: the options, and the score and stars it wins with.
declare -a lv_args lv_score lv_stars
for n in $(seq 1 60); do
  name=$(printf 'level%03d' "$n")
  [ -f "$levels/solutions/$name.txt" ] || continue
  last=$(tail -n 1 "$levels/solutions/$name.states")
  lv_args[n]=$(head -n 1 "$levels/solutions/$name.args")
  lv_score[n]=$(grep -oE '"score":[0-9]+' <<<"$last" | cut -d: -f2)
  lv_stars[n]=$(grep -oE '"stars":[0-9]+' <<<"$last" | cut -d: -f2)
done
solved=("${!lv_args[@]}")

# The stored progress as "unlocked;stars;scores" (the lists comma-separated,
# empty when absent), or "damaged" when the file is not whole.
progress_of() {
  local file=$1/settings.json
  [ -e "$file" ] || { echo "1;;"; return; }
  local text
  text=$(cat "$file")
  if [[ ${text:0:1} != "{" || ${text: -1} != "}" ]]; then echo damaged; return; fi
  local unlocked stars scores
  unlocked=$(grep -oE '"unlockedLevels": -?[0-9]+' <<<"$text" | grep -oE -- '-?[0-9]+$' || echo 1)
  stars=$(grep -oE '"StarValues": "[-0-9,]*"' <<<"$text" | sed 's/.*: "//; s/"$//' || true)
  scores=$(grep -oE '"BestScores": "[-0-9,]*"' <<<"$text" | sed 's/.*: "//; s/"$//' || true)
  echo "$unlocked;$stars;$scores"
}

# Compares progress before and after a win of level L with stars S and score
# B: prints "old", "new" or "part", then the number of values that went down.
judge() {
  awk -v before="$1" -v after="$2" -v L="$3" -v S="$4" -v B="$5" 'BEGIN {
    split(before, b, ";"); split(after, a, ";")
    nb1 = split(b[2], bs, ","); nb2 = split(b[3], bb, ",")
    na1 = split(a[2], as, ","); na2 = split(a[3], ab, ",")
    down = (a[1] + 0 < b[1] + 0)
    for (i = 1; i <= 360; i++) {
      if (as[i] + 0 < bs[i] + 0) down++
      if (ab[i] + 0 < bb[i] + 0) down++
    }
    wantUnlocked = b[1] + 0; if (L < 360 && L + 1 > wantUnlocked) wantUnlocked = L + 1
    wantStars = bs[L] + 0; if (S > wantStars) wantStars = S
    wantScore = bb[L] + 0; if (B > wantScore) wantScore = B
    same = 0; whole = 0; parts = 0
    for (i = 1; i <= 360; i++) if (i != L && (as[i] + 0 != bs[i] + 0 || ab[i] + 0 != bb[i] + 0)) same = -1
    gotU = (a[1] + 0 == wantUnlocked); gotS = (as[L] + 0 == wantStars); gotB = (ab[L] + 0 == wantScore)
    oldU = (a[1] + 0 == b[1] + 0); oldS = (as[L] + 0 == bs[L] + 0); oldB = (ab[L] + 0 == bb[L] + 0)
    # A win that betters nothing leaves the old progress, which is the new.
    if (same == 0 && gotU && gotS && gotB) verdict = "new"
    else if (same == 0 && oldU && oldS && oldB) verdict = "old"
    else verdict = "part"
    print verdict, down
  }'
}

run_game() {  # data folder, level, mark file, done file; runs in the background
  local data=$1 level=$2
  # shellcheck disable=SC2086
  SOAK_DIR=$data SOAK_MARK=$3 SOAK_DONE=$4 SOAK_DELAY_US=$delay_us LD_PRELOAD=$work/slow.so \
    "$game" --headless ${lv_args[level]} --level-file "$levels/levelData$level.json" --data-dir "$data" \
    --script "$levels/solutions/$(printf 'level%03d' "$level").txt" >/dev/null 2>>"$work/stderr.txt" &
}

kills=0 late=0 ended=0 half=0 lost=0 down=0 damaged=0 runs=0
data=$work/kills
mkdir -p "$data"
while [ "$kills" -lt "$want_kills" ]; do
  if [ "$ended" -gt $((want_kills * 2 + 20)) ]; then
    echo "soak: the game keeps ending before a kill; are writes in $data slowed?" >&2
    exit 2
  fi
  level=${solved[RANDOM % ${#solved[@]}]}
  before=$(progress_of "$data")
  rm -f "$work/mark" "$work/done"
  run_game "$data" "$level" "$work/mark" "$work/done"
  pid=$!
  runs=$((runs + 1))
  until [ -e "$work/mark" ] || ! kill -0 "$pid" 2>/dev/null; do :; done
  sleep "0.$(printf '%03d' $((RANDOM % (delay_us * 5 / 1000 + 1))))"
  if [ -e "$work/done" ]; then killed_late=1; else killed_late=0; fi
  if kill -KILL "$pid" 2>/dev/null; then
    if [ "$killed_late" -eq 1 ]; then late=$((late + 1)); else kills=$((kills + 1)); fi
    wait "$pid" 2>/dev/null || true
    finished=0
  else
    wait "$pid" 2>/dev/null || true
    ended=$((ended + 1))
    finished=1
  fi
  after=$(progress_of "$data")
  if [ "$after" = damaged ] || compgen -G "$data/*.corrupt*" >/dev/null; then
    damaged=$((damaged + 1))
    rm -f "$data"/settings.json*
    continue
  fi
  read -r verdict went_down < <(judge "$before" "$after" "$level" "${lv_stars[level]}" "${lv_score[level]}")
  down=$((down + went_down))
  case $verdict in
    part) half=$((half + 1)) ;;
    old) if [ "$finished" -eq 1 ] || [ "$killed_late" -eq 1 ]; then lost=$((lost + 1)); fi ;;
  esac
  # Now and then start again from nothing, so early levels unlock anew.
  if [ $((runs % 200)) -eq 0 ]; then rm -f "$data"/settings.json "$data"/settings.json.tmp*; fi
done
leftovers=$(find "$data" -name 'settings.json.tmp*' | wc -l)

pairs=0 pair_lost=0 pair_down=0
for _ in $(seq 1 "$want_pairs"); do
  shared=$work/pair
  rm -rf "$shared"
  mkdir -p "$shared"
  # Some progress first, so a stale game could lower it.
  first=${solved[RANDOM % ${#solved[@]}]}
  run_game "$shared" "$first" "$work/m0" "$work/d0"
  wait $!
  before=$(progress_of "$shared")
  a=${solved[RANDOM % ${#solved[@]}]}
  b=${solved[RANDOM % ${#solved[@]}]}
  while [ "$b" = "$a" ]; do b=${solved[RANDOM % ${#solved[@]}]}; done
  run_game "$shared" "$a" "$work/ma" "$work/da"
  pa=$!
  run_game "$shared" "$b" "$work/mb" "$work/db"
  pb=$!
  wait "$pa" "$pb" || true
  after=$(progress_of "$shared")
  pairs=$((pairs + 1))
  if [ "$after" = damaged ]; then damaged=$((damaged + 1)); continue; fi
  # Each win judged against the progress before plus the other win.
  for pick in "$a" "$b"; do
    unlocked=${after%%;*}
    rest=${after#*;}
    stars=${rest%%;*}
    scores=${rest#*;}
    got_stars=$(cut -d, -f"$pick" <<<"$stars")
    got_score=$(cut -d, -f"$pick" <<<"$scores")
    if [ "${got_stars:-0}" -lt "${lv_stars[pick]}" ] || [ "${got_score:-0}" -lt "${lv_score[pick]}" ] ||
       { [ "$pick" -lt 360 ] && [ "$unlocked" -le "$pick" ]; }; then
      pair_lost=$((pair_lost + 1))
    fi
  done
  read -r _ went_down < <(judge "$before" "$after" "$a" 0 0)
  pair_down=$((pair_down + went_down))
done

echo "soak: $runs runs of $game, writes slowed by $delay_us us, seed ${SOAK_SEED:-1}"
echo "kills during saves:        $kills"
echo "kills after a save ended:  $late"
echo "runs that ended unkilled:  $ended"
echo "half-recorded wins:        $half"
echo "lost wins:                 $lost"
echo "decreases:                 $down"
echo "damaged files:             $damaged"
echo "temporary files left:      $leftovers (removed by the next save)"
echo "pairs of games at once:    $pairs"
echo "wins lost in pairs:        $pair_lost"
echo "decreases in pairs:        $pair_down"
[ $((half + lost + down + damaged + pair_lost + pair_down)) -eq 0 ]
