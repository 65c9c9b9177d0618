#!/usr/bin/env bash
# Times gridday-report as a user runs it on a large network: the whole process (database load,
# the day, the table) for each table, its processor time and its peak memory.
#
#   bench/app/report_scale.sh [BUSES] [STATE]   # BUSES: 2000, 2383 or 13659 (default 13659), a
#                                               # network of bench/model/bench_networks.h; STATE: a
#                                               # scripts/db.sh state of its own (default state/bench)
# Loads the network into STATE's database (replacing its tables), then prints per table
# "TABLE: W s wall, U s user, M MB peak, L lines". Build gridday-report and gridday-bench-network
# first.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
buses=${1:-13659}
state=${2:-$top/state/bench}
build=${GRIDDAY_BUILD:-$top/build}
for exe in "$build/app/gridday-report" "$build/bench/gridday-bench-network"; do
  [ -x "$exe" ] || { echo "no program at $exe (build first)" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package time)" >&2; exit 1; }

"$top/scripts/db.sh" start "$state" >/dev/null
sql=$(mktemp)
out=$(mktemp)
measure=$(mktemp)
trap 'rm -f "$sql" "$out" "$measure"' EXIT
"$build/bench/gridday-bench-network" "$buses" "$sql"
"$top/scripts/db.sh" load "$state" "$sql"

source "$top/scripts/viewer_env.sh"
export_viewer_env "$state"
export GRIDDAY_PROFILE=stored
echo "gridday-report on $buses buses (load average: $(cut -d' ' -f1-3 /proc/loadavg))"
for table in hours flows n1 stress; do
  /usr/bin/time -o "$measure" -f '%e %U %M' "$build/app/gridday-report" -q "$table" >"$out" 2>/dev/null
  read -r wall user kb <"$measure"
  printf '%s: %s s wall, %s s user, %d MB peak, %d lines\n' "$table" "$wall" "$user" $((kb / 1024)) "$(wc -l <"$out")"
done
