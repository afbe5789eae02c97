#!/usr/bin/env bash
# The browser test: builds the page (tools/web-build.sh), then plays it in
# Debian's headless Chromium through npm's playwright-core, with a phone's
# touch screen, from a server on 127.0.0.1 (tests/web/play_test.js). Skips,
# saying why, only where the browser cannot start.
#   tools/web-test.sh          build and test
#   tools/web-test.sh --bench  build, then measure (tests/web/bench.js: sizes, first frame, frames
#                              and main-thread time, also with the CPU 4x slower on level 1 and a
#                              boss level, and the page's memory over 10 minutes of random touches;
#                              about 15 minutes; figures in docs/performance.md)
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
exec node "$root/tests/web/play_test.js" "$out" "$e2e/node_modules"
