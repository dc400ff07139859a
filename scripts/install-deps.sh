#!/usr/bin/env bash
# Installs what building, packaging, testing (under Wine, and natively with the
# sanitizers), running and the code checks (scripts/check-code.sh) need on
# Debian 12, then checks that every command the scripts and the build call is
# there.
# Idempotent: it asks apt only for packages that are missing, and only then
# updates the package indexes.
set -euo pipefail

# Each package with the commands the scripts or the build take from it.
packages=(
  cmake                     # cmake, ctest; also makes the release archive
  make                      # the generator that cmake uses
  g++-mingw-w64-i686-posix  # i686-w64-mingw32-g++-posix, -gcc-posix, -dlltool, -strip, -objdump
  googletest                # /usr/src/googletest, built with the tests
  g++                       # g++ (and its sanitizer runtimes), for the native sanitized tests
  libgtest-dev              # /usr/include/gtest and its libraries, for the native tests
  tzdata                    # the zones that the native tests' TZ names
  wine                      # wine, wineserver, wineboot
  wine32:i386               # the 32-bit half of Wine that runs the 32-bit programs
  xvfb                      # Xvfb, the private virtual display
  xauth                     # Xvfb's authority helper
  imagemagick               # /usr/bin/convert (BMP to PNG), /usr/bin/import (screenshots)
  util-linux                # flock
  clang-format              # clang-format (14 on Debian 12)
  cppcheck                  # cppcheck
  shellcheck                # shellcheck
)
commands=(cmake ctest make g++ i686-w64-mingw32-g++-posix i686-w64-mingw32-gcc-posix
  i686-w64-mingw32-dlltool i686-w64-mingw32-strip i686-w64-mingw32-objdump
  wine wineserver wineboot Xvfb xauth /usr/bin/convert /usr/bin/import flock
  clang-format cppcheck shellcheck)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo_cmd[@]}" dpkg --add-architecture i386
  fi
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

absent=()
for c in "${commands[@]}"; do
  command -v "$c" >/dev/null || absent+=("$c")
done
[ -f /usr/src/googletest/CMakeLists.txt ] || absent+=(/usr/src/googletest)
[ -f /usr/include/gtest/gtest.h ] || absent+=(/usr/include/gtest)
[ -f /usr/share/zoneinfo/Europe/Berlin ] || absent+=(/usr/share/zoneinfo)
if [ ${#absent[@]} -gt 0 ]; then
  echo "install-deps.sh: still missing after the install: ${absent[*]}" >&2
  exit 1
fi
