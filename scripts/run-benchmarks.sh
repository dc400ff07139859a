#!/usr/bin/env bash
# Installs what is missing, builds, and runs every benchmark program under Wine
# on a private virtual display, in the tests' Wine prefix and time zone; each
# prints its own figures. The build folder is build/ (or $TICKWARDEN_BUILD_DIR).
set -Eeuo pipefail
trap 'echo "${0##*/}: stopped: \"$BASH_COMMAND\" failed (exit $?)" >&2' ERR
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${TICKWARDEN_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" "$build_dir"
source "$root/scripts/wine-env.sh" "$build_dir" tests
for bench in "$build_dir"/bench/*.exe; do
  echo "== $(basename "$bench" .exe)"
  wine "$bench"
done
