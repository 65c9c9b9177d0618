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
source "$top/bench/app/viewer_on_case.sh"
viewer_on_case "$case_file" "$state"
sleep 2  # past start-up work and the panels' last frames
# A large network's N-1 runs in the background after the first frame: idle is measured after it.
n1=
viewer_wait_n1
grep -q '^N-1 SCREENED IN' "$out" && n1="; N-1 in the background: $(grep '^N-1 SCREENED IN' "$out" | tail -1 | awk '{print $4}') s"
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
