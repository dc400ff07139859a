#!/usr/bin/env bash
# Hands one command to the host that scripts/run-tickwarden.sh started, which
# broadcasts it to the plug-ins (or runs it, for "@Host.Reconfigure" and
# "@Host.Quit"). Usage: scripts/exec.sh "@Tickwarden.task.new"
# It finds the host through the same build folder (build/, or
# $TICKWARDEN_BUILD_DIR): its Wine prefix, and the display that
# run-tickwarden.sh saved in app/display. Exits non-zero when no host runs.
set -Eeuo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 \"@Command\"" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${TICKWARDEN_BUILD_DIR:-$root/build}
app="$build_dir/app"
if [ ! -f "$app/display" ] || [ ! -f "$app/blackbox.exe" ]; then
  echo "${0##*/}: no running host: start scripts/run-tickwarden.sh first." >&2
  exit 1
fi
source "$root/scripts/wine-env.sh" "$build_dir" exec
DISPLAY=$(cat "$app/display")
export DISPLAY
cd "$app"
status=0
wine blackbox.exe -exec "$1" || status=$?
case "$status" in
  0) ;;
  1) echo "${0##*/}: no host answers on display $DISPLAY" >&2 ;;
  2) echo "${0##*/}: the host did not answer" >&2 ;;
  *) echo "${0##*/}: blackbox.exe -exec ended with exit code $status" >&2 ;;
esac
exit "$status"
