#!/usr/bin/env bash
# How soon a key shows on the screen: the viewer on a large network, "n" (the N-1 view) pressed
# over its overview again and again, each time the moment the overview first differs from before
# the key. Run after the background N-1 screening, and once while it runs.
#
#   bench/app/key_latency.sh CASE_FILE [PRESSES]   # e.g. the 13,659-bus case of first_frame.sh
# Prints one line per press, "during N-1" or "after N-1", in ms from the key to the first changed
# capture (an upper bound: a capture of the window takes some ms of its own).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
case_file=${1:?usage: key_latency.sh CASE_FILE [PRESSES]}
presses=${2:-6}
state=$top/state/key-latency
program=${GRIDDAY_PROGRAM:-$top/build/app/gridday}
importer=${GRIDDAY_IMPORTER:-$top/build/import/gridday-import}
source "$top/bench/app/viewer_on_case.sh"
viewer_on_case "$case_file" "$state"
dir=$(mktemp -d)
viewer_files+=("$dir")
win=$(xdotool search --name ".* - MAIN WINDOW" | head -1)
read -r wx wy < <(xwininfo -id "$win" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {print x, $4}')
xdotool mousemove $((wx + 600)) $((wy + 200))
shot() { xwd -id "$win" -silent >"$1"; }
now_ms() { date +%s%3N; }
# One press: the capture before, the key, then captures until one differs.
press() {
  shot "$dir/before.xwd"
  local t0 t
  t0=$(now_ms)
  xdotool key n
  while :; do
    shot "$dir/after.xwd"
    t=$(now_ms)
    cmp -s "$dir/before.xwd" "$dir/after.xwd" || break
    [ $((t - t0)) -lt 5000 ] || { echo "no change in 5 s" >&2; return 1; }
  done
  echo "$1: $((t - t0)) ms"
  # Let the picture settle before the next press.
  shot "$dir/before.xwd"
  until shot "$dir/after.xwd"; cmp -s "$dir/before.xwd" "$dir/after.xwd"; do cp "$dir/after.xwd" "$dir/before.xwd"; done
}
if grep -q '^N-1 SCREENING' "$out" && ! grep -q '^N-1 SCREENED IN' "$out"; then
  press "during N-1"
  press "during N-1"
fi
viewer_wait_n1
for ((k = 0; k < presses; k++)); do press "after N-1"; done
