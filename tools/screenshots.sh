#!/usr/bin/env bash
# Makes the README's pictures of the game, headless, into docs/screenshots/:
# play, a jump's preview under a finger, the win panel, the restart panel and
# the level select and a boss arena mid-fight.
#   tools/screenshots.sh [build dir, default build] [width] [height]
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build}/leapfin"
width="${2:-360}"
height="${3:-640}"
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
[ -x "$bin" ] || { echo "no $bin: build the game first (tools/play.sh or cmake --build build)"; exit 1; }

# A picture of level $1 played by script $2, at frame $3.
shot() {
  "$bin" --headless --level "$1" --input "$2" --data-dir "$work/data-$4" --width "$width" --height "$height" \
    --screenshot "$out/$4.png" --at-frame "$3"
}
# The frame at which a run of level $1 by script $2 enters state $3.
frame_of() {
  "$bin" --headless --level "$1" --input "$2" --data-dir "$work/trace" --width "$width" --height "$height" --log - --trace 2>&1 |
    sed -n "s/^\[ *\([0-9]*\) .*state: .* -> $3\$/\1/p" | head -1
}

# Touches are in pixels of the default 1080 x 1920 screen, scaled to this one.
px() { echo $(( $1 * width / 1080 )); }
py() { echo $(( $1 * height / 1920 )); }
x=$(px 540) y=$(py 700) right=$(px 740) left=$(px 340) mid_r=$(px 640) mid_l=$(px 440)

# Play: level 2 as it starts.
: > "$work/none.txt"
shot 2 "$work/none.txt" 60 play

# A jump about to be made: after one hop, a finger down on the jumper, the
# tracks of both ways shown.
printf '1.00 down %s %s\n1.02 move %s %s\n1.04 up %s %s\n2.20 down %s %s\n' \
  "$x" "$y" "$mid_r" "$y" "$right" "$y" "$x" "$y" > "$work/aim.txt"
shot 2 "$work/aim.txt" 140 flight

# The win panel, its count done: level 1 won by the level checker's script.
"$bin" --check-levels --levels 1,20 --random-scripts 0 --scripts-dir "$work/scripts" > /dev/null
# A checker's script with its touches scaled to this screen, without its quit.
scaled() {
  grep -v ' quit$' "$1" | awk -v w="$width" -v h="$height" \
    '$2 ~ /^(down|move|up)$/ { $3 = int($3 * w / 1080); $4 = int($4 * h / 1920) } { print }'
}
scaled "$work/scripts/level01.txt" > "$work/win.txt"
win=$(frame_of 1 "$work/win.txt" WIN_SCREEN)
shot 1 "$work/win.txt" $(( win + 100 )) win

# The restart panel: two left hops on level 2, the second onto an urchin.
printf '1.00 down %s %s\n1.02 move %s %s\n1.04 up %s %s\n2.50 down %s %s\n2.52 move %s %s\n2.54 up %s %s\n' \
  "$x" "$y" "$mid_l" "$y" "$left" "$y" "$x" "$y" "$mid_l" "$y" "$left" "$y" > "$work/die.txt"
over=$(frame_of 2 "$work/die.txt" GAME_OVER_SCREEN)
shot 2 "$work/die.txt" $(( over + 40 )) restart

# The level select of a player part way through: cans taken, the level being
# played, the bosses, the locked levels.
mkdir -p "$work/data-levels"
echo '{"MAX_LEVEL": 15, "CURRENT_LEVEL_V2": 16, "LEVEL_CANS_0": 3, "LEVEL_CANS_1": 2, "LEVEL_CANS_2": 3,
  "LEVEL_CANS_3": 1, "LEVEL_CANS_4": 3, "LEVEL_CANS_5": 2, "LEVEL_CANS_14": 0, "LEVEL_CANS_15": 2}' \
  > "$work/data-levels/prefs.json"
printf '0.50 key escape\n0.70 press UI/Pause Panel/Main Menu/Level Select\n' > "$work/levels.txt"
shot 17 "$work/levels.txt" 80 levels

# A boss arena: the hedgehog fish's third salvo of spikes in flight, the fish
# off the aimed jumpers, as the level checker's winning strategy plays it.
scaled "$work/scripts/level20.txt" > "$work/boss.txt"
attack=$("$bin" --headless --level 20 --input "$work/boss.txt" --data-dir "$work/trace" --width "$width" --height "$height" \
  --log - --trace 2>&1 | sed -n 's/^\[ *\([0-9]*\) .*boss: .* PREPARE_ATTACK -> ATTACK$/\1/p' | sed -n 3p)
shot 20 "$work/boss.txt" $(( attack + 24 )) boss

ls -l "$out"
