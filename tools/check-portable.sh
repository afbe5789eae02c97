#!/usr/bin/env bash
# Checks that the engine and the game stay buildable for the planned browser
# build (clang with libc++): no <ranges> algorithms or views, <format>,
# std::source_location, std::bit_cast or std::jthread, and a clean compile with
# clang++ -stdlib=libc++ when that is installed.
set -euo pipefail
cd "$(dirname "$0")/.."

# Every folder of the floor plan (tools/layers.txt).
folders=()
for f in $(grep -vE '^\s*(#|$)' tools/layers.txt | awk '{print $1}'); do
  [ -d "$f" ] && folders+=("$f")
done
# The folders without SDL, which the compile below checks file by file.
game_sources=()
for f in $(grep -vE '^\s*(#|$)' tools/layers.txt | grep -vw sdl | awk '$1 != "app" && $1 != "bench" && $1 != "soak" && $1 != "fuzz" {print $1}'); do
  for s in "$f"/*.cpp; do [ -e "$s" ] && game_sources+=("$s"); done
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
if printf '%s\n' "${game_sources[@]}" | xargs -P"$(nproc)" -n4 \
    clang++ -stdlib=libc++ -std=c++20 -Wall -Wextra -fsyntax-only -I. $(pkg-config --cflags stb) \
      -DGLM_FORCE_SILENT_WARNINGS -DGLM_ENABLE_EXPERIMENTAL; then
  echo "check-portable: every folder without SDL compiles with clang++ and libc++"
  exit 0
fi
exit 1
