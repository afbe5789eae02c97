#!/usr/bin/env bash
# A session in a real window, played with the mouse as a player would
# (xdotool under Xvfb): taps, swipes, a pause, a death and a win, recorded
# with --record. Replayed headless, the recording must end in the same state
# dump, the same stored progress and the same state changes, frame for frame.
#   tests/window/replay_test.sh BUILD_DIR
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb or xdotool here).
set -euo pipefail
build="$(cd "${1:?the build folder}" && pwd)"
game="$build/leapfin"
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "window replay test: SKIPPED, $tool is missing (tools/install-deps.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d /tmp/leapfin-window-replay.XXXXXX)
xvfb_pid=""
game_pid=""
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "window replay test: FAILED, $*"
  echo "--- the window's log:"; tail -n 40 "$work/window.log" 2>/dev/null || true
  exit 1
}

# A display of our own: Xvfb picks a free number and tells it.
Xvfb -displayfd 3 -screen 0 1280x1100x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display" 2>/dev/null)"
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getmouselocation >/dev/null 2>&1 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"

# 540 x 960 points. The session ends as a closed window does: SDL turns the
# TERM signal into a quit (60 s of play at most). The window is an X11 one
# on our display whatever driver the caller's environment names (CI names
# the dummy one for every other test).
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" --width 540 --height 960 --lang en --seconds 60 --data-dir "$work/window-data" \
  --log "$work/window.log" --trace --record "$work/session.txt" --dump-state "$work/window.json" \
  >"$work/window.out" 2>&1 &
game_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name Leapfin | head -n 1) || fail "no window appeared"
# Positions in the window's points, y down from its top edge.
move() { xdotool mousemove --window "$window" "$1" "$2"; }
tap() { move "$1" "$2"; xdotool mousedown 1; sleep 0.05; xdotool mouseup 1; }
swipe() {  # from the fish's jumper, 130 points left (-1) or right (+1), in a few moves within ~0.1 s
  local to=$((270 + $1 * 130))
  move 270 660; xdotool mousedown 1 mousemove --window "$window" $((270 + $1 * 40)) 660 \
    mousemove --window "$window" $((270 + $1 * 90)) 660 mousemove --window "$window" "$to" 660 mouseup 1
}
# Waits until the window's log has COUNT lines with TEXT (the game's trace
# tells every state change and sound), 20 s at most.
seen() { grep -cF -- "$1" "$work/window.log" 2>/dev/null || true; }
wait_for() {
  local text=$1 count=${2:-1}
  for _ in $(seq 200); do
    [[ $(seen "$text") -ge $count ]] && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for '$text'"
    sleep 0.1
  done
  fail "the window's session never reached '$text' ($count)"
}
wait_for "state: PAUSE_SCREEN -> TUTORIAL"
sleep 0.5                                   # the level's cover goes
swipe -1                                    # off the level's edge: the fish dies
wait_for "-> GAME_OVER_SCREEN"
tap 270 480                                 # the restart panel
wait_for "state: GAME_OVER_SCREEN -> TUTORIAL"
sleep 0.5
slaps=$(seen "sound: slap")
swipe 1
wait_for "sound: slap" $((slaps + 1))       # landed
xdotool key Escape                          # the pause panel
wait_for "state: GAMEPLAY -> PAUSE_SCREEN"
tap 270 860                                 # back to play
wait_for "state: PAUSE_SCREEN -> GAMEPLAY"
slaps=$(seen "sound: slap")
swipe -1
wait_for "sound: slap" $((slaps + 1))
swipe 1                                     # onto the finish: the win
wait_for "-> WIN_SCREEN"
tap 270 480                                 # the win panel: on to level 2
wait_for "state: WIN_SCREEN -> GAMEPLAY"
sleep 0.5
kill -TERM "$game_pid"
wait "$game_pid" || fail "the window's session ended with exit code $?: $(cat "$work/window.out")"
game_pid=""

"$game" --headless --replay "$work/session.txt" --data-dir "$work/replay-data" --log "$work/replay.log" --trace \
  --dump-state "$work/replay.json" >"$work/replay.out" 2>&1 || fail "the replay ended with exit code $?: $(cat "$work/replay.out")"

states() { grep -E "\] (state|event): " "$1" || true; }
[[ $(seen "GAMEPLAY -> PLAYER_IS_DEAD") -ge 1 && $(seen "Player.winDelegate") -ge 1 ]] ||
  fail "the window's session had no death or no win"
diff <(states "$work/window.log") <(states "$work/replay.log") >"$work/states.diff" ||
  fail "the replay's state changes differ from the window's: $(head -n 20 "$work/states.diff")"
cmp -s "$work/window.json" "$work/replay.json" ||
  fail "the replay's state dump differs from the window's: $(diff "$work/window.json" "$work/replay.json" | head -n 20)"
cmp -s "$work/window-data/prefs.json" "$work/replay-data/prefs.json" ||
  fail "the stored progress differs: $(cat "$work/window-data/prefs.json") against $(cat "$work/replay-data/prefs.json")"
echo "window replay test: passed ($(grep -c . "$work/session.txt") lines, $(wc -c <"$work/session.txt") bytes recorded; $(states "$work/window.log" | wc -l) state changes replayed)"
