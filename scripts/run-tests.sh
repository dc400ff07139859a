#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite under Wine on
# a private virtual display. Usage: scripts/run-tests.sh [BUILD_DIR] [ctest args]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$root/build}
shift || true
"$root/scripts/build.sh" "$build_dir"
source "$root/scripts/wine-env.sh" "$build_dir" own-display
cd "$build_dir"
status=0
ctest --output-on-failure "$@" || status=$?
# Screenshots are saved as BMP by the tests; add a PNG of each for people.
for bmp in "$build_dir"/artifacts/*.bmp "$build_dir"/artifacts/*/*.bmp; do
  [ -f "$bmp" ] && /usr/bin/convert "$bmp" "${bmp%.bmp}.png" 2>/dev/null || true
done
exit "$status"
