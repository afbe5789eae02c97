#!/usr/bin/env bash
# Builds the browser page (tools/web-build.sh) and serves it until Ctrl+C:
#   tools/web-play.sh                 on http://127.0.0.1:8080/, for this machine's browser
#   tools/web-play.sh ADDRESS [PORT]  on another address of this machine, e.g. its address on
#                                     the home network, for a phone on that network
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
address="${1:-127.0.0.1}"
port="${2:-8080}"
bash "$root/tools/web-build.sh"
exec node "$root/tests/web/serve.js" "$root/build-web" "$port" "$address"
