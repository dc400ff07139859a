#!/usr/bin/env bash
# Installs what is missing, builds the portable code (plugin/model/) and its
# tests natively with the machine's g++ under AddressSanitizer and
# UndefinedBehaviorSanitizer (tests/native/), and runs them; a finding fails
# the run. The build folder is BUILD_DIR/sanitized, BUILD_DIR being
# $TICKWARDEN_BUILD_DIR or build/; every argument goes to ctest:
#   scripts/run-sanitized-tests.sh
#   scripts/run-sanitized-tests.sh -R sydney
set -Eeuo pipefail
trap 'echo "${0##*/}: stopped: \"$BASH_COMMAND\" failed (exit $?)" >&2' ERR
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${TICKWARDEN_BUILD_DIR:-$root/build}/sanitized
"$root/scripts/install-deps.sh"
cmake -S "$root/tests/native" -B "$build_dir" -DCMAKE_CXX_COMPILER=g++ >/dev/null
cmake --build "$build_dir" -j "${JOBS:-$(nproc)}" -- --no-print-directory >/dev/null
cd "$build_dir"
status=0
ctest --output-on-failure "$@" || status=$?
[ "$status" -eq 0 ] || echo "${0##*/}: sanitized tests report failures (exit $status)" >&2
exit "$status"
