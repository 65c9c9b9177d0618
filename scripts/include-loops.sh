#!/usr/bin/env bash
# Include loops between the files of one source folder: x.h and x.cpp count as one file "x"; an
# edge y -> x for each `#include "FOLDER/y.h"` in x. Prints the order the files stand in (lowest
# first) when there is no loop; otherwise tsort names the files of each loop and the status is 1.
#   scripts/include-loops.sh [FOLDER]   (default ui, from the source root)
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-ui}
edges=$(
  for f in "$folder"/*.h "$folder"/*.cpp; do
    [ -e "$f" ] || continue
    x=$(basename "${f%.*}")
    echo "$x $x"  # every file is listed, also one that includes nothing of the folder
    sed -n "s|^#include \"$folder/\([^\"]*\)\.h\".*|\1|p" "$f" | while read -r y; do
      [ "$y" = "$x" ] || echo "$y $x"
    done
  done | sort -u
)
if ! order=$(tsort <<<"$edges"); then
  echo "include loops in $folder/ (tsort names their files above)" >&2
  exit 1
fi
echo "no include loop in $folder/; lowest first:"
echo $order
