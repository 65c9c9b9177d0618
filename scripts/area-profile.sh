#!/usr/bin/env bash
# Hourly factors per area from a year of hourly load per area: a day for gridday-import --profile, or
# the whole year for gridday-report year --profile.
#
#   scripts/area-profile.sh DATE   [LOADS.csv] [CASE] > day.csv    # hour,area,load_factor,gen_factor
#   scripts/area-profile.sh --year [LOADS.csv] [CASE] > year.csv   # date,hour,area,load_factor,gen_factor
#
# DATE is YYYY-MM-DD. LOADS.csv has the columns Year,Month,Day,Period,<area>,<area>,... (MW of each
# area, Period 1 the first hour), as RTS-GMLC's day_ahead_regional_load.csv; by default that file
# in ../shared/reference/cases. CASE is the case file the profile is for (any format gridday-import
# reads; default: the RTS-GMLC case of the tests). Each area's factor is its load in that hour over
# its base load in the case, as gridday-import --area-loads gives it (GRIDDAY_IMPORT names the
# importer; default: this checkout's build); generation follows the same factor.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

usage() { echo "usage: scripts/area-profile.sh YYYY-MM-DD|--year [LOADS.csv] [CASE]" >&2; exit 2; }
[[ $# -ge 1 && $# -le 3 ]] || usage
year=0 month=0 day=0 whole=0
if [[ $1 == --year ]]; then
  whole=1
elif [[ $1 =~ ^([0-9]{4})-([0-9]{2})-([0-9]{2})$ ]]; then
  year=$((10#${BASH_REMATCH[1]})) month=$((10#${BASH_REMATCH[2]})) day=$((10#${BASH_REMATCH[3]}))
else
  usage
fi
loads="${2:-$root/../shared/reference/cases/RTS-GMLC.day_ahead_regional_load.csv}"
case_file="${3:-$root/tests/import/cases/RTS-GMLC.RAW}"
import="${GRIDDAY_IMPORT:-$root/build/import/gridday-import}"
for f in "$loads" "$case_file"; do
  [[ -r $f ]] || { echo "area-profile: $f: cannot be read" >&2; exit 1; }
done
[[ -x $import ]] || { echo "area-profile: $import: no importer (build gridday-import or set GRIDDAY_IMPORT)" >&2; exit 1; }

# Each area's base load, from the one reader of case files.
base=$(mktemp)
trap 'rm -f "$base"' EXIT
"$import" -q --area-loads -- "$case_file" >"$base"

awk -F, -v whole="$whole" -v year="$year" -v month="$month" -v day="$day" -v loads="$loads" -v case_file="$case_file" '
  function fail(msg) { print "area-profile: " msg > "/dev/stderr"; failed = 1; exit 1 }
  FNR == NR { if (FNR > 1) base[$1] = $2; next }
  FNR == 1 {
    sub(/\r$/, "")
    columns = split($0, head, ",")
    if (head[1] != "Year" || head[4] != "Period" || columns < 5) fail(loads ": line 1 is not Year,Month,Day,Period,<area>,...")
    for (c = 5; c <= columns; c++)
      if (!(head[c] in base) || base[head[c]] <= 0) fail(loads ": area " head[c] " has no load in " case_file)
    print whole ? "date,hour,area,load_factor,gen_factor" : "hour,area,load_factor,gen_factor"
    next
  }
  {
    sub(/\r$/, "")
    split($0, v, ",")
    hour = v[4] - 1
    if (whole) {
      date = sprintf("%04d-%02d-%02d", v[1], v[2], v[3])
      for (c = 5; c <= columns; c++) {
        f = sprintf("%.6f", v[c] / base[head[c]])
        print date "," hour "," head[c] "," f "," f
      }
      hours++
      next
    }
    if (v[1] + 0 != year || v[2] + 0 != month || v[3] + 0 != day) next
    if (hour < 0 || hour > 23 || hour in seen) fail(loads ": line " FNR ": period " v[4] " is not a new hour 1..24")
    seen[hour] = 1
    hours++
    for (c = 5; c <= columns; c++) row[hour, c] = v[c] / base[head[c]]
  }
  END {
    if (failed) exit 1
    if (whole) {
      if (hours == 0) { print "area-profile: " loads ": no hourly rows" > "/dev/stderr"; exit 1 }
      exit 0
    }
    if (hours != 24) {
      print "area-profile: " loads ": " hours + 0 " hourly rows for " sprintf("%04d-%02d-%02d", year, month, day) \
            " (24 needed)" > "/dev/stderr"
      exit 1
    }
    for (h = 0; h < 24; h++)
      for (c = 5; c <= columns; c++) printf "%d,%s,%.6f,%.6f\n", h, head[c], row[h, c], row[h, c]
  }
' "$base" "$loads"
