#!/usr/bin/env bash
# Installs what is missing, then configures and builds (with tests) into
# BUILD_DIR: the argument, else $TICKWARDEN_BUILD_DIR, else build/.
set -Eeuo pipefail
trap 'echo "${0##*/}: stopped: \"$BASH_COMMAND\" failed (exit $?)" >&2' ERR
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-${TICKWARDEN_BUILD_DIR:-$root/build}}
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$build_dir" -j "${JOBS:-$(nproc)}" -- --no-print-directory >/dev/null
