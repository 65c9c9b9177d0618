#!/usr/bin/env bash
# A day per area for gridday-import --profile, from a year of hourly load per area:
#
#   scripts/area-profile.sh DATE [LOADS.csv] [CASE.raw] > day.csv
#
# DATE is YYYY-MM-DD. LOADS.csv has the columns Year,Month,Day,Period,<area>,<area>,... (MW of each
# area, Period 1 the first hour), as RTS-GMLC's day_ahead_regional_load.csv; by default that file
# in ../shared/reference/cases. CASE.raw is the PSS/E RAW file the profile is for (default: the
# RTS-GMLC case of the tests). Writes hour,area,load_factor,gen_factor: each area's load in that
# hour divided by the area's total base load in the case (in-service loads, constant current and
# admittance parts at 1 p.u., by their bus's area); generation follows the same factor.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

if [[ $# -lt 1 || $# -gt 3 || ! $1 =~ ^([0-9]{4})-([0-9]{2})-([0-9]{2})$ ]]; then
  echo "usage: scripts/area-profile.sh YYYY-MM-DD [LOADS.csv] [CASE.raw]" >&2
  exit 2
fi
year=$((10#${BASH_REMATCH[1]})) month=$((10#${BASH_REMATCH[2]})) day=$((10#${BASH_REMATCH[3]}))
loads="${2:-$root/../shared/reference/cases/RTS-GMLC.day_ahead_regional_load.csv}"
case_file="${3:-$root/tests/import/cases/RTS-GMLC.RAW}"
for f in "$loads" "$case_file"; do
  [[ -r $f ]] || { echo "area-profile: $f: cannot be read" >&2; exit 1; }
done

# First the RAW file (bus areas, then in-service loads), then the year of loads.
awk -v year="$year" -v month="$month" -v day="$day" -v loads="$loads" -v raw="$case_file" '
  function fail(msg) { print "area-profile: " msg > "/dev/stderr"; failed = 1; exit 1 }
  # The fields of a RAW record: quoted names and the comment removed, commas or blanks between.
  function fields(line,   n) {
    gsub(/\047[^\047]*\047/, "x", line)
    sub(/\/.*/, "", line)
    gsub(/,/, " ", line)
    n = split(line, f, " ")
    return n
  }
  FNR == NR {
    sub(/\r$/, "")
    if (FNR == 1) { n = fields($0); version = f[3] + 0; section = version >= 34 ? -1 : 0; next }
    if (FNR <= 3) next
    n = fields($0)
    if (n == 0 || f[1] == "@!") next
    if (f[1] == "Q") { nextfile }
    if (f[1] == "0") { section++; if (section > 1) nextfile; next }
    if (section == 0) area[f[1]] = f[version <= 30 ? 7 : 5]
    if (section == 1 && f[3] != 0) {
      if (!(f[1] in area)) fail(raw ": line " FNR ": load at bus " f[1] ", which is not in the bus data")
      base[area[f[1]]] += f[6] + f[8] + f[10]
    }
    next
  }
  FNR == 1 {
    sub(/\r$/, "")
    columns = split($0, head, ",")
    if (head[1] != "Year" || head[4] != "Period" || columns < 5) fail(loads ": line 1 is not Year,Month,Day,Period,<area>,...")
    for (c = 5; c <= columns; c++)
      if (!(head[c] in base) || base[head[c]] <= 0) fail(loads ": area " head[c] " has no load in " raw)
    next
  }
  {
    sub(/\r$/, "")
    split($0, v, ",")
    if (v[1] + 0 != year || v[2] + 0 != month || v[3] + 0 != day) next
    hour = v[4] - 1
    if (hour < 0 || hour > 23 || hour in seen) fail(loads ": line " FNR ": period " v[4] " is not a new hour 1..24")
    seen[hour] = 1
    hours++
    for (c = 5; c <= columns; c++) row[hour, c] = v[c] / base[head[c]]
  }
  END {
    if (failed) exit 1
    if (hours != 24) {
      print "area-profile: " loads ": " hours + 0 " hourly rows for " sprintf("%04d-%02d-%02d", year, month, day) \
            " (24 needed)" > "/dev/stderr"
      exit 1
    }
    print "hour,area,load_factor,gen_factor"
    for (h = 0; h < 24; h++)
      for (c = 5; c <= columns; c++) printf "%d,%s,%.6f,%.6f\n", h, head[c], row[h, c], row[h, c]
  }
' "$case_file" "$loads"
