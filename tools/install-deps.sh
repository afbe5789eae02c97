#!/usr/bin/env bash
# Installs what building, testing and playing Leapfin needs on Debian 12.
# As root it installs what is missing; otherwise it prints the command to run.
# With the argument "portability" it also installs clang and libc++, which
# tools/check-portable.sh compiles with (CI does this).
set -euo pipefail

packages=(cmake g++ pkg-config libsdl2-dev libglm-dev nlohmann-json3-dev libstb-dev fonts-dejavu-core fonts-dejavu-extra
          libgtest-dev libbenchmark-dev)
if [[ "${1:-}" == "portability" ]]; then
  packages+=(clang libc++-dev libc++abi-dev)
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q "${missing[@]}"
else
  echo "Leapfin needs these Debian packages: ${missing[*]}" >&2
  echo "Install them with this command, then run this script again:" >&2
  echo "sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
