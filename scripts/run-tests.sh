#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite under Wine on
# a private virtual display, in the tests' own Wine prefix. The build folder is
# build/ (or $TICKWARDEN_BUILD_DIR); every argument goes to ctest:
#   scripts/run-tests.sh -R model
# The tests run side by side, as many at once as the machine has cores; a -j
# (--parallel) among the arguments, or CTEST_PARALLEL_LEVEL, says otherwise.
set -Eeuo pipefail
trap 'echo "${0##*/}: stopped: \"$BASH_COMMAND\" failed (exit $?)" >&2' ERR
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${TICKWARDEN_BUILD_DIR:-$root/build}
# The build folder used to be the first argument; a folder there is still taken.
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ] && [ -d "$1" ]; then
  echo "${0##*/}: taking $1 as the build folder; set TICKWARDEN_BUILD_DIR instead" >&2
  build_dir=$1
  shift
fi
"$root/scripts/build.sh" "$build_dir"
source "$root/scripts/wine-env.sh" "$build_dir" tests
cd "$build_dir"
parallel=(-j "$(nproc)")
[ -n "${CTEST_PARALLEL_LEVEL:-}" ] && parallel=()
for argument in "$@"; do
  case "$argument" in
    -j* | --parallel*) parallel=() ;;
  esac
done
status=0
ctest --output-on-failure "${parallel[@]}" "$@" || status=$?
# Screenshots are saved as BMP by the tests; add a PNG of each for people.
for bmp in "$build_dir"/artifacts/*.bmp "$build_dir"/artifacts/*/*.bmp; do
  [ -f "$bmp" ] && /usr/bin/convert "$bmp" "${bmp%.bmp}.png" 2>/dev/null || true
done
[ "$status" -eq 0 ] || echo "${0##*/}: ctest reports failures (exit $status)" >&2
exit "$status"
