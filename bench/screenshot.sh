#!/usr/bin/env bash
# A headless screenshot of the gameplay scene at 1080 x 1920 (level 1 two
# seconds in, behind its tutorial: the level cover has gone), timed from
# outside: the whole command (start, 2 s of play, draw with the software
# renderer, PNG written) and the same run without the screenshot, medians
# of RUNS runs; the difference is what the screenshot itself costs.
#   bench/screenshot.sh [BUILD_DIR]        RUNS=15 by default
set -euo pipefail
build=${1:-build}
runs=${RUNS:-15}
game=$build/leapfin
[[ -x $game ]] || { echo "build $game first (Release, -DLEAPFIN_DESKTOP=ON)" >&2; exit 2; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

median() { sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
ms() { local s e; s=$(date +%s%N); "$@" >/dev/null 2>&1; e=$(date +%s%N); echo $(((e - s) / 1000000)); }

: >"$data/with"; : >"$data/without"
for ((i = 0; i < runs; ++i)); do
  ms "$game" --headless --scene Gameplay --frames 120 --width 1080 --height 1920 --data-dir "$data/prefs" \
     --screenshot "$data/shot.png" >>"$data/with"
  ms "$game" --headless --scene Gameplay --frames 120 --width 1080 --height 1920 --data-dir "$data/prefs" >>"$data/without"
done
w=$(median <"$data/with"); wo=$(median <"$data/without")
echo "headless screenshot 1080 x 1920 (median of $runs): whole command $w ms, of which the screenshot $((w - wo)) ms"
