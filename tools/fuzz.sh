#!/usr/bin/env bash
# Fuzzes the readers of the game's data with libFuzzer: the scene and
# template loader, the preference store, the input-script reader and the
# remote-settings reader (fuzz/*.cpp), built with clang and the address and
# undefined-behaviour sanitizers in build-fuzz/.
#
#   tools/fuzz.sh [SECONDS [SMALL]]   the loader for SECONDS (default 40), each of
#                                     the three small readers for SMALL seconds
#                                     (default a third of SECONDS)
#
# Each target starts from a seed corpus made of the game's own files and keeps
# what it finds in build-fuzz/corpus/<target>. A crash, a sanitizer report, a
# leak or a timeout stops the script with exit 1 and leaves the input that did
# it as build-fuzz/crash-*.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-40}"
small="${2:-$(( seconds / 3 > 5 ? seconds / 3 : 5 ))}"
build="$root/build-fuzz"
targets=(loader_fuzz prefs_fuzz input_script_fuzz remote_config_fuzz)

bash "$root/tools/install-deps.sh" fuzz
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEAPFIN_FUZZ=ON \
  -DLEAPFIN_DESKTOP=OFF -DLEAPFIN_TESTS=OFF -DLEAPFIN_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

# Seeds: the game's own files of each kind.
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{loader_fuzz,prefs_fuzz,input_script_fuzz,remote_config_fuzz}
n=0
while IFS= read -r -d '' f; do
  cp "$f" "$seeds/loader_fuzz/$((n++)).json"
done < <(find "$root/assets/scenes" "$root/assets/templates" "$root/assets/levels" -name '*.json' -print0)
printf '{"CURRENT_LEVEL_V2": 3, "MAX_LEVEL": 4, "WORMS_AMOUNT": 250}\n' >"$seeds/prefs_fuzz/1.json"
printf '{}\n' >"$seeds/prefs_fuzz/2.json"
printf '{"Wins Before Ad": 2, "Fails Before Ad": 3}\n' >"$seeds/remote_config_fuzz/1.json"
n=0
while IFS= read -r -d '' f; do
  cp "$f" "$seeds/input_script_fuzz/$((n++)).txt"
done < <(find "$root/tests" -name '*.txt' -print0)
# The README's example script.
sed -n "/^# comments start with '#'/,/^\`\`\`/p" "$root/README.md" | sed '$d' >"$seeds/input_script_fuzz/readme.txt"

status=0
cd "$build"
for t in "${targets[@]}"; do
  mkdir -p "corpus/$t"
  # The loader reaches every component's fields and checks and gets the full
  # time; the other readers are a few dozen lines each.
  time=$seconds
  [ "$t" = loader_fuzz ] || time=$small
  echo "=== $t: ${time} s"
  # The first folder collects what the fuzzer finds; the seeds stay as they are.
  if ! "./$t" -max_total_time="$time" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
      "corpus/$t" "$seeds/$t" 2>"$t.log"; then
    status=1
    tail -n 40 "$t.log"
  fi
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$t.log" | sed "s/^/  $t /" || true
  grep -E "^#[0-9]+[[:space:]]+DONE" "$t.log" | tail -1 | sed "s/^/  /" || true
done
[ $status -eq 0 ] && echo "fuzz: no crash, sanitizer report, leak or timeout"
exit $status
