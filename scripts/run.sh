#!/usr/bin/env bash
# The run command: installs what is missing, builds gridday (only the program: the tests and
# benchmarks are built by scripts/test.sh), and starts it on the bundled network.
#
# With any GRIDDAY_DB_* variable in the environment gridday uses your own server as configured.
# Otherwise a private MariaDB server is started in state/db (seeded with data/sample_network.sql)
# and gridday gets its socket and read-only account through GRIDDAY_DB_*; it keeps running after
# gridday ends (scripts/db.sh stop ends it). Arguments go to gridday.
#
# --network FILE [--profile DAY.csv] [--coords FILE.csv] [--raw-version N]: imports the case FILE
# (gridday-import; an IEEE CDF, MATPOWER or PSS/E RAW file), loads it into the private database in
# place of the network there, and shows it with its stored day (GRIDDAY_PROFILE=stored). --profile
# YEAR.csv --date DATE: the day of that date of a year of factors (as gridday-report year and days
# read them).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${GRIDDAY_BUILD_DIR:-$top/build}

network=() profile=() coords=() raw_version=() date=() viewer_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --network) [ $# -ge 2 ] || { echo "run.sh: --network needs a case file" >&2; exit 2; }
               network=("$2"); shift 2 ;;
    --profile) [ $# -ge 2 ] || { echo "run.sh: --profile needs a DAY.csv file" >&2; exit 2; }
               profile=(--profile "$2"); shift 2 ;;
    --date) [ $# -ge 2 ] || { echo "run.sh: --date needs a day YYYY-MM-DD" >&2; exit 2; }
            date=(--date "$2"); shift 2 ;;
    --coords) [ $# -ge 2 ] || { echo "run.sh: --coords needs a bus,x,y file" >&2; exit 2; }
              coords=(--coords "$2"); shift 2 ;;
    --raw-version) [ $# -ge 2 ] || { echo "run.sh: --raw-version needs a version (29 to 35)" >&2; exit 2; }
                   raw_version=(--raw-version "$2"); shift 2 ;;
    *) viewer_args+=("$1"); shift ;;
  esac
done
if [ $((${#profile[@]} + ${#coords[@]} + ${#raw_version[@]} + ${#date[@]})) -gt 0 ] && [ ${#network[@]} -eq 0 ]; then
  echo "run.sh: --profile, --date, --coords and --raw-version go with --network FILE" >&2
  exit 2
fi
if [ ${#date[@]} -gt 0 ] && [ ${#profile[@]} -eq 0 ]; then
  echo "run.sh: --date picks a day of a --profile YEAR.csv" >&2
  exit 2
fi

"$top/scripts/install-deps.sh"
# Only what this start runs is built: the viewer, and the importer for --network.
targets=(gridday)
[ ${#network[@]} -eq 0 ] || targets+=(gridday-import)
"$top/scripts/build.sh" "$build" "${targets[@]}"

if compgen -e | grep -q '^GRIDDAY_DB_'; then
  if [ ${#network[@]} -gt 0 ]; then
    echo "run.sh: --network loads the private database only; for your own server:" >&2
    echo "  $build/import/gridday-import FILE | mariadb quorvandel" >&2
    exit 2
  fi
  echo "run.sh: using your database server (GRIDDAY_DB_* is set)" >&2
else
  "$top/scripts/db.sh" start
  if [ ${#network[@]} -gt 0 ]; then
    # Imported completely before anything is loaded: a bad file leaves the database as it was.
    sql=$(mktemp)
    trap 'rm -f "$sql"' EXIT
    "$build/import/gridday-import" "${profile[@]}" "${date[@]}" "${coords[@]}" "${raw_version[@]}" -- "${network[@]}" >"$sql"
    "$top/scripts/db.sh" load "$top/state/db" "$sql"
    rm -f "$sql"
    export GRIDDAY_PROFILE=stored
  fi
  source "$top/scripts/viewer_env.sh"
  export_viewer_env "$top/state/db"
fi

exec "$build/app/gridday" "${viewer_args[@]}"
