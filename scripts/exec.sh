#!/usr/bin/env bash
# Hands one command to the host that scripts/run-tickwarden.sh started, which
# broadcasts it to the plug-ins (or runs it, for "@Host.Reconfigure" and
# "@Host.Quit"). Usage: scripts/exec.sh "@Tickwarden.task.new"
# It finds the host through the same build folder (build/, or
# $TICKWARDEN_BUILD_DIR): its Wine prefix, and the display that
# run-tickwarden.sh saved in app/display. A host that run-tickwarden.sh is
# still building or starting gets up to 10 s to come up; exits non-zero when
# no host runs by then.
set -Eeuo pipefail
host_wait_seconds=10
if [ $# -ne 1 ]; then
  echo "usage: $0 \"@Command\"" >&2
  exit 2
fi
# Windows starts no program whose command line is longer than 32,767
# characters: a longer command would never reach the host.
max_command_length=32000
if [ "${#1}" -gt "$max_command_length" ]; then
  echo "${0##*/}: the command has ${#1} characters; a command line holds at most $max_command_length" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${TICKWARDEN_BUILD_DIR:-$root/build}
app="$build_dir/app"
now_ms() {
  local microseconds=${EPOCHREALTIME/[.,]/}
  echo $((microseconds / 1000))
}
give_up_at_ms=$(($(now_ms) + host_wait_seconds * 1000))
# run-tickwarden.sh names itself in app/starting while it runs; it saves the
# display only once that is there, a second or so before the host.
run_script_runs() {
  local pid
  pid=$(cat "$app/starting" 2>/dev/null) && [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null
}
while [ ! -f "$app/display" ] && (($(now_ms) < give_up_at_ms)) && run_script_runs; do
  sleep 0.1
done
if [ ! -f "$app/display" ] || [ ! -f "$app/blackbox.exe" ]; then
  if run_script_runs; then
    echo "${0##*/}: no host came up within ${host_wait_seconds} s of waiting:" \
      "scripts/run-tickwarden.sh is still building or starting it." >&2
  else
    echo "${0##*/}: no running host: start scripts/run-tickwarden.sh first." >&2
  fi
  exit 1
fi
source "$root/scripts/wine-env.sh" "$build_dir" exec
DISPLAY=$(cat "$app/display")
export DISPLAY
cd "$app"
status=0
wait_ms=$((give_up_at_ms - $(now_ms)))
((wait_ms > 0)) || wait_ms=0
wine blackbox.exe -wait-for-host "$wait_ms" -exec "$1" || status=$?
case "$status" in
  0) ;;
  1) echo "${0##*/}: no host came up on display $DISPLAY within ${host_wait_seconds} s of waiting;" \
    "is scripts/run-tickwarden.sh still running?" >&2 ;;
  2) echo "${0##*/}: the host did not answer" >&2 ;;
  *) echo "${0##*/}: blackbox.exe -exec ended with exit code $status" >&2 ;;
esac
exit "$status"
