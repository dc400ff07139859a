#!/usr/bin/env bash
# Runs one test entry alone: in a Wine prefix, server and X display of its own
# (scripts/wine-env.sh, mode isolated), all of them stopped when it ends.
#   run_isolated.sh BUILD_DIR NAME PROGRAM [ARGUMENT...]
set -uo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 BUILD_DIR NAME PROGRAM [ARGUMENT...]" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=$1
name=$2
shift 2
source "$root/scripts/wine-env.sh" "$build_dir" isolated "$name"
status=0
"$@" || status=$?
exit "$status"
