#!/usr/bin/env bash
# The game in a real window, measured from outside:
#   - start-up: launch to the first frame shown, against the bare SDL2
#     program (leapfin_floor, same window size, same renderer), median of
#     RUNS launches each, taken in turns;
#   - frames per second with vsync off (SDL_RENDER_VSYNC=0; the game caps
#     itself at 120) at 540 x 960, 1080 x 1920 and 1080 x 2400, SECONDS each,
#     of the gameplay scene: level 1 behind its tutorial, which draws the
#     level a second time in its demonstration panel; and next to each, the
#     bare program's frames per second drawing as many triangles as the
#     game's last frame had, in the same window size.
# Needs a display; without one it starts Xvfb (as the README's recipes do).
#   bench/window.sh [BUILD_DIR]        RUNS=15 SECONDS_EACH=5 by default
set -euo pipefail
build=${1:-build}
runs=${RUNS:-15}
seconds=${SECONDS_EACH:-5}
game=$build/leapfin
floor=$build/leapfin_floor
[[ -x $game && -x $floor ]] || { echo "build $game and $floor first (Release, -DLEAPFIN_DESKTOP=ON)" >&2; exit 2; }

xvfb=
if [[ -z ${DISPLAY:-} ]]; then
  export DISPLAY=:93
  Xvfb "$DISPLAY" -screen 0 1280x2560x24 >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb' EXIT
  sleep 1
fi
data=$(mktemp -d)
trap '[[ -n $xvfb ]] && kill $xvfb; rm -rf "$data"' EXIT

median() { sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
first_frame() { LEAPFIN_LAUNCH_NS=$(date +%s%N) "$@" 2>&1 | sed -n 's/^first frame: \([0-9.]*\) ms.*/\1/p'; }

: >"$data/game"; : >"$data/floor"
for ((i = 0; i < runs; ++i)); do
  first_frame "$game" --frames 1 --data-dir "$data/prefs" >>"$data/game"
  first_frame "$floor" --frames 1 >>"$data/floor"
done
g=$(median <"$data/game"); f=$(median <"$data/floor")
echo "start-up to the first frame (median of $runs): game $g ms, bare SDL2 program $f ms, ratio $(awk "BEGIN {printf \"%.2f\", $g / $f}")"

for size in 540x960 1080x1920 1080x2400; do
  w=${size%x*}; h=${size#*x}
  line=$(SDL_RENDER_VSYNC=0 "$game" --scene Gameplay --width "$w" --height "$h" --seconds "$seconds" --data-dir "$data/prefs" \
         --log - 2>&1 | grep 'desktop: stopped after')
  frames=$(sed -n 's/.*stopped after \([0-9]*\) frames.*/\1/p' <<<"$line")
  triangles=$(sed -n 's/.* \([0-9]*\) triangles in .*/\1/p' <<<"$line")
  # The floor: the bare program drawing as many triangles in the same window,
  # right after (it waits for each frame to be finished, and has no cap).
  floor_ms=$(SDL_RENDER_VSYNC=0 "$floor" --width "$w" --height "$h" --triangles "$triangles" --frames $((seconds * 30)) |
             sed -n 's/^frame: \([0-9.]*\) ms.*/\1/p')
  echo "window $w x $h, vsync off: $(awk "BEGIN {printf \"%.0f\", $frames / $seconds}") frames per second" \
       "($triangles triangles a frame); bare SDL2 program, as many triangles: $(awk "BEGIN {printf \"%.0f\", 1000 / $floor_ms}")"
done
