#!/usr/bin/env bash
# Every `#include "FOLDER/..."` of a source folder names that folder or one of the layers below it
# (README.md, "How it fits together"). Prints each include that reaches up or sideways, with its
# file and line, and ends with status 1 if there is one.
#   scripts/include-layers.sh   (from anywhere)
set -euo pipefail
cd "$(dirname "$0")/.."
# Folder: the folders its files may include, itself included.
declare -A may=(
  [cli]="cli"
  [model]="cli model"
  [runtime]="runtime"
  [picture]="runtime picture"
  [security]="cli model security"
  [glui]="cli model security runtime picture glui"
  [diagram]="cli model security runtime picture glui diagram"
  [charts]="cli model security runtime picture glui diagram charts"
  [shell]="cli model security runtime picture glui diagram charts shell"
  [ui]="cli model security runtime picture glui diagram charts shell ui"
  [app]="cli model security runtime picture glui diagram charts shell ui app"
  [data]="cli model data"
  [import]="cli model data import"
)
status=0
for folder in "${!may[@]}"; do
  [ -d "$folder" ] || continue
  while IFS=: read -r file line text; do
    [[ $text =~ ^#include\ \"([a-z_]+)/ ]] && target=${BASH_REMATCH[1]}
    [[ " ${may[$folder]} " == *" $target "* ]] && continue
    echo "$file:$line: $folder/ includes $target/, which is not below it: $text"
    status=1
  done < <(grep -rnE '^#include "[a-z_]+/' "$folder" --include=*.cpp --include=*.h || true)
done
[ "$status" -eq 0 ] && echo "every folder includes only the layers below it"
exit "$status"
