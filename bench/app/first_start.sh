#!/usr/bin/env bash
# Measures a user's first start: clones this repository's checked-out commit into a scratch folder,
# runs scripts/run.sh there on a private X server (no ccache, nothing built before) and times it
# until the main window is on the screen. Packages must be installed already.
#
#   bench/app/first_start.sh [TIMEOUT-SECONDS]
#
# Prints the time, the processor time the start cost (run.sh and everything it waited for), and how
# busy the machine was meanwhile (load average, share of the processors in use). The clone, its database server, the viewer and the X server are removed afterwards.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
timeout_s=${1:-900}
title="176 Zar Ized Ozoz Odarura - MAIN WINDOW"

scratch=$(mktemp -d /tmp/gridday-first-start.XXXXXX)
clone=$scratch/gridday
pid=
source "$top/scripts/xvfb.sh"
cleanup() {
  # Every step runs, whatever the one before gave (a killed program's wait status is not 0).
  set +e
  # run.sh and whatever it started (the build, the viewer) form one process group.
  [ -n "$pid" ] && kill -- "-$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  [ -d "$clone/state/db" ] && "$clone/scripts/db.sh" stop "$clone/state/db" >/dev/null 2>&1
  xvfb_stop
  rm -rf "$scratch"
}
trap cleanup EXIT

git clone -q "$top" "$clone"
git -C "$clone" checkout -q "$(git -C "$top" rev-parse HEAD)"
xvfb_start

# Processor time in use (all processors, every process) from /proc/stat: busy and total jiffies.
cpu_ticks() { awk '/^cpu / { idle = $5 + $6; t = 0; for (i = 2; i <= NF; i++) t += $i; print t - idle, t }' /proc/stat; }
read -r busy0 total0 < <(cpu_ticks)
load0=$(cut -d' ' -f1 /proc/loadavg)
start=$(date +%s.%N)

# An honest first build: no compiler cache, and the private database of the clone.
(
  cd "$clone"
  exec setsid env -u CMAKE_CXX_COMPILER_LAUNCHER -u CMAKE_C_COMPILER_LAUNCHER CCACHE_DISABLE=1 \
    $(compgen -e | grep '^GRIDDAY_' | sed 's/^/-u /') scripts/run.sh
) >"$scratch/run.log" 2>&1 &
pid=$!

until xwininfo -name "$title" >/dev/null 2>&1; do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "run.sh ended before the main window appeared:" >&2
    tail -20 "$scratch/run.log" >&2
    exit 1
  fi
  if awk -v s="$start" -v now="$(date +%s.%N)" -v t="$timeout_s" 'BEGIN { exit !(now - s > t) }'; then
    echo "no main window after $timeout_s s" >&2
    exit 1
  fi
  sleep 0.2
done
end=$(date +%s.%N)
# run.sh became the viewer (exec) and has waited for the whole build: its own and its children's
# processor time is what the first start costs, whatever else runs on the machine.
cost=$(awk -v hz="$(getconf CLK_TCK)" '{ printf "%.0f", ($14 + $15 + $16 + $17) / hz }' "/proc/$pid/stat")
read -r busy1 total1 < <(cpu_ticks)
load1=$(cut -d' ' -f1 /proc/loadavg)

awk -v s="$start" -v e="$end" -v b0="$busy0" -v b1="$busy1" -v t0="$total0" -v t1="$total1" \
  -v l0="$load0" -v l1="$load1" -v n="$(nproc)" -v cost="$cost" 'BEGIN {
    printf "first start: main window after %.1f s (clean clone, no ccache, %d processors)\n", e - s, n
    printf "processor time of run.sh and its build: %d s (%.0f s spread over %d idle processors)\n",
           cost, cost / n, n
    printf "machine: load average %s at start, %s at the end; processors %.0f %% busy meanwhile\n",
           l0, l1, 100 * (b1 - b0) / (t1 - t0)
  }'
