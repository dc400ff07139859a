#!/usr/bin/env bash
# Checks the include graph between the modules of a source tree and fails on
# any cycle, between modules or between folders.
#
#   scripts/check-module-graph.sh [--quiet] [ROOT...]
#
# ROOT defaults to the repository's plugin/ and host_standin/, each checked on
# its own. A module is a .h/.cpp pair with the same path without extension (or
# a lone .h or .cpp), named by its path below ROOT, e.g. windows/list_window; a
# module's folder is the first component of that path ("." at the top level).
# A quoted include is looked up below ROOT, then beside the including file, and
# a name without a folder then as the one file of that name anywhere below
# ROOT; includes found nowhere below ROOT (system headers, host_api.h) are left
# out. The output is one line "module -> dep, dep" per module, the same for the
# folders, one line "cycle: a -> b -> a" (or "folder cycle: ...") for each
# shortest cycle through a module or folder, and a verdict per ROOT.
# --quiet prints only the cycles and the verdicts.
# Exit status: 0 without cycles, 1 with a cycle, 2 on bad arguments.
set -euo pipefail
export LC_ALL=C

usage() { echo "usage: ${0##*/} [--quiet] [ROOT...]" >&2; exit "${1:-2}"; }

# The graph of ROOT's modules, sorted: a line "module" for each module and a
# line "module<TAB>dependency" for each include between two modules.
module_graph() (
  cd "$1"
  files=()
  while IFS= read -r f; do files+=("./$f"); done \
    < <(find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | sort)
  [ ${#files[@]} -gt 0 ] || { echo "${0##*/}: no .h or .cpp files in $1" >&2; exit 2; }
  awk '
    function module(f) { sub(/\.(h|cpp)$/, "", f); return f }
    function folder_of(f) { return f ~ /\// ? substr(f, 1, match(f, /\/[^\/]*$/) - 1) : "" }
    function normal(p,   n, part, kept, k, i, r) {  # drops "." and resolves ".."
      n = split(p, part, "/")
      for (i = 1; i <= n; i++)
        if (part[i] == "..") { if (k-- == 0) return "" }
        else if (part[i] != "." && part[i] != "") kept[++k] = part[i]
      for (i = 1; i <= k; i++) r = r (i > 1 ? "/" : "") kept[i]
      return r
    }
    function resolve(name, from,   r) {
      if ((r = normal(name)) in file) return r
      if (folder_of(from) != "" && (r = normal(folder_of(from) "/" name)) in file) return r
      if (name ~ /\//) return ""
      if (count[name] > 1) print from ": " name " is ambiguous, left out" > "/dev/stderr"
      return count[name] == 1 ? named[name] : ""
    }
    BEGIN {
      OFS = "\t"
      for (i = 1; i < ARGC; i++) {
        f = substr(ARGV[i], 3); file[f] = 1; print module(f)
        base = f; sub(/.*\//, "", base); count[base]++; named[base] = f
      }
    }
    /^[ \t]*#[ \t]*include[ \t]*"/ {
      from = substr(FILENAME, 3); name = $0
      sub(/^[^"]*"/, "", name); sub(/".*/, "", name)
      to = resolve(name, from)
      if (to != "" && module(to) != module(from)) print module(from), module(to)
    }' "${files[@]}" | sort -u
)

# The folder graph of a module graph, in the same form.
folder_graph() {
  awk -F'\t' -v OFS='\t' '
    function folder(m) { return m ~ /\// ? substr(m, 1, index(m, "/") - 1) : "." }
    NF == 1 { print folder($1) }
    NF == 2 && folder($1) != folder($2) { print folder($1), folder($2) }' | sort -u
}

print_graph() {
  awk -F'\t' '
    NF == 1 { node[++n] = $1 }
    NF == 2 { deps[$1] = deps[$1] (deps[$1] == "" ? "" : ", ") $2 }
    END { for (i = 1; i <= n; i++) print node[i] " -> " (deps[node[i]] == "" ? "(none)" : deps[node[i]]) }'
}

# For each node, the shortest cycle through it (breadth first), each cycle once,
# starting at its smallest node: "LABEL: a -> b -> a".
print_cycles() {
  awk -F'\t' -v label="$1" '
    NF == 1 { node[++n] = $1 }
    NF == 2 { succ[$1] = succ[$1] "\t" $2 }
    END {
      for (i = 1; i <= n; i++) {
        u = node[i]; split("", prev); head = 1; tail = 0; found = 0
        queue[++tail] = u
        while (head <= tail && !found) {
          x = queue[head++]; k = split(substr(succ[x], 2), out, "\t")
          for (j = 1; j <= k && !found; j++) {
            y = out[j]
            if (y in prev) continue
            prev[y] = x; queue[++tail] = y; found = (y == u)
          }
        }
        if (!found) continue
        len = 0; for (w = u; w != u || len == 0; w = prev[w]) path[++len] = w  # backwards
        first = 1; for (j = 2; j <= len; j++) if (path[j] < path[first]) first = j
        text = path[first]
        for (j = 1; j <= len; j++) text = text " -> " path[(first - j + len - 1) % len + 1]
        if (!(text in seen)) { seen[text] = 1; print label ": " text }
      }
    }'
}

quiet=0
roots=()
for arg in "$@"; do
  case $arg in
    --quiet) quiet=1 ;;
    -h | --help) usage 0 ;;
    -*) echo "${0##*/}: unknown option $arg" >&2; usage ;;
    *) [ -d "$arg" ] || { echo "${0##*/}: $arg is not a folder" >&2; usage; }
       roots+=("$arg") ;;
  esac
done
if [ ${#roots[@]} -eq 0 ]; then
  cd "$(dirname "$0")/.."
  roots=(plugin host_standin)
fi

status=0
for root in "${roots[@]}"; do
  modules=$(module_graph "$root") || exit 2
  folders=$(folder_graph <<<"$modules")
  if [ $quiet -eq 0 ]; then
    echo "== $root: modules"
    print_graph <<<"$modules"
    echo "== $root: folders"
    print_graph <<<"$folders"
  fi
  module_cycles=$(print_cycles cycle <<<"$modules")
  folder_cycles=$(print_cycles "folder cycle" <<<"$folders")
  printf '%s\n' "$module_cycles" "$folder_cycles" | sed '/^$/d'
  m=$(grep -c . <<<"$module_cycles" || true)
  f=$(grep -c . <<<"$folder_cycles" || true)
  if [ "$m" -eq 0 ] && [ "$f" -eq 0 ]; then
    echo "$root: no cycles"
  else
    echo "$root: cycles found ($m between modules, $f between folders)"
    status=1
  fi
done
exit $status
