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
ctest --output-on-failure "$@"
