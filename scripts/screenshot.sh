#!/usr/bin/env bash
# Saves a picture of the display that scripts/run-tickwarden.sh runs on, also
# a private virtual one on a machine without a screen.
# Usage: scripts/screenshot.sh [FILE.png]   (default: tickwarden.png here)
set -Eeuo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${TICKWARDEN_BUILD_DIR:-$root/build}
file=${1:-tickwarden.png}
if [ ! -f "$build_dir/app/display" ]; then
  echo "${0##*/}: no running Tickwarden: start scripts/run-tickwarden.sh first." >&2
  exit 1
fi
display=$(cat "$build_dir/app/display")
if ! /usr/bin/import -display "$display" -window root "$file"; then
  echo "${0##*/}: could not take a picture of display $display" >&2
  exit 1
fi
echo "$file"
