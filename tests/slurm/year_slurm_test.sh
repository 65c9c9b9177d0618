#!/usr/bin/env bash
# The year on a real Slurm: a private single-node cluster (scripts/slurm.sh), RTS-GMLC's year (366
# days of regional loads made here) as a 12-task array and its merge (scripts/slurm/year.sh), and the
# merged table against the one-process run, byte for byte. Waits on Slurm's own events: sbatch --wait
# for the merge, sinfo for the node.
set -euo pipefail
src=$1 report=$2 import=$3 state=${GRIDDAY_TEST_DB_STATE:?}
YEAR_TMP=$(mktemp -d /tmp/gridday-slurm-test.XXXXXX)
chmod 0755 "$YEAR_TMP"
t=$YEAR_TMP
# A pair of ports nothing listens on, from a random even port on (beside a cluster of
# scripts/slurm.sh's default ports): two checkouts' suites run at once each get a cluster.
listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
free_ports() {
  local p=$((26917 + 2 * (RANDOM % 500))) k
  for ((k = 0; k < 500; ++k, p = p + 2 > 27915 ? 26917 : p + 2)); do
    listening "$p" || listening $((p + 1)) || { echo "$p"; return; }
  done
  echo 26917
}
export GRIDDAY_SLURM_PORT=${GRIDDAY_SLURM_PORT:-$(free_ports)}
cleanup() {
  "$src/scripts/slurm.sh" stop "$t/slurm" >/dev/null 2>&1 || true
  rm -rf "$t"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  for log in "$t"/out/logs/*.log "$t"/slurm/log/*.log; do
    [ -f "$log" ] && { echo "--- $log" >&2; tail -n 20 "$log" >&2; }
  done
  exit 1
}
source "$src/tests/app/year_fixture.sh"
start=$SECONDS

year_fixture_load "$src" "$import" "$state"
regional_loads 2020-01-01 366 "$t/loads.csv"
GRIDDAY_IMPORT=$import "$src/scripts/area-profile.sh" --year "$t/loads.csv" >"$t/year.csv"
"$report" -q year --profile="$t/year.csv" >"$t/one-process.csv" || fail "the one-process run failed"

"$src/scripts/slurm.sh" start "$t/slurm" || fail "the private cluster did not start"
source "$t/slurm/env.sh"
"$src/scripts/slurm/year.sh" --profile="$t/year.csv" --slices=12 --out="$t/out" --report="$report" ||
  fail "year.sh failed"
[ "$(ls "$t"/out/slice-*.csv | wc -l)" = 12 ] || fail "$(ls "$t"/out/slice-*.csv | wc -l) slices, 12 wanted"
cmp "$t/out/year.csv" "$t/one-process.csv" || fail "the cluster's year differs from the one-process run"
# The jobs got the password in a file of their own, never in the environment Slurm keeps.
! grep -rqF -- "$GRIDDAY_DB_PASSWORD" "$t/slurm" "$t/out" || fail "the database password is stored in the clear"
[ ! -e "$t/out/.db.cnf" ] || fail "the jobs' option file outlived the run"
echo "slurm year: 12 slices of 366 days merged into $(($(wc -l <"$t/out/year.csv") - 1)) rows, the same bytes as one process; $((SECONDS - start)) s in all"
