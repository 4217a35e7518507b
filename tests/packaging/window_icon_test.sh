#!/bin/sh
# The window wears the game's icon: on a virtual display (run under xvfb-run)
# the window named "Quillmere" carries a 128 x 128 _NET_WM_ICON, the one from
# the desktop icons; with that file gone the window opens all the same, with
# a warning naming it.
#   window_icon_test.sh PROGRAM RESOURCES WORK
set -u
program=$1
resources=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

# Starts the program in a window, waits for it, prints the window's icon
# property's first line into $work/icon.txt, then closes the program.
look() {
  "$program" --data-dir "$work/data" --size 360x640 >"$work/out.txt" 2>"$work/err.txt" &
  pid=$!
  # SDL may make the window again when it gives it a renderer: look up the
  # window each time, until it shows an icon or five seconds have gone.
  echo "no window" >"$work/icon.txt"
  for _ in $(seq 1 50); do
    id=$(xwininfo -root -tree | grep '"Quillmere"' | awk '{print $1}' | head -n 1)
    if [ -n "$id" ] && xprop -id "$id" _NET_WM_ICON 2>/dev/null | head -n 1 >"$work/icon.next"; then
      mv "$work/icon.next" "$work/icon.txt"
      grep -q "Icon (" "$work/icon.txt" && break
    fi
    sleep 0.1
  done
  kill "$pid"
  wait "$pid"
}

look
if ! grep -q "Icon (128 x 128)" "$work/icon.txt"; then
  echo "the window must show the 128 px desktop icon; its icon property: $(cat "$work/icon.txt")" >&2
  cat "$work/err.txt" >&2
  exit 1
fi

cp -r "$resources" "$work/resources"
rm "$work/resources/icons/hicolor/128x128/apps/quillmere.png"
export QUILLMERE_DATA_DIR="$work/resources"
look
if ! grep -q "_NET_WM_ICON:  not found" "$work/icon.txt" || ! grep -q "window icon '$work/resources/icons/hicolor/128x128/apps/quillmere.png'" "$work/err.txt"; then
  echo "without its icon file the window must open bare, with a warning naming the file:" >&2
  cat "$work/icon.txt" "$work/err.txt" >&2
  exit 1
fi
rm -rf "$work"
