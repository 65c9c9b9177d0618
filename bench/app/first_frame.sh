#!/usr/bin/env bash
# The viewer on a large network: the time from its start to its first frame, its memory, and the
# processor it uses idle. Imports a case file into a database state of its own, starts gridday on
# it under a private X server, and waits for the panels' layout report, printed 0.4 s after the
# first frame of every window.
#
#   bench/app/first_frame.sh CASE_FILE [STATE]    # STATE: a scripts/db.sh state (default
#                                                 # state/first-frame, made and loaded here)
# e.g. build/bench/gridday-synthetic-case 13659 20467 > /tmp/big.m; bench/app/first_frame.sh /tmp/big.m
# GRIDDAY_FIRST_FRAME_SHOT=FILE.png also saves the screen two seconds after the first frame.
# Prints "first frame: S s; memory: N MB (peak N MB); idle cpu: N.N % over 10 s" (idle measured
# after the N-1 screening when it runs in the background; its time follows then). Nothing is left
# running but the database server (scripts/db.sh stop STATE ends it).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
case_file=${1:?usage: first_frame.sh CASE_FILE [STATE]}
state=${2:-$top/state/first-frame}
program=${GRIDDAY_PROGRAM:-$top/build/app/gridday}
importer=${GRIDDAY_IMPORTER:-$top/build/import/gridday-import}
[ -x "$program" ] && [ -x "$importer" ] || { echo "build gridday and gridday-import first" >&2; exit 1; }

sql=$(mktemp)
out=$(mktemp)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  xvfb_stop 2>/dev/null || true
  rm -f "$sql" "$out"
}
trap cleanup EXIT
"$importer" -q "$case_file" >"$sql"
"$top/scripts/db.sh" start "$state" >/dev/null
"$top/scripts/db.sh" load "$state" "$sql" >/dev/null

source "$top/scripts/xvfb.sh"
xvfb_start
source "$top/scripts/viewer_env.sh"
export_viewer_env "$state"

start=$(date +%s.%N)
GRIDDAY_PROFILE=stored GRIDDAY_PRINT_RECTS=1 "$program" >"$out" 2>&1 &
pid=$!
until grep -q '^rects done' "$out"; do
  kill -0 "$pid" 2>/dev/null || { echo "gridday ended:" >&2; tail -5 "$out" >&2; exit 1; }
  sleep 0.05
done
shown=$(date +%s.%N)
sleep 2  # past start-up work and the panels' last frames
# A large network's N-1 runs in the background after the first frame: idle is measured after it.
n1=
if grep -q '^N-1 SCREENING' "$out"; then
  until grep -q '^N-1 SCREENED IN' "$out"; do
    kill -0 "$pid" 2>/dev/null || { echo "gridday ended:" >&2; tail -5 "$out" >&2; exit 1; }
    sleep 0.1
  done
  n1="; N-1 in the background: $(grep '^N-1 SCREENED IN' "$out" | tail -1 | awk '{print $4}') s"
fi
# GRIDDAY_FIRST_FRAME_SHOT=FILE.png: the screen as the viewer shows it then.
[ -z "${GRIDDAY_FIRST_FRAME_SHOT:-}" ] || xwd -root -silent | convert xwd:- "$GRIDDAY_FIRST_FRAME_SHOT"
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss() { awk -v k="$2" '$1 == k { print int($2 / 1024) }' "/proc/$1/status"; }
hz=$(getconf CLK_TCK)
t0=$(ticks "$pid")
a=$(date +%s.%N)
sleep 10
t1=$(ticks "$pid")
b=$(date +%s.%N)
awk -v s="$start" -v f="$shown" -v m="$(rss "$pid" VmRSS:)" -v p="$(rss "$pid" VmHWM:)" \
    -v t0="$t0" -v t1="$t1" -v hz="$hz" -v a="$a" -v b="$b" -v n1="$n1" \
  'BEGIN { printf "first frame: %.1f s; memory: %d MB (peak %d MB); idle cpu: %.1f %% over %.0f s%s\n",
           f - s - 0.4, m, p, 100 * (t1 - t0) / hz / (b - a), b - a, n1 }'
