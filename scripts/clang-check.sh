#!/usr/bin/env bash
# Checks that clang accepts every source file the fuzz targets are made of.
# The fuzz targets are built with clang (scripts/fuzz.sh) and everything else
# with g++, which accepts some C++20 that clang 14 refuses; this catches such
# a file in the test run instead of at the next fuzzing. Front end only
# (-fsyntax-only: parsing, templates, diagnostics; no code), one clang per
# file, as many at once as there are cores.
# Usage: scripts/clang-check.sh <build dir> [clang++]
#   The build dir's compile_commands.json gives the files and their include
#   paths and definitions; the tests, the benchmarks and the SDL back end
#   (not part of the fuzz build) are left out.
set -euo pipefail
BUILD=${1:?usage: scripts/clang-check.sh <build dir> [clang++]}
CLANG=${2:-clang++-14}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
DB="$BUILD/compile_commands.json"
[ -f "$DB" ] || { echo "clang-check: no $DB" >&2; exit 2; }

# One line per file: the flags that matter to the front end, then the file.
list=$(mktemp)
trap 'rm -f "$list"' EXIT
grep '"command":' "$DB" | grep -v 'SDL2' | while read -r line; do
  cmd=${line#*\"command\": \"}
  cmd=${cmd%\",}
  file=${cmd##* }
  case "${file#"$ROOT"/}" in tests/* | bench/* | /*) continue ;; esac
  flags=()
  read -ra words <<< "$cmd"
  for ((i = 1; i < ${#words[@]}; ++i)); do
    case "${words[i]}" in
      -I* | -D* | -std=*) flags+=("${words[i]}") ;;
      -isystem) flags+=(-isystem "${words[i + 1]}") ;;
    esac
  done
  printf '%s\n' "${flags[*]} $file"
done | sort -u > "$list"
[ -s "$list" ] || { echo "clang-check: no source files in $DB" >&2; exit 2; }

failed=0
xargs -P "$(nproc)" -L 1 "$CLANG" -fsyntax-only -w < "$list" || failed=1
echo "clang-check: $(wc -l < "$list") files, $([ $failed = 0 ] && echo accepted || echo 'some refused (above)') by $CLANG"
exit $failed
