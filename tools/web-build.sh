#!/usr/bin/env bash
# Builds the browser page in build-web/: index.html, leapfin.js, leapfin.wasm
# and leapfin.data (the game's data and its fonts, packed). Debian packages
# only: emscripten, and SDL2 built for the browser from Debian's source
# package. SDL2 is built once and kept in build-web/deps/ (its configure step
# takes minutes); the game is built again like any CMake build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/build-web"
jobs="${LEAPFIN_JOBS:-$(nproc)}"

bash "$root/tools/install-deps.sh" web
# Debian's emscripten finds its JavaScript modules (acorn) there.
export NODE_PATH=/usr/share/nodejs
deps="$out/deps"
sdl="$deps/sdl2"

if [[ ! -f "$sdl/lib/libSDL2.a" ]]; then
  echo "web-build: SDL2 for the browser, from Debian's source package (once)"
  rm -rf "$deps/src" "$deps/sdl2-build"
  mkdir -p "$deps/src"
  (cd "$deps/src" && apt-get source -q libsdl2 >/dev/null)
  src=$(find "$deps/src" -maxdepth 1 -type d -name 'libsdl2-*' | head -n 1)
  [[ -n "$src" ]] || { echo "web-build: apt-get source libsdl2 gave no source folder" >&2; exit 1; }
  emcmake cmake -S "$src" -B "$deps/sdl2-build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$sdl" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF >"$deps/sdl2-configure.log"
  cmake --build "$deps/sdl2-build" -j"$jobs" >"$deps/sdl2-build.log"
  cmake --install "$deps/sdl2-build" >/dev/null
fi

# Debian's header-only libraries and the fonts, where the build looks.
mkdir -p "$deps/include" "$deps/fonts"
ln -sfn /usr/include/glm "$deps/include/glm"
ln -sfn /usr/include/nlohmann "$deps/include/nlohmann"
ln -sfn /usr/include/stb "$deps/include/stb"
for font in DejaVuSans DejaVuSans-Bold DejaVuSansCondensed; do
  cp -u "/usr/share/fonts/truetype/dejavu/$font.ttf" "$deps/fonts/"
done

emcmake cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release -DLEAPFIN_WEB=ON -DSDL2_DIR="$sdl/lib/cmake/SDL2" \
  -DLEAPFIN_WEB_INCLUDE="$deps/include" -DLEAPFIN_WEB_FONTS="$deps/fonts" >/dev/null
# Only the page: the soak and the tools are for the desktop.
cmake --build "$out" -j"$jobs" --target leapfin
echo "web-build: the page is in $out/ (index.html, leapfin.js, leapfin.wasm, leapfin.data)"
