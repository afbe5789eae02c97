#!/usr/bin/env bash
# Builds the browser page in build-web/: index.html, leapfin.js, leapfin.wasm
# and leapfin.data (the game's data and its fonts, packed), the app's manifest
# and icons, its scripts (page.js for the page; the program's runs in a
# worker) and its service worker (sw.js). Debian packages only: emscripten
# and fonttools; the page needs no SDL. The game is built again like any
# CMake build.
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

emcmake cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release -DLEAPFIN_WEB=ON \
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
echo "web-build: the page is in $out/ (index.html, page.js, leapfin.js, leapfin.wasm, leapfin.data, sw.js, the manifest and icons)"
