#!/usr/bin/env bash
# Tests how scripts/exec.sh waits for a host that scripts/run-tickwarden.sh is
# still building or starting, with a stand-in for wine that records its
# arguments and exits as told; it needs neither Wine nor a display:
#   bash tests/exec_script/run.sh
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec_script=$here/../../scripts/exec.sh
scratch=$(mktemp -d)
run_script_stand_in=""
stop_run_script_stand_in() {
  [ -z "$run_script_stand_in" ] || kill "$run_script_stand_in" 2>/dev/null
  run_script_stand_in=""
}
trap 'stop_run_script_stand_in; rm -rf "$scratch"' EXIT

# A build folder as run-tickwarden.sh leaves it, less the files each case sets.
build=$scratch/build
app=$build/app
mkdir -p "$app" "$build/wineprefix" "$scratch/bin"
touch "$build/wineprefix/.tickwarden-ready" "$app/blackbox.exe"
cat >"$scratch/bin/wine" <<'WINE'
#!/usr/bin/env bash
echo "$*" >"$WINE_ARGUMENTS"
exit "$WINE_STATUS"
WINE
chmod +x "$scratch/bin/wine"

now_ms() {
  local microseconds=${EPOCHREALTIME/[.,]/}
  echo $((microseconds / 1000))
}
passed=0
failed=0
# check NAME WINE_STATUS: runs exec.sh with one command; sets out, err,
# status, took_ms and wine_args (empty when it did not start wine).
check() {
  name=$1
  case_failed=""
  rm -f "$scratch/wine_arguments"
  local started
  started=$(now_ms)
  out=$(TICKWARDEN_BUILD_DIR=$build PATH="$scratch/bin:$PATH" WINE_STATUS=$2 \
    WINE_ARGUMENTS=$scratch/wine_arguments bash "$exec_script" "@Tickwarden.task.new" \
    2>"$scratch/err" </dev/null)
  status=$?
  took_ms=$(($(now_ms) - started))
  err=$(<"$scratch/err")
  wine_args=$(cat "$scratch/wine_arguments" 2>/dev/null)
}
fail() {
  echo "FAIL: $name: $1"
  printf '%s\n' "exit $status after $took_ms ms; wine: ${wine_args:-not started}" "$out$err" |
    sed 's/^/  | /'
  case_failed=1
}
end_case() {
  if [ -n "$case_failed" ]; then failed=$((failed + 1)); else passed=$((passed + 1)); fi
  stop_run_script_stand_in
  rm -f "$app/display" "$app/starting"
}
expect_status() { [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"; }
expect_error() { grep -qF -- "$1" <<<"$err" || fail "no message \"$1\" on stderr"; }
expect_no_wine() { [ -z "$wine_args" ] || fail "wine was started"; }
expect_took_ms() {
  [ "$took_ms" -ge "$1" ] && [ "$took_ms" -le "$2" ] || fail "took $took_ms ms, expected $1 to $2"
}
# The host client gets the command and the rest of the 10 s: MIN to MAX ms.
expect_client_wait() {
  local pattern='^blackbox\.exe -wait-for-host ([0-9]+) -exec @Tickwarden\.task\.new$'
  if ! [[ $wine_args =~ $pattern ]]; then
    fail "wine did not run blackbox.exe -wait-for-host MS -exec @Tickwarden.task.new"
  elif [ "${BASH_REMATCH[1]}" -lt "$1" ] || [ "${BASH_REMATCH[1]}" -gt "$2" ]; then
    fail "the client waits ${BASH_REMATCH[1]} ms, expected $1 to $2"
  fi
}
# A run-tickwarden.sh that is still building: a live process named in app/starting.
start_run_script_stand_in() {
  sleep 60 &
  run_script_stand_in=$!
  echo "$run_script_stand_in" >"$app/starting"
}

# Nothing started the host: the answer comes at once, as always.
check "no run script" 0
expect_status 1
expect_error "no running host: start scripts/run-tickwarden.sh first."
expect_no_wine
expect_took_ms 0 2000
end_case

# A run script that ended without cleaning up is not waited for.
bash -c 'exit 0' &
ended_pid=$!
wait "$ended_pid"
echo "$ended_pid" >"$app/starting"
check "ended run script" 0
expect_status 1
expect_error "start scripts/run-tickwarden.sh first."
expect_no_wine
expect_took_ms 0 2000
end_case

# A running host: the client is asked to wait up to the whole 10 s.
echo ":7" >"$app/display"
check "host runs" 0
expect_status 0
expect_client_wait 9000 10000
end_case

# The client found no host in that time: the script names the wait.
echo ":7" >"$app/display"
check "no host came up" 1
expect_status 1
expect_error "no host came up on display :7 within 10 s of waiting"
end_case

# A run script that saves its display 1.5 s in: exec.sh waits for it, then
# gives the client what is left of the 10 s.
start_run_script_stand_in
(sleep 1.5 && echo ":7" >"$app/display") &
display_writer=$!
check "run script still building" 0
wait "$display_writer"
expect_status 0
expect_took_ms 1400 5000
expect_client_wait 5000 8600
end_case

# A run script that is still building after 10 s.
start_run_script_stand_in
check "run script building too long" 0
expect_status 1
expect_error "no host came up within 10 s of waiting: scripts/run-tickwarden.sh is still building or starting it."
expect_no_wine
expect_took_ms 9900 12000
end_case

# A command longer than a command line can hold is refused at once, before
# any wine start, instead of reading as "no host".
name="command too long for a command line"
case_failed=""
echo ":7" >"$app/display"
rm -f "$scratch/wine_arguments"
started=$(now_ms)
long_command="@Tickwarden.task.text $(printf 'w%.0s' $(seq 1 40000))"
out=$(TICKWARDEN_BUILD_DIR=$build PATH="$scratch/bin:$PATH" WINE_STATUS=0 \
  WINE_ARGUMENTS=$scratch/wine_arguments bash "$exec_script" "$long_command" 2>"$scratch/err")
status=$?
took_ms=$(($(now_ms) - started))
err=$(<"$scratch/err")
wine_args=$(cat "$scratch/wine_arguments" 2>/dev/null)
expect_status 2
expect_error "exec.sh: the command has ${#long_command} characters; a command line holds at most 32000"
expect_no_wine
end_case

echo "exec_script: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
