#!/usr/bin/env bash
# Builds the game (Release) and starts it in a window. Arguments go to the
# game: tools/play.sh --lang ru
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DLEAPFIN_DESKTOP=ON
cmake --build "$root/build" -j"$(nproc)" --target leapfin
exec "$root/build/leapfin" "$@"
