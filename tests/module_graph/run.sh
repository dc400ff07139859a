#!/usr/bin/env bash
# Tests scripts/check-module-graph.sh on the small source trees beside this
# script; says which expectation failed and exits 1 if any did:
#   bash tests/module_graph/run.sh
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
checker=$here/../../scripts/check-module-graph.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# check NAME ARGS...: runs the checker in this folder (so roots are named as
# given); sets out, err and status for the expectations that follow.
check() {
  name=$1
  shift
  out=$(cd "$here" && bash "$checker" "$@" 2>"$scratch/err" </dev/null)
  status=$?
  err=$(<"$scratch/err")
}
fail() {
  echo "FAIL: $name: $1"
  [ $# -lt 2 ] || printf '%s\n' "$2" | sed 's/^/  | /'
  failures=$((failures + 1))
}
expect_status() { [ "$status" -eq "$1" ] || fail "exit status $status, expected $1" "$out$err"; }
# The whole output, or only its cycle lines, must be the lines given.
expect_output() { [ "$out" = "$(printf '%s\n' "$@")" ] || fail "output differs" "$(diff <(printf '%s\n' "$@") - <<<"$out")"; }
expect_cycles() {
  got=$(grep -E '^(folder )?cycle: ' <<<"$out")
  [ "$got" = "$(printf '%s\n' "$@")" ] || fail "cycles differ" "$(diff <(printf '%s\n' "$@") - <<<"$got")"
}
expect_breaks() {
  got=$(grep -E '^(upward include|sideways include|unranked folder|rank without a folder): ' <<<"$out")
  [ "$got" = "$(printf '%s\n' "$@")" ] || fail "layer breaks differ" "$(diff <(printf '%s\n' "$@") - <<<"$got")"
}
expect_error() { grep -qF -- "$1" <<<"$err" || fail "no message \"$1\" on stderr" "$err"; }

# Each way an include is found: below the root before beside the file
# (app/app.cpp's "gfx/paint.h" is gfx/paint, not app/gfx/paint), beside the
# file ("app.h", "../settings/store.h"), by the one file of its name ("store.h"
# from app/); left out: system headers, host_api.h, a commented-out include and
# a name that two folders have ("log.h"). main.cpp is a lone .cpp, app/version.h
# a lone header; x.cpp including x.h adds no edge.
check clean clean
expect_status 0
expect_output \
  "== clean: modules" \
  "app/app -> gfx/paint, settings/store" \
  "app/gfx/paint -> (none)" \
  "app/version -> (none)" \
  "gfx/log -> (none)" \
  "gfx/paint -> settings/store" \
  "main -> app/app, app/version" \
  "settings/store -> (none)" \
  "util/log -> (none)" \
  "== clean: folders" \
  ". -> app" \
  "app -> gfx, settings" \
  "gfx -> settings" \
  "settings -> (none)" \
  "util -> (none)" \
  "== clean: ranks" \
  "4: ." \
  "3: app" \
  "2: gfx" \
  "1: settings, util" \
  "clean: layer order kept" \
  "clean: no cycles"
expect_error "app/app.cpp: log.h is ambiguous, left out"

# Two cycles through windows/list, one of them made by a .cpp's include; the
# shortest cycle through each module, each once, starting at its smallest name.
check module_cycle module_cycle
expect_status 1
expect_cycles \
  "cycle: windows/guard -> windows/list -> windows/task -> windows/guard" \
  "cycle: windows/list -> windows/popup -> windows/list"
grep -qFx "windows/menu -> windows/list" <<<"$out" || fail "no graph line for windows/menu" "$out"

check quiet --quiet module_cycle
expect_status 1
expect_output \
  "cycle: windows/guard -> windows/list -> windows/task -> windows/guard" \
  "cycle: windows/list -> windows/popup -> windows/list" \
  "module_cycle: layer order kept" \
  "module_cycle: cycles found (2 between modules, 0 between folders)"

# app/main -> style/look -> app/paths has no module cycle, but app and style
# include each other, so that whichever ranks lower includes the other upwards.
check folder_cycle folder_cycle
expect_status 1
expect_cycles "folder cycle: app -> style -> app"
expect_breaks "upward include: folder_cycle/style/look.cpp:2: style (rank 1) includes app/paths.h (app, rank 2)"

# Without a cycle, each include that leaves the layer order is named at its
# file and line: upwards from a header, found beside it ("../right/b.h"),
# upwards from a .cpp, and sideways to the other folder of the same line. The
# includes downwards (app/config.h, line 2 of left/a.cpp) and within a folder
# are in order.
check layer_breaks layer_breaks
expect_status 1
expect_cycles
expect_breaks \
  "upward include: layer_breaks/base/util.h:2: base (rank 1) includes right/b.h (right, rank 2)" \
  "upward include: layer_breaks/left/a.cpp:3: left (rank 2) includes app/config.h (app, rank 3)" \
  "sideways include: layer_breaks/left/a.h:2: left (rank 2) includes right/b.h (right, rank 2)"
grep -qFx "== layer_breaks: ranks" <<<"$out" || fail "no ranks" "$out"
grep -qFx "2: left, right" <<<"$out" || fail "left and right not side by side" "$out"
[ "$(tail -n 2 <<<"$out")" = "$(printf '%s\n' "layer_breaks: layer order broken (3 findings)" "layer_breaks: no cycles")" ] ||
  fail "verdicts differ" "$out"

# The ranks must name the folders that hold sources, no more and no fewer.
# Copies of the clean tree with another layers.txt.
with_layers() {
  rm -rf "$scratch/tree"
  cp -R "$here/clean" "$scratch/tree"
  printf '%s\n' "$@" >"$scratch/tree/layers.txt"
}
with_layers . app gfx settings
check unranked --quiet "$scratch/tree"
expect_status 1
expect_breaks "unranked folder: util holds sources but has no rank in $scratch/tree/layers.txt"
with_layers . app gfx "settings util" gone
check rank_without_folder --quiet "$scratch/tree"
expect_status 1
expect_breaks "rank without a folder: $scratch/tree/layers.txt ranks gone, which holds no .h or .cpp"

# A clean root after one with a cycle does not clear the failure.
check two_roots --quiet module_cycle clean
expect_status 1
[ "$(tail -n 1 <<<"$out")" = "clean: no cycles" ] || fail "clean root not checked after the first" "$out"

with_layers . "app gfx" settings util app/
check ranked_twice "$scratch/tree"
expect_status 2
expect_error "$scratch/tree/layers.txt: app is ranked twice (lines 2 and 5)"
[ -z "$out" ] || fail "output with a bad layers.txt" "$out"
rm "$scratch/tree/layers.txt"
check no_layers "$scratch/tree"
expect_status 2
expect_error "$scratch/tree has no layers.txt to rank its folders"
[ -z "$out" ] || fail "output without a layers.txt" "$out"

mkdir "$scratch/empty"
while IFS='|' read -r name arg message; do
  check "$name" "$arg"
  expect_status 2
  expect_error "$message"
  [ -z "$out" ] || fail "output on bad arguments" "$out"
done <<EOF
unknown option|--nope|unknown option --nope
missing folder|no_such_folder|no_such_folder is not a folder
no sources|$scratch/empty|no .h or .cpp files in $scratch/empty
EOF

if [ "$failures" -gt 0 ]; then
  echo "$failures failed expectation(s)"
  exit 1
fi
echo "all module graph checks pass"
