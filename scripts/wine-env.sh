# Sourced by the run and test scripts: a private Wine prefix inside the build
# folder, a persistent wineserver and, when there is no display, a private Xvfb.
# Usage: source scripts/wine-env.sh BUILD_DIR [need-own-display]
build_dir=$(cd "$1" && pwd)
export WINEPREFIX="$build_dir/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win32

tickwarden_xvfb_pid=""
if [ -z "${DISPLAY:-}" ] || [ "${2:-}" = "own-display" ]; then
  exec {displayfd}<> <(:)
  Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  tickwarden_xvfb_pid=$!
  read -r -t 20 display_number <&"$displayfd" || { echo "Xvfb did not start" >&2; exit 1; }
  exec {displayfd}<&-
  export DISPLAY=":$display_number"
fi

if [ ! -f "$WINEPREFIX/.tickwarden-ready" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot --init >/dev/null 2>&1
  wineserver -w
  # Without a window manager, let Wine draw frames itself: hiding a window is
  # then a matter of milliseconds instead of two seconds.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  fonts="$WINEPREFIX/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  for f in tahoma tahomabd marlett symbol; do
    [ -f "/usr/share/wine/fonts/$f.ttf" ] && cp "/usr/share/wine/fonts/$f.ttf" "$fonts/"
  done
  wineserver -w
  touch "$WINEPREFIX/.tickwarden-ready"
fi
wineserver -p
# Start Wine's services now, detached from our output: a service started by a
# test would hold the test runner's output pipe open after the test ends.
wine cmd /c exit </dev/null >/dev/null 2>&1

tickwarden_wine_cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "$tickwarden_xvfb_pid" ] && kill "$tickwarden_xvfb_pid" 2>/dev/null || true
}
trap tickwarden_wine_cleanup EXIT
