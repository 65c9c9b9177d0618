#!/usr/bin/env bash
# Measures how much processor an idle gridday uses: starts it on a private X server against a
# database state, waits for its main window, then reads its CPU time from /proc over a span.
#
#   bench/app/idle_cpu.sh [STATE] [SECONDS]   # STATE: a scripts/db.sh state (default state/db)
#
# Prints "idle cpu: N.N % of one core over S s". Nothing is left running.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
state=${1:-$top/state/db}
span=${2:-10}
program=${GRIDDAY_PROGRAM:-$top/build/app/gridday}

[ -x "$program" ] || { echo "no program at $program (build first)" >&2; exit 1; }
"$top/scripts/db.sh" start "$state" >/dev/null

source "$top/scripts/xvfb.sh"
xvfb_start
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  xvfb_stop
}
trap cleanup EXIT

# The viewer's settings from the state's option file (never printed).
source "$top/scripts/viewer_env.sh"
export_viewer_env "$state"

"$program" >/dev/null 2>&1 &
pid=$!
for _ in $(seq 1 200); do
  xwininfo -name "176 Zar Ized Ozoz Odarura - MAIN WINDOW" >/dev/null 2>&1 && break
  sleep 0.05
done
sleep 1  # past start-up work

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks)
start=$(date +%s.%N)
sleep "$span"
t1=$(ticks)
end=$(date +%s.%N)
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$start" -v e="$end" \
  'BEGIN { printf "idle cpu: %.1f %% of one core over %.1f s\n", 100 * (b - a) / hz / (e - s), e - s }'
