#!/usr/bin/env bash
# A script picks the task it added and deletes it, through scripts/exec.sh,
# on the real host with the real DLL: task.add, task.select with the same
# text, task.delete, and the other task stays. Runs alone under
# tests/e2e/run_isolated.sh, which gives it a Wine prefix, server and display:
#   run_isolated.sh BUILD_DIR NAME bash tests/exec_script/select_and_delete.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec_script=$here/../../scripts/exec.sh
build_dir=$(cd "$1" && pwd)
: "${WINEPREFIX:?runs under tests/e2e/run_isolated.sh}"
scratch=$(mktemp -d "$build_dir/select_and_delete.XXXXXX")
host_pid=""
cleanup() {
  if [ -n "$host_pid" ] && kill -0 "$host_pid" 2>/dev/null; then
    kill "$host_pid" 2>/dev/null
    wait "$host_pid" 2>/dev/null
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "FAIL: select_and_delete: $1"
  [ -f "$tasks" ] && sed 's/^/  | /' "$tasks"
  exit 1
}

# A build folder as scripts/run-tickwarden.sh leaves it for exec.sh: the host
# and the plug-in in app/, the display in app/display, and the prefix (this
# entry's own) as wineprefix.
app=$scratch/app
plugin=$app/plugins/Tickwarden
tasks=$plugin/Tickwarden.tsx
mkdir -p "$plugin"
cp "$build_dir/blackbox.exe" "$app/"
cp "$build_dir/Tickwarden.dll" "$plugin/"
printf 'plugins\\Tickwarden\\Tickwarden.dll\r\n' >"$app/plugins.rc"
ln -s "$WINEPREFIX" "$scratch/wineprefix"
echo "$DISPLAY" >"$app/display"
(cd "$app" && exec wine blackbox.exe </dev/null >/dev/null 2>&1) &
host_pid=$!

send() {
  TICKWARDEN_BUILD_DIR=$scratch bash "$exec_script" "$1" </dev/null ||
    fail "exec.sh \"$1\" ended with exit code $?"
}
# The text of each task in the file, one a line, in file order.
saved_texts() {
  tr -d '\r' <"$tasks" 2>/dev/null | sed -n 's/^Tickwarden\.task\[[0-9]*\]\.text: //p'
}

name="added by a script $$"
send "@Tickwarden.task.add +90 popup $name"
send "@Tickwarden.task.add +60 popup Water the plants"
send "@Tickwarden.task.select $name"
send "@Tickwarden.task.delete"
# Only the end state holds one task, and that is the second one added.
for _ in $(seq 1 150); do
  [ "$(saved_texts)" = "Water the plants" ] && break
  sleep 0.1
done
[ "$(saved_texts)" = "Water the plants" ] || fail "the task file does not hold the second task alone"
grep -q '^Tickwarden\.taskCount: 1' <(tr -d '\r' <"$tasks") || fail "the count is not 1"

send "@Host.Quit"
for _ in $(seq 1 100); do
  kill -0 "$host_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$host_pid" 2>/dev/null && fail "the host did not quit"
wait "$host_pid"
status=$?
host_pid=""
[ "$status" -eq 0 ] || fail "the host ended with exit code $status"
echo "select_and_delete: passed"
