#!/usr/bin/env bash
# Lists the include edges between the code's folders (engine/core, game/story, app/checker, ...)
# and fails when they form a cycle, so that folders keep including each other one way only.
#   tools/folder_cycles.sh          check; prints the cycles found
#   tools/folder_cycles.sh --edges  also prints every edge with its number of includes
set -euo pipefail
cd "$(dirname "$0")/.."

show_edges=0
[ "${1:-}" = "--edges" ] && show_edges=1

# A file's folder is its first two path parts; a file right in engine/ or game/ belongs to that.
folder_of() {
  local dir
  dir=$(dirname "$1")
  echo "$dir" | cut -d/ -f1-2
}

edges=$(
  git ls-files 'engine/*' 'game/*' 'app/*' | grep -E '\.(cpp|h)$' | while read -r file; do
    from=$(folder_of "$file")
    { grep -oE '^#include "[^"]+"' "$file" || true; } | sed -E 's/^#include "([^"]+)"/\1/' | while read -r inc; do
      case "$inc" in engine/* | game/* | app/*) ;; *) continue ;; esac
      to=$(folder_of "$inc")
      [ "$from" != "$to" ] && echo "$from $to"
    done
  done | sort | uniq -c
)

if [ "$show_edges" = 1 ]; then
  echo "$edges" | awk '{ printf "%-22s -> %-22s %d\n", $2, $3, $1 }'
fi

# Depth-first search over the folder graph; a back edge is a cycle.
echo "$edges" | awk '
  { from = $2; to = $3; out[from] = out[from] " " to; nodes[from] = 1; nodes[to] = 1 }
  function visit(n,    i, parts, k, m, path) {
    state[n] = 1
    stack[++depth] = n
    k = split(out[n], parts, " ")
    for (i = 1; i <= k; i++) {
      m = parts[i]
      if (state[m] == 1) {
        path = m
        for (j = depth; j >= 1 && stack[j] != m; j--) path = stack[j] " -> " path
        print "cycle: " m " -> " path
        cycles++
      } else if (state[m] == 0) {
        visit(m)
      }
    }
    depth--
    state[n] = 2
  }
  END {
    for (n in nodes) if (state[n] == 0) visit(n)
    if (cycles > 0) { print cycles " include cycle(s) between folders"; exit 1 }
    print "folders include each other one way only"
  }'
