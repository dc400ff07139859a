#!/usr/bin/env bash
# Installs what is missing, builds, and runs every benchmark program under Wine
# on a private virtual display; each prints its own figures.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$root/build}
"$root/scripts/build.sh" "$build_dir"
source "$root/scripts/wine-env.sh" "$build_dir" own-display
export TZ=Europe/Berlin
for bench in "$build_dir"/bench/*.exe; do
  echo "== $(basename "$bench" .exe)"
  wine "$bench"
done
