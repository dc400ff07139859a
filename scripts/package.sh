#!/usr/bin/env bash
# Builds the release: Tickwarden.dll optimised for size and stripped, packed
# with its icons, first settings, user guide, changes and licence into
# build/dist/Tickwarden-VERSION.zip (or $TICKWARDEN_BUILD_DIR/dist). The
# release is built in its own folder, build/release, without the tests.
set -Eeuo pipefail
trap 'echo "${0##*/}: stopped: \"$BASH_COMMAND\" failed (exit $?)" >&2' ERR
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${TICKWARDEN_BUILD_DIR:-$root/build}
release_dir="$build_dir/release"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$release_dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
  -DCMAKE_BUILD_TYPE=MinSizeRel -DTICKWARDEN_TESTS=OFF -DTICKWARDEN_DIST_DIR="$build_dir/dist" \
  >/dev/null
cmake --build "$release_dir" --target release_archive -j "${JOBS:-$(nproc)}" \
  -- --no-print-directory >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$release_dir/CMakeCache.txt")
archive="$build_dir/dist/Tickwarden-$version.zip"
echo "$archive: $(stat -c %s "$archive") bytes;" \
  "Tickwarden.dll $(stat -c %s "$release_dir/Tickwarden.dll") bytes"
