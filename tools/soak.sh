#!/usr/bin/env bash
# The soak: random play over every level of the game (soak/soak.cpp), with
# the address and undefined-behaviour sanitizers (build-asan/).
#
#   tools/soak.sh [HOURS] [SEED]     HOURS of simulated play (default 3), seed 1
#
# Runs with different seeds may go side by side: each writes its own
# build-asan/soak-SEED.out and .err.
# Reports sessions, simulated hours, crashes, sanitizer reports and stuck
# sessions (an end panel up during play, or no change of state or of the
# fish's place for 3 minutes while touches arrive, a flight that does not
# move counting as no change); exit 1 if there is any.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
hours="${1:-3}"
seed="${2:-1}"
build="$root/build-asan"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEAPFIN_SANITIZE=ON -DLEAPFIN_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target leapfin_soak

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
start=$(date +%s)
set +e
out="$build/soak-$seed.out"
err="$build/soak-$seed.err"
# A frame that never ends would hang the run: a minute of real time for each
# simulated hour (ten times what it needs) is the most it gets.
limit=$(awk -v h="$hours" 'BEGIN { printf "%d", h * 60 + 300 }')
timeout --signal=KILL "$limit" "$build/leapfin_soak" --hours "$hours" --seed "$seed" >"$out" 2>"$err"
code=$?
set -e
cat "$out"
reports=$(grep -cE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$err" || true)
crashes=0
# The summary line comes last: without it the program did not finish.
grep -q "simulated hours" "$out" || crashes=1
[ $code -eq 137 ] && echo "soak: still running after $limit s: a frame or session that does not end"
echo "soak: $crashes crashes, $reports sanitizer reports, $(( $(date +%s) - start )) s"
if [ "$crashes" -ne 0 ] || [ "$reports" -ne 0 ]; then
  tail -n 60 "$err"
  exit 1
fi
exit $code
