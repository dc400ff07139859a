#!/usr/bin/env bash
# Installs what building and testing need on Debian 12: the 32-bit mingw-w64
# cross compiler, Wine with its 32-bit part, Xvfb and CMake. Idempotent: it
# only asks apt for packages that are missing, and only then updates indexes.
set -euo pipefail

packages=(cmake g++-mingw-w64-i686-posix wine wine32:i386 xvfb xauth imagemagick)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
