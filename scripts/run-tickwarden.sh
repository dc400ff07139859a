#!/usr/bin/env bash
# Installs what is missing, builds, and runs the host stand-in with Tickwarden
# loaded, on $DISPLAY or, when there is none, on a private virtual display
# (scripts/screenshot.sh takes pictures of it). The build folder is build/ (or
# $TICKWARDEN_BUILD_DIR); the host and its files live in its app/ folder, the
# plug-in with its icons and first settings in app/plugins/Tickwarden/. While
# it runs, scripts/exec.sh hands it commands. Arguments go to blackbox.exe.
set -Eeuo pipefail
trap 'echo "${0##*/}: stopped: \"$BASH_COMMAND\" failed (exit $?)" >&2' ERR
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${TICKWARDEN_BUILD_DIR:-$root/build}
app="$build_dir/app"
# While this script builds and starts the host, scripts/exec.sh waits for it
# rather than say that no host runs.
mkdir -p "$app"
echo "$$" >"$app/starting"
trap 'rm -f "$app/starting"' EXIT
"$root/scripts/build.sh" "$build_dir"
source "$root/scripts/wine-env.sh" "$build_dir" app
tickwarden_exit_hooks+=('rm -f "$app/starting"')
plugin="$app/plugins/Tickwarden"
mkdir -p "$plugin"
cp "$build_dir/blackbox.exe" "$app/"
cp "$build_dir/Tickwarden.dll" "$plugin/"
# The icons and the settings a first run starts from; settings the user has
# edited are kept.
for f in "$root/plugin/resources/"*; do
  [ -e "$plugin/$(basename "$f")" ] || cp "$f" "$plugin/"
done
[ -f "$app/plugins.rc" ] || printf 'plugins\\Tickwarden\\Tickwarden.dll\r\n' >"$app/plugins.rc"
# scripts/exec.sh and scripts/screenshot.sh read the display from here.
echo "$DISPLAY" >"$app/display"
tickwarden_exit_hooks+=('rm -f "$app/display"')
cd "$app"
# The host takes a second or more to show its window; say that it runs only
# once it does, when scripts/exec.sh finds it. Short waits, so that a host that
# ends first leaves no waiting client behind for long.
announce_when_running() {
  local give_up_at=$((SECONDS + host_start_seconds))
  while ((SECONDS < give_up_at)); do
    if wine blackbox.exe -wait-for-host 1000 </dev/null >/dev/null 2>&1; then
      echo "Tickwarden runs on display $DISPLAY; close the host window or run"
      echo "  scripts/exec.sh \"@Tickwarden.task.new\"   to broadcast a command."
      return 0
    fi
  done
  echo "${0##*/}: the host has not shown its window within $host_start_seconds s" \
    "(scripts/exec.sh finds no host until it does)" >&2
}
host_start_seconds=60
announce_when_running &
tickwarden_exit_hooks+=("kill $! 2>/dev/null || true")
status=0
wine blackbox.exe "$@" || status=$?
[ "$status" -eq 0 ] || echo "${0##*/}: blackbox.exe ended with exit code $status" >&2
exit "$status"
