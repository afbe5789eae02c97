#!/usr/bin/env bash
# The level checker over the game's level list (build/leapfin --check-levels),
# then every winning script it wrote replayed by the headless runner exactly
# as a player's input file would be, each ending on the win panel.
#   tools/check-levels.sh                 after tools/test.sh has built build/
#   LEAPFIN_BIN=build-asan/leapfin tools/check-levels.sh    under the sanitizers
#   RANDOM_SCRIPTS=300 tools/check-levels.sh               random play at full length
# With SCRIPTS_DIR set the scripts are kept there.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${LEAPFIN_BIN:-$root/build/leapfin}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
scripts="${SCRIPTS_DIR:-$work/scripts}"

# A short form of the random play: the README table is measured with the
# default 300 scripts a level.
"$bin" --check-levels --scripts-dir "$scripts" --random-scripts "${RANDOM_SCRIPTS:-24}"

count=0
for script in "$scripts"/level*.txt; do
  name="$(basename "$script" .txt)"
  level=$((10#${name#level}))
  "$bin" --headless --level "$level" --input "$script" --data-dir "$work/data-$level" --dump-state "$work/state.json"
  if ! grep -q '"state": "WIN_SCREEN"' "$work/state.json"; then
    echo "check-levels: the script of level $level does not reach the win panel when replayed" >&2
    exit 1
  fi
  count=$((count + 1))
done
echo "check-levels: $count levels won (bosses beaten) and their scripts replayed"
