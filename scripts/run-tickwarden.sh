#!/usr/bin/env bash
# Installs what is missing, builds, and runs the host stand-in with Tickwarden
# loaded, on $DISPLAY or on a private virtual display when there is none.
# The build folder is build/ (or $TICKWARDEN_BUILD_DIR); the host and its files
# live in its app/ folder. While it runs, scripts/exec.sh hands it commands.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${TICKWARDEN_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" "$build_dir"
source "$root/scripts/wine-env.sh" "$build_dir"
app="$build_dir/app"
mkdir -p "$app/plugins/Tickwarden"
cp "$build_dir/blackbox.exe" "$app/"
cp "$build_dir/Tickwarden.dll" "$app/plugins/Tickwarden/"
# Icons and default settings; a settings file the user has edited is kept.
cp -n "$root/plugin/resources/"* "$app/plugins/Tickwarden/" 2>/dev/null || true
[ -f "$app/plugins.rc" ] || printf 'plugins\\Tickwarden\\Tickwarden.dll\r\n' >"$app/plugins.rc"
# scripts/exec.sh reads the display from here to reach this host.
echo "$DISPLAY" >"$app/display"
echo "Tickwarden runs on display $DISPLAY; close the host window or run"
echo "  scripts/exec.sh \"@Tickwarden.task.new\"   to broadcast a command."
cd "$app"
status=0
wine blackbox.exe "$@" || status=$?
rm -f "$app/display"
exit "$status"
