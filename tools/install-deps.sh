#!/usr/bin/env bash
# Installs what building, testing and playing Leapfin needs on Debian 12.
# As root it installs what is missing; otherwise it prints the command to run.
# An argument adds what one more job needs:
#   portability  clang and libc++, which tools/check-portable.sh compiles with (CI does this)
#   web          emscripten (with binaryen's wasm-opt) and fonttools (pyftsubset cuts the fonts
#                down to the game's glyphs), for tools/web-build.sh
#   browser      chromium and npm, for the browser test and benchmark (tools/web-test.sh)
#   fuzz         clang and its libFuzzer, for tools/fuzz.sh
set -euo pipefail

# xvfb and xdotool: the test that plays a session in a real window (tests/window/).
packages=(cmake g++ pkg-config libsdl2-dev libglm-dev nlohmann-json3-dev libstb-dev zlib1g-dev fonts-dejavu-core fonts-dejavu-extra
          libgtest-dev libbenchmark-dev xvfb xdotool)
case "${1:-}" in
  portability) packages+=(clang libc++-dev libc++abi-dev) ;;
  web) packages+=(emscripten binaryen fonttools) ;;
  browser) packages+=(chromium) ;;
  fuzz) packages+=(clang libclang-rt-14-dev) ;;
esac

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
# npm may come with a nodejs from elsewhere; Debian's own package otherwise.
if [[ "${1:-}" == "browser" ]] && ! command -v npm >/dev/null; then missing+=(npm); fi

[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  [[ ${#missing[@]} -eq 0 ]] || apt-get install -y -q "${missing[@]}"
else
  if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Leapfin needs these Debian packages: ${missing[*]}" >&2
    echo "Install them with this command, then run this script again:" >&2
    echo "sudo apt-get install ${missing[*]}" >&2
  fi
  exit 1
fi
