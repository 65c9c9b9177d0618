#!/usr/bin/env bash
# Measures how much processor an idle gridday uses: starts it on a private X server against a
# database state, waits for its main window, then reads its CPU time from /proc over a span.
#
#   bench/app/idle_cpu.sh [STATE] [SECONDS] [normal|interval]   # STATE: a scripts/db.sh state
#                                                               # (default state/db)
# interval: ticks "Interval Mode" first (a real click) and leaves the pointer resting on it.
# Prints "idle cpu (MODE): N.N % of one core over S s". Nothing is left running.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
state=${1:-$top/state/db}
span=${2:-10}
mode=${3:-normal}
program=${GRIDDAY_PROGRAM:-$top/build/app/gridday}

[ -x "$program" ] || { echo "no program at $program (build first)" >&2; exit 1; }
"$top/scripts/db.sh" start "$state" >/dev/null

source "$top/scripts/xvfb.sh"
xvfb_start
pid=
cleanup() {
  # Each step may fail (the program already gone): under set -e a failure would end the trap early.
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  xvfb_stop
}
trap cleanup EXIT

# The viewer's settings from the state's option file (never printed).
source "$top/scripts/viewer_env.sh"
export_viewer_env "$state"

out=$(mktemp)
trap 'cleanup; rm -f "$out"' EXIT
GRIDDAY_PRINT_RECTS=1 "$program" >"$out" 2>&1 &
pid=$!
title="176 Zar Ized Ozoz Odarura - MAIN WINDOW"
for _ in $(seq 1 1200); do
  grep -q '^rects done' "$out" && break
  sleep 0.05
done
grep -q '^rects done' "$out" || { echo "the viewer did not come up" >&2; exit 1; }
if [ "$mode" = interval ]; then
  read -r x y w h < <(awk '$1 == "rect" && $2 == "main/Interval" && $3 == "Mode" { print $4, $5, $6, $7; exit }' "$out")
  read -r wx wy < <(xwininfo -name "$title" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')
  xdotool mousemove $((wx + x + 8)) $((wy + y + h / 2)) mousedown 1 sleep 0.05 mouseup 1
fi
sleep 2  # past start-up work and the panels' last frames

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks "$pid")
x0=$(ticks "$XVFB_PID")
start=$(date +%s.%N)
sleep "$span"
t1=$(ticks "$pid")
x1=$(ticks "$XVFB_PID")
end=$(date +%s.%N)
awk -v a="$t0" -v b="$t1" -v xa="$x0" -v xb="$x1" -v hz="$hz" -v s="$start" -v e="$end" -v m="$mode" \
  'BEGIN { printf "idle cpu (%s): %.1f %% of one core over %.1f s (X server: %.1f %%)\n", m,
           100 * (b - a) / hz / (e - s), e - s, 100 * (xb - xa) / hz / (e - s) }'
