#!/usr/bin/env bash
# The year's N-1 on a Slurm cluster: submits the slices as a job array and their merge as a job that
# depends on it (scripts/slurm/year.sbatch), waits for the merge, and leaves the table.
#
#   scripts/slurm/year.sh --profile=YEAR.csv [--profile=...] --slices=N --out=DIR [--cpus=C] [--report=EXE]
#
# One profile: DIR/year.csv, with the slices DIR/slice-NNN.csv beside it. Several (scenarios, a
# second dimension of the array): DIR/NAME/year.csv for each profile NAME.csv. Logs in DIR/logs.
# Each task gets C cores (default 1), which its N-1 screening uses.
# DIR must be a folder every node sees; so must EXE (default: this checkout's build/app/gridday-report)
# and the profiles. The tasks read the network as gridday-report does, from GRIDDAY_DB_* (exported
# to the jobs) or ~/.my.cnf. Slurm's own settings apply: SBATCH_PARTITION, SBATCH_ACCOUNT,
# SBATCH_TIMELIMIT, ... in the environment, and SLURM_CONF.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
die() { echo "year.sh: $*" >&2; exit "${2:-1}"; }
usage() { die "usage: year.sh --profile=YEAR.csv [--profile=...] --slices=N --out=DIR [--cpus=C] [--report=EXE]" 2; }

profiles=() slices="" out="" cpus=1 report=$top/build/app/gridday-report
for arg in "$@"; do
  case "$arg" in
    --profile=*) profiles+=("${arg#*=}") ;;
    --slices=*) slices=${arg#*=} ;;
    --out=*) out=${arg#*=} ;;
    --cpus=*) cpus=${arg#*=} ;;
    --report=*) report=${arg#*=} ;;
    *) usage ;;
  esac
done
[ ${#profiles[@]} -gt 0 ] && [ -n "$out" ] || usage
[[ $slices =~ ^[1-9][0-9]*$ ]] || die "--slices must be a whole number from 1" 2
[[ $cpus =~ ^[1-9][0-9]*$ ]] || die "--cpus must be a whole number from 1" 2
[ -x "$report" ] || die "$report is not a program (build it, or give --report=EXE)"
command -v sbatch >/dev/null || die "sbatch is missing: no Slurm here (scripts/slurm.sh starts a private one)"

mkdir -p "$out/logs"
out=$(cd "$out" && pwd)
# Per scenario: its folder, its profile's day count (its dates, counted as the rows come) and the profile.
: >"$out/scenarios.txt.new"
names=()
for p in "${profiles[@]}"; do
  [ -r "$p" ] || die "$p cannot be read"
  p=$(cd "$(dirname "$p")" && pwd)/$(basename "$p")
  name=$(basename "$p" .csv)
  for n in "${names[@]}"; do [ "$n" != "$name" ] || die "two profiles named $name"; done
  names+=("$name")
  dir=$out
  [ ${#profiles[@]} -eq 1 ] || dir=$out/$name
  mkdir -p "$dir"
  rm -f "$dir"/slice-*.csv "$dir/year.csv"
  days=$(tr -d '\r"' <"$p" | cut -d, -f1 | grep -E '^ *[0-9]{4}-[0-9]{2}-[0-9]{2} *$' | uniq | wc -l)
  [ "$days" -ge 1 ] || die "$p has no dated rows"
  [ "$slices" -le "$days" ] || die "$p has $days days: no more slices than that"
  printf '%s\t%s\t%s\n' "$dir" "$days" "$p" >>"$out/scenarios.txt.new"
done
mv -f "$out/scenarios.txt.new" "$out/scenarios.txt"
scenarios=${#profiles[@]}

# Slurm keeps each job's environment in its state folder: a password goes to the jobs in an option
# file only their user can read (GRIDDAY_DB_OPTION_FILE), never in the environment.
if [ -n "${GRIDDAY_DB_PASSWORD+set}" ]; then
  password=${GRIDDAY_DB_PASSWORD//\\/\\\\}
  password=${password//\"/\\\"}
  (umask 077 && printf '[client]\npassword="%s"\n' "$password" >"$out/.db.cnf")
  unset password
  export GRIDDAY_DB_OPTION_FILE=$out/.db.cnf
  unset GRIDDAY_DB_PASSWORD
  trap 'rm -f "$out/.db.cnf"' EXIT
fi

sbatch_file=$top/scripts/slurm/year.sbatch
array=$(sbatch --parsable --cpus-per-task="$cpus" --array=0-$((slices * scenarios - 1)) --output="$out/logs/task-%a.log" \
  "$sbatch_file" task "$report" "$out" "$slices")
array=${array%%;*}
echo "year.sh: job array $array: $slices slices x $scenarios scenario(s)"
status=0
sbatch --parsable --wait --cpus-per-task=1 --array=0-$((scenarios - 1)) --dependency=afterany:"$array" \
  --output="$out/logs/merge-%a.log" "$sbatch_file" merge "$report" "$out" "$slices" >/dev/null || status=$?

failed=0
while IFS=$'\t' read -r dir days p; do
  if [ -s "$dir/year.csv" ]; then
    echo "year.sh: $dir/year.csv"
  else
    failed=1
    echo "year.sh: no table for $p" >&2
  fi
done <"$out/scenarios.txt"
if [ "$status" -ne 0 ] || [ "$failed" -ne 0 ]; then
  for log in "$out"/logs/merge-*.log; do sed 's/^/  /' "$log" >&2; done
  grep -l -i -E 'error|gridday-report:' "$out"/logs/task-*.log 2>/dev/null | while read -r log; do
    echo "year.sh: $log:" >&2
    sed 's/^/  /' "$log" >&2
  done
  exit 1
fi
