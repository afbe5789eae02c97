#!/usr/bin/env bash
# Builds the browser page in build-web/: index.html, leapfin.js, leapfin.wasm
# and leapfin.data (the game's data and its fonts, packed), the app's manifest
# and icons, and its service worker (sw.js). Debian packages only: emscripten,
# SDL2 built for the browser from Debian's source package, and fonttools. SDL2
# is built once and kept in build-web/deps/ (its configure step takes
# minutes); the game is built again like any CMake build.
#
# The game itself, built for this machine in build/ (as tools/test.sh builds
# it), draws the icons and lists the characters of its texts, to which the
# fonts are cut down.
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

# The game for this machine: the icons' painter and the glyphs' list.
host="$root/build"
cmake -S "$root" -B "$host" -DCMAKE_BUILD_TYPE=Release -DLEAPFIN_DESKTOP=ON >/dev/null
cmake --build "$host" -j"$jobs" --target leapfin >/dev/null
game="$host/leapfin"

# Debian's header-only libraries, where the build looks.
mkdir -p "$deps/include" "$deps/fonts"
ln -sfn /usr/include/glm "$deps/include/glm"
ln -sfn /usr/include/nlohmann "$deps/include/nlohmann"
ln -sfn /usr/include/stb "$deps/include/stb"

# The fonts, cut down to the characters of the game's texts in both languages
# (2 MB of glyphs to a few dozen KB), again only when that list changes.
glyphs=$("$game" --list-glyphs)
if [[ "$(cat "$deps/glyphs.txt" 2>/dev/null)" != "$glyphs" ]]; then
  bash "$root/tools/web-fonts.sh" "$glyphs" "$deps/fonts"
  echo "$glyphs" >"$deps/glyphs.txt"
fi

emcmake cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release -DLEAPFIN_WEB=ON -DSDL2_DIR="$sdl/lib/cmake/SDL2" \
  -DLEAPFIN_WEB_INCLUDE="$deps/include" -DLEAPFIN_WEB_FONTS="$deps/fonts" >/dev/null
# Only the page: the soak and the tools are for the desktop.
cmake --build "$out" -j"$jobs" --target leapfin

# The icons: the game's fish on its jumper under the reef's sky, drawn by the
# game's own headless screenshot. The maskable one keeps the fish inside the
# middle circle that every launcher's mask leaves.
icon() {  # SCENE SIZE FILE
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --scene "$1" --width "$2" --height "$2" \
    --frames 2 --data-dir "$deps/icon-data" --screenshot "$out/$3" >/dev/null
}
icon Icon 192 icon-192.png
icon Icon 512 icon-512.png
icon Icon 180 apple-touch-icon.png
icon IconMaskable 512 icon-maskable-512.png
node "$root/tools/web-pack.js" "$out" "$root/platform/web/sw.js"
echo "web-build: the page is in $out/ (index.html, leapfin.js, leapfin.wasm, leapfin.data, sw.js, the manifest and icons)"
