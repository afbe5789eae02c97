#!/usr/bin/env bash
# The game's memory in a real window over a long session: the peak resident
# memory (/usr/bin/time's %M) of SECONDS_EACH seconds (default 600) of the
# gameplay scene at 1080 x 1920 with random touches (an input script of
# swipes, taps and Escape made here from SEED), which die, win, pause and
# open panels that grow in and out. Needs a display; without one it starts
# Xvfb, as bench/window.sh does. SDL_VIDEODRIVER=dummy (the software
# renderer, no screen) works too, at a few frames a second.
#   bench/memory.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
seconds=${SECONDS_EACH:-600}
seed=${SEED:-1}
game=$build/leapfin
[[ -x $game ]] || { echo "build $game first (Release, -DLEAPFIN_DESKTOP=ON)" >&2; exit 2; }

work=$(mktemp -d)
xvfb=
cleanup() { [[ -n $xvfb ]] && kill "$xvfb"; rm -rf "$work"; }
trap cleanup EXIT
if [[ -z ${DISPLAY:-} && ${SDL_VIDEODRIVER:-} != dummy ]]; then
  export DISPLAY=:$((94 + RANDOM % 100))
  Xvfb "$DISPLAY" -screen 0 1280x2560x24 >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
fi

# Random touches, y up from the bottom: a swipe (a jump), a tap anywhere, now
# and then Escape; one every 0.3 to 1.5 s.
awk -v seconds="$seconds" -v seed="$seed" 'BEGIN {
  srand(seed); t = 1
  while (t < seconds - 1) {
    x = 100 + 880 * rand(); y = 200 + 1500 * rand(); r = rand()
    if (r < 0.5) {
      dx = (rand() < 0.5 ? -1 : 1) * (80 + 400 * rand())
      printf "%.2f down %d %d\n%.2f move %d %d\n%.2f up %d %d\n", t, x, y, t + 0.03, x + dx / 2, y, t + 0.06, x + dx, y
    } else if (r < 0.95) {
      printf "%.2f down %d %d\n%.2f up %d %d\n", t, x, y, t + 0.05, x, y
    } else {
      printf "%.2f key escape\n", t
    }
    t += 0.3 + 1.2 * rand()
  }
}' >"$work/touches.txt"

/usr/bin/time -f '%M' -o "$work/peak" "$game" --scene Gameplay --width 1080 --height 1920 --seconds "$seconds" \
  --input "$work/touches.txt" --data-dir "$work/prefs" --log "$work/log" >/dev/null 2>&1 || true
frames=$(sed -n 's/.*stopped after \([0-9]*\) frames.*/\1/p' "$work/log" | tail -n 1)
echo "window 1080 x 1920, $seconds s of random touches ($(grep -c down "$work/touches.txt") touches, ${frames:-?} frames):" \
     "peak resident memory $(awk '{printf "%.0f", $1 / 1024}' "$work/peak") MB"
