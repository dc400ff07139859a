#!/usr/bin/env bash
# Checks the include graph between the modules of a source tree: it fails on
# any cycle, between modules or between folders, and on any include that
# breaks the order of the tree's layers.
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
# out.
#
# ROOT/layers.txt ranks the folders: one line per layer, the top layer first,
# each line naming its folders ("." for the top level, "#" starts a comment).
# A folder may include only the folders of the lines below its own: an include
# of a folder above it or beside it on its line breaks the order. Every folder
# that holds sources needs a rank, and every folder ranked must hold sources.
#
# The output is one line "module -> dep, dep" per module, the same for the
# folders, one line "RANK: folder, folder" per layer (the bottom layer is rank
# 1), one line "cycle: a -> b -> a" (or "folder cycle: ...") for each shortest
# cycle through a module or folder, one line for each include that breaks the
# layer order ("upward include: FILE:LINE: ..." or "sideways include: ...")
# and for each folder without a rank or rank without a folder, and two
# verdicts per ROOT, layers then cycles. --quiet prints only the cycles, the
# breaks and the verdicts.
# Exit status: 0 without cycles or breaks, 1 with either, 2 on bad arguments
# or a missing or bad layers.txt.
set -euo pipefail
export LC_ALL=C

usage() { echo "usage: ${0##*/} [--quiet] [ROOT...]" >&2; exit "${1:-2}"; }

# The includes of ROOT's modules, in the order of the files and their lines: a
# line "module" for each module, then a line
# "module<TAB>dependency<TAB>FILE:LINE<TAB>included file" for each include
# between two modules.
module_includes() (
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
      if (to != "" && module(to) != module(from)) print module(from), module(to), from ":" FNR, to
    }' "${files[@]}"
)

# The module graph of the includes, sorted: a line "module" for each module and
# a line "module<TAB>dependency" for each include between two modules.
module_graph() { cut -f1,2 | sort -u; }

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

# The ranks of ROOT/layers.txt: a line "folder<TAB>rank" per folder, the top
# layer first, the bottom layer rank 1. A missing file or a folder named twice
# ends the check (exit 2).
layer_ranks() {
  local layers=$1/layers.txt
  [ -f "$layers" ] || { echo "${0##*/}: $1 has no layers.txt to rank its folders" >&2; exit 2; }
  awk -v layers="$layers" '
    { sub(/#.*/, "") }
    NF > 0 {
      ++n
      for (i = 1; i <= NF; i++) {
        f = $i; sub(/\/$/, "", f)  # "host/" names host
        if (f in line) {
          printf "%s: %s is ranked twice (lines %d and %d)\n", layers, f, line[f], FNR > "/dev/stderr"
          bad = 1
        }
        line[f] = FNR; layer[f] = n; order[++count] = f
      }
    }
    END {
      if (bad) exit 2
      for (i = 1; i <= count; i++) print order[i] "\t" (n - layer[order[i]] + 1)
    }' "$layers" || exit 2
}

# "RANK: folder, folder" per layer, top first.
print_ranks() {
  awk -F'\t' '
    { if (!($2 in names)) rank[++n] = $2; names[$2] = names[$2] (names[$2] == "" ? "" : ", ") $1 }
    END { for (i = 1; i <= n; i++) print rank[i] ": " names[rank[i]] }'
}

# The breaks of the layer order: a folder that holds sources and has no rank,
# a rank of a folder without sources, and each include of a folder above or
# beside the including file's own, at its file and line below ROOT.
print_layer_breaks() {
  awk -F'\t' -v root="$1" -v ranks="$2" '
    function folder(m) { return m ~ /\// ? substr(m, 1, index(m, "/") - 1) : "." }
    BEGIN {
      while ((getline entry < ranks) > 0) {
        split(entry, part, "\t"); rank[part[1]] = part[2]; ranked[++n] = part[1]
      }
    }
    NF == 1 && !(folder($1) in held) {
      held[folder($1)] = 1
      if (!(folder($1) in rank))
        print "unranked folder: " folder($1) " holds sources but has no rank in " root "/layers.txt"
    }
    NF == 4 {
      a = folder($1); b = folder($2)
      if (a == b || !(a in rank) || !(b in rank) || rank[b] < rank[a]) next
      print (rank[b] > rank[a] ? "upward" : "sideways") " include: " root "/" $3 ": " \
        a " (rank " rank[a] ") includes " $4 " (" b ", rank " rank[b] ")"
    }
    END {
      for (i = 1; i <= n; i++)
        if (!(ranked[i] in held))
          print "rank without a folder: " root "/layers.txt ranks " ranked[i] ", which holds no .h or .cpp"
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

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for root in "${roots[@]}"; do
  includes=$(module_includes "$root") || exit 2
  layer_ranks "$root" >"$scratch/ranks"
  modules=$(module_graph <<<"$includes")
  folders=$(folder_graph <<<"$modules")
  if [ $quiet -eq 0 ]; then
    echo "== $root: modules"
    print_graph <<<"$modules"
    echo "== $root: folders"
    print_graph <<<"$folders"
    echo "== $root: ranks"
    print_ranks <"$scratch/ranks"
  fi
  module_cycles=$(print_cycles cycle <<<"$modules")
  folder_cycles=$(print_cycles "folder cycle" <<<"$folders")
  breaks=$(print_layer_breaks "$root" "$scratch/ranks" <<<"$includes")
  printf '%s\n' "$module_cycles" "$folder_cycles" "$breaks" | sed '/^$/d'
  b=$(grep -c . <<<"$breaks" || true)
  if [ "$b" -eq 0 ]; then
    echo "$root: layer order kept"
  else
    echo "$root: layer order broken ($b $([ "$b" -eq 1 ] && echo finding || echo findings))"
    status=1
  fi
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
