#!/usr/bin/env bash
# The year's N-1 on a Slurm cluster, submitted by scripts/slurm/year.sh: an array of tasks, each one
# slice of the year's days of one scenario (a profile), and after it an array of merges, one per
# scenario, that joins its slices into the table one run over the whole year writes.
#
#   sbatch --array=0-$((SLICES * SCENARIOS - 1)) year.sbatch task  REPORT OUT SLICES
#   sbatch --array=0-$((SCENARIOS - 1)) --dependency=afterany:ARRAY year.sbatch merge REPORT OUT SLICES
#
# REPORT is gridday-report on a path every node sees; OUT a shared folder holding scenarios.txt
# (per line: the scenario's folder, its profile's day count, the profile) and, per scenario folder,
# the slices slice-NNN.csv and the merged year.csv. Task i is slice i % SLICES of scenario i / SLICES.
# Every task reads the network from the database its environment names (GRIDDAY_DB_* or
# ~/.my.cnf: the read-only account), as gridday-report always does.
#SBATCH --job-name=gridday-year
set -euo pipefail
[ $# -eq 4 ] || { echo "year.sbatch: usage: year.sbatch task|merge REPORT OUT SLICES" >&2; exit 2; }
kind=$1 report=$2 out=$3 slices=$4
id=${SLURM_ARRAY_TASK_ID:?year.sbatch runs as a task of a job array}

# scenario N (0-based): its folder, day count and profile
scenario() { sed -n "$(($1 + 1))p" "$out/scenarios.txt"; }

case "$kind" in
  task)
    IFS=$'\t' read -r dir days profile < <(scenario $((id / slices)))
    slice=$((id % slices))
    first=$((slice * days / slices + 1)) last=$(((slice + 1) * days / slices))
    file=$dir/$(printf 'slice-%03d.csv' "$slice")
    echo "year.sbatch: $profile, days $first..$last into $file"
    # Written aside and renamed when whole: a slice that is there is complete.
    if "$report" -q year --profile="$profile" --days="$first..$last" --slice >"$file.part"; then
      mv -f "$file.part" "$file"
    else
      status=$?
      rm -f "$file.part"
      exit "$status"
    fi
    ;;
  merge)
    IFS=$'\t' read -r dir days profile < <(scenario "$id")
    files=()
    for ((s = 0; s < slices; s++)); do files+=("$dir/$(printf 'slice-%03d.csv' "$s")"); done
    echo "year.sbatch: merging ${#files[@]} slices of $profile into $dir/year.csv"
    if "$report" merge "${files[@]}" >"$dir/year.csv.part"; then
      mv -f "$dir/year.csv.part" "$dir/year.csv"
    else
      status=$?
      rm -f "$dir/year.csv.part"
      exit "$status"
    fi
    ;;
  *) echo "year.sbatch: task or merge, not $kind" >&2; exit 2 ;;
esac
