#!/usr/bin/env bash
# Checks that the engine and the game stay buildable for the planned browser
# build (clang with libc++): no <ranges> algorithms or views, <format>,
# std::source_location, std::bit_cast or std::jthread, and a clean compile with
# clang++ -stdlib=libc++ when that is installed.
set -euo pipefail
cd "$(dirname "$0")/.."

folders=()
for f in engine game player level bosses ui tutorials ads presentation platform render sound app; do
  [ -d "$f" ] && folders+=("$f")
done
bad=$(grep -rnE '#include <(ranges|format|source_location)>|std::(ranges::|views::|format\(|source_location|bit_cast|jthread)' \
  "${folders[@]}" --include='*.h' --include='*.cpp' || true)
if [ -n "$bad" ]; then
  echo "Not portable to the browser build:"
  echo "$bad"
  exit 1
fi

if ! command -v clang++ >/dev/null || ! echo '#include <vector>' | clang++ -stdlib=libc++ -x c++ -std=c++20 -fsyntax-only - 2>/dev/null; then
  echo "check-portable: clang++ with libc++ not installed; only the source scan ran"
  exit 0
fi
# One compiler a core: each file is checked on its own.
if ls engine/*.cpp game/*.cpp player/*.cpp level/*.cpp bosses/*.cpp ui/*.cpp tutorials/*.cpp ads/*.cpp \
    presentation/*.cpp 2>/dev/null | xargs -P"$(nproc)" -n4 \
    clang++ -stdlib=libc++ -std=c++20 -Wall -Wextra -fsyntax-only -I. -DGLM_FORCE_SILENT_WARNINGS -DGLM_ENABLE_EXPERIMENTAL; then
  echo "check-portable: engine and game compile with clang++ and libc++"
  exit 0
fi
exit 1
