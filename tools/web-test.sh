#!/usr/bin/env bash
# The browser test: builds the page (tools/web-build.sh), then plays it in
# Debian's headless Chromium through npm's playwright-core, with a phone's
# touch screen, from a server on 127.0.0.1 (tests/web/play_test.js; then
# tests/web/replay_test.js replays the page's recordings with build/leapfin). Skips,
# saying why, only where the browser cannot start.
#   tools/web-test.sh          build and test
#   tools/web-test.sh --bench  build, then measure (tests/web/bench.js: sizes, first frame, frames
#                              and main-thread time, also with the CPU 4x slower on level 1 and a
#                              boss level, and the page's memory over 10 minutes of random touches;
#                              about 15 minutes; figures in docs/performance.md)
#   tools/web-test.sh --load   build, then measure loading: bytes and first frame on 127.0.0.1
#                              and on a 4G profile (tests/web/load_bench.js; figures in docs/)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/build-web"
# The version the test was written against; npm keeps it in build-web/e2e/.
playwright=1.66.1

bash "$root/tools/web-build.sh"
bash "$root/tools/install-deps.sh" browser
e2e="$out/e2e"
if [[ ! -f "$e2e/node_modules/playwright-core/package.json" ]] ||
   ! grep -q "\"version\": \"$playwright\"" "$e2e/node_modules/playwright-core/package.json"; then
  mkdir -p "$e2e"
  npm install --prefix "$e2e" --no-audit --no-fund --no-save --silent "playwright-core@$playwright"
fi

if [[ "${1:-}" == "--bench" ]]; then
  exec node "$root/tests/web/bench.js" "$out" "$e2e/node_modules"
fi
if [[ "${1:-}" == "--load" ]]; then
  exec node "$root/tests/web/load_bench.js" "$out" "$e2e/node_modules"
fi
node "$root/tests/web/play_test.js" "$out" "$e2e/node_modules"
# The page's recordings are replayed by the desktop build's program.
if [[ ! -x "$root/build/leapfin" ]]; then
  cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DLEAPFIN_DESKTOP=ON >/dev/null
  cmake --build "$root/build" -j"${LEAPFIN_JOBS:-$(nproc)}" --target leapfin
fi
exec node "$root/tests/web/replay_test.js" "$out" "$e2e/node_modules" "$root/build/leapfin"
