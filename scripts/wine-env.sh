# shellcheck shell=bash
# Sourced by the scripts that run Windows programs under Wine:
#   source scripts/wine-env.sh BUILD_DIR tests   # test and benchmark runs
#   source scripts/wine-env.sh BUILD_DIR app     # run-tickwarden.sh
#   source scripts/wine-env.sh BUILD_DIR exec    # exec.sh, next to a running host
#   source scripts/wine-env.sh BUILD_DIR isolated NAME   # one test entry alone
#
# The tests have a Wine prefix of their own (BUILD_DIR/wineprefix-tests), so a
# running Tickwarden (prefix BUILD_DIR/wineprefix) and a test run never share a
# Wine server. A test run holds its prefix alone: a second run waits for the
# first. It makes the prefix's server persistent (each program then starts in
# milliseconds instead of a second) and at exit stops that server, with every
# program in the prefix, all of them its own, and its private Xvfb. Tickwarden
# runs without a persistent server, so nothing of it is stopped: its server
# ends with its last program. A script that gives up says why.
#
# A test entry that would collide with others on one server and screen (a
# host found by its window class, the cursor, the foreground window, screen
# captures) runs "isolated": in BUILD_DIR/wineprefixes/NAME, a copy of the
# tests' prefix made of hard links, with a server and an Xvfb of its own,
# both stopped at exit. The server outlives a killed entry by 30 s at most,
# and the entry's next run ends it first.

tickwarden_fail() {
  echo "${0##*/}: $*" >&2
  exit 1
}

tickwarden_build_dir=$(cd "$1" && pwd) || tickwarden_fail "no build folder $1"
tickwarden_mode=${2:-}
case "$tickwarden_mode" in
  tests) export WINEPREFIX="$tickwarden_build_dir/wineprefix-tests" ;;
  app | exec) export WINEPREFIX="$tickwarden_build_dir/wineprefix" ;;
  isolated)
    tickwarden_entry=${3:-}
    case "$tickwarden_entry" in
      "" | */* | .*) tickwarden_fail "wine-env.sh: isolated needs a plain entry name, not '$tickwarden_entry'" ;;
    esac
    export WINEPREFIX="$tickwarden_build_dir/wineprefixes/$tickwarden_entry"
    ;;
  *) tickwarden_fail "wine-env.sh: mode must be tests, app, exec or isolated, not '$tickwarden_mode'" ;;
esac
tickwarden_tests_prefix="$tickwarden_build_dir/wineprefix-tests"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# A test program that crashes must fail at once: without this, Wine starts its
# debugger, which waits on the display until the test's time-out.
case "$tickwarden_mode" in
  tests | isolated) WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winedbg.exe=d" ;;
esac
export WINEARCH=win32

tickwarden_xvfb_pid=""
tickwarden_started_server=""
tickwarden_exit_hooks=()

tickwarden_wine_cleanup() {
  local hook
  for hook in "${tickwarden_exit_hooks[@]}"; do
    eval "$hook" || true
  done
  if [ -n "$tickwarden_started_server" ]; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
  fi
  if [ -n "$tickwarden_xvfb_pid" ]; then
    # Wine's own programs on that display (its desktop) end soon after the
    # last program; let them, rather than break their X connection.
    [ -z "$tickwarden_started_server" ] && { timeout 10 wineserver -w 2>/dev/null || true; }
    kill "$tickwarden_xvfb_pid" 2>/dev/null || true
    wait "$tickwarden_xvfb_pid" 2>/dev/null || true
  fi
  [ -n "${tickwarden_use_lock:-}" ] && flock -u "$tickwarden_use_lock" 2>/dev/null
  return 0
}
trap tickwarden_wine_cleanup EXIT

# A private X display of the size the tests and pictures assume.
tickwarden_start_xvfb() {
  local displayfd display_number
  exec {displayfd}<> <(:)
  Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  tickwarden_xvfb_pid=$!
  if ! read -r -t 20 display_number <&"$displayfd"; then
    exec {displayfd}<&-
    tickwarden_fail "Xvfb did not report a display within 20 s"
  fi
  exec {displayfd}<&-
  export DISPLAY=":$display_number"
}

# The prefix's one-time set-up, guarded so that two scripts starting at once
# do not both run it: the second waits for the first and then finds it done.
tickwarden_prepare_prefix() {
  local lock log="$tickwarden_build_dir/wineboot.log"
  exec {lock}>"$WINEPREFIX.lock"
  if ! flock -n "$lock"; then
    echo "${0##*/}: waiting while another script sets up $WINEPREFIX" >&2
    flock -w 300 "$lock" || tickwarden_fail "$WINEPREFIX was still being set up after 5 minutes"
  fi
  if [ ! -f "$WINEPREFIX/.tickwarden-ready" ]; then
    mkdir -p "$WINEPREFIX"
    if ! wineboot --init >"$log" 2>&1 || ! wineserver -w; then
      tickwarden_fail "wineboot could not set up $WINEPREFIX; its output is in $log"
    fi
    # Without a window manager, let Wine draw frames itself: hiding a window is
    # then a matter of milliseconds instead of two seconds.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >>"$log" 2>&1 ||
      tickwarden_fail "could not set Wine's X11 driver options in $WINEPREFIX; see $log"
    local fonts="$WINEPREFIX/drive_c/windows/Fonts" f
    mkdir -p "$fonts"
    for f in tahoma tahomabd marlett symbol; do
      [ -f "/usr/share/wine/fonts/$f.ttf" ] && cp "/usr/share/wine/fonts/$f.ttf" "$fonts/"
    done
    wineserver -w
    touch "$WINEPREFIX/.tickwarden-ready"
  fi
  flock -u "$lock"
  exec {lock}>&-
}

# A copy of the tests' prefix for one isolated entry: hard links to its files,
# but files of its own for what a Wine server writes (the registry, the name
# of the server's folder). Made again when the tests' prefix is set up anew.
tickwarden_clone_tests_prefix() {
  (export WINEPREFIX="$tickwarden_tests_prefix" && tickwarden_prepare_prefix) || exit 1
  [ -f "$WINEPREFIX/.tickwarden-ready" ] &&
    [ ! "$tickwarden_tests_prefix/.tickwarden-ready" -nt "$WINEPREFIX/.tickwarden-ready" ] &&
    return 0
  rm -rf "$WINEPREFIX"
  mkdir -p "${WINEPREFIX%/*}"
  # A whole copy (some 600 MB) where the file system has no hard links.
  cp -al "$tickwarden_tests_prefix" "$WINEPREFIX" 2>/dev/null ||
    { rm -rf "$WINEPREFIX" && cp -a "$tickwarden_tests_prefix" "$WINEPREFIX"; } ||
    tickwarden_fail "could not copy $tickwarden_tests_prefix to $WINEPREFIX"
  rm -f "$WINEPREFIX/wineserver" "$WINEPREFIX/.tickwarden-ready"
  local f
  for f in system.reg user.reg userdef.reg .update-timestamp; do
    cp --remove-destination "$tickwarden_tests_prefix/$f" "$WINEPREFIX/$f" ||
      tickwarden_fail "could not copy $f into $WINEPREFIX"
  done
  touch "$WINEPREFIX/.tickwarden-ready"
}

# The zone, a Wine server that stays (SECONDS after its last program, or for
# good without an argument) and Wine's services, for a test run or entry.
tickwarden_start_test_server() {
  # The zone whose local times the tests expect; the build keeps its name.
  TZ=$(cmake -N -L "$tickwarden_build_dir" 2>/dev/null |
    sed -n 's/^TICKWARDEN_TEST_TIME_ZONE:STRING=//p')
  [ -n "$TZ" ] || tickwarden_fail "no TICKWARDEN_TEST_TIME_ZONE in $tickwarden_build_dir"
  export TZ
  if wineserver -k0 2>/dev/null; then
    echo "${0##*/}: using the Wine server that already runs for $WINEPREFIX" >&2
  else
    # Neither the server nor the services hold the lock: those that a killed
    # run left must not keep the next run waiting, which ends or uses them.
    wineserver "-p${1:-}" {tickwarden_use_lock}>&- ||
      tickwarden_fail "could not start a Wine server for $WINEPREFIX"
    tickwarden_started_server=1
  fi
  # Start Wine's services now, detached from our output and lock: a service
  # started by a test would hold the test runner's output pipe open after the
  # test ends.
  wine cmd /c exit </dev/null >/dev/null 2>&1 {tickwarden_use_lock}>&- ||
    tickwarden_fail "Wine cannot run programs in $WINEPREFIX"
}

# One run at a time holds the prefix; the lock goes at exit.
tickwarden_lock_prefix() {
  exec {tickwarden_use_lock}>"$WINEPREFIX.use.lock"
  if ! flock -n "$tickwarden_use_lock"; then
    echo "${0##*/}: another $1 uses $WINEPREFIX; waiting for it to end" >&2
    flock -w 3600 "$tickwarden_use_lock" ||
      tickwarden_fail "the other run in $WINEPREFIX did not end within an hour"
  fi
}

case "$tickwarden_mode" in
  tests)
    tickwarden_lock_prefix "test or benchmark run"
    tickwarden_start_xvfb
    tickwarden_prepare_prefix
    tickwarden_start_test_server
    ;;
  isolated)
    mkdir -p "${WINEPREFIX%/*}"
    tickwarden_lock_prefix "run of this entry"
    tickwarden_start_xvfb
    tickwarden_clone_tests_prefix
    # A server that a killed earlier run of this entry left is ended first.
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    tickwarden_start_test_server 30
    ;;
  app)
    if [ -z "${DISPLAY:-}" ]; then
      tickwarden_start_xvfb
      echo "No display: Tickwarden runs on a private virtual display $DISPLAY (1024 x 768);"
      echo "  scripts/screenshot.sh [FILE.png] saves a picture of it."
    fi
    tickwarden_prepare_prefix
    ;;
  exec)
    [ -f "$WINEPREFIX/.tickwarden-ready" ] ||
      tickwarden_fail "no Tickwarden has run in $tickwarden_build_dir: start scripts/run-tickwarden.sh first"
    ;;
esac
