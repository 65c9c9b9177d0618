#!/usr/bin/env bash
# scripts/area-profile.sh on a small year of loads: factors are each area's load over its base load
# in the RTS-GMLC case (2,850 MW in each of its three areas), and gridday-import takes the result.
set -euo pipefail
script="$1" import="$2" cases="$3"
export GRIDDAY_IMPORT="$import"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

{
  echo "Year,Month,Day,Period,1,2,3"
  for p in $(seq 1 24); do echo "2020,7,14,$p,1,1,1"; done
  for p in $(seq 24 -1 1); do echo "2020,7,15,$p,$((1425 + p)),2850,$((p * 100))"; done
} > "$dir/loads.csv"

"$script" 2020-07-15 "$dir/loads.csv" "$cases/RTS-GMLC.RAW" > "$dir/day.csv"
[[ $(wc -l < "$dir/day.csv") == 73 ]] || fail "$(wc -l < "$dir/day.csv") lines, 73 wanted"
[[ $(head -1 "$dir/day.csv") == "hour,area,load_factor,gen_factor" ]] || fail "header: $(head -1 "$dir/day.csv")"
grep -qx "0,1,0.500351,0.500351" "$dir/day.csv" || fail "hour 0 area 1: $(grep '^0,1,' "$dir/day.csv")"
grep -qx "23,1,0.508421,0.508421" "$dir/day.csv" || fail "hour 23 area 1: $(grep '^23,1,' "$dir/day.csv")"
grep -qx "5,2,1.000000,1.000000" "$dir/day.csv" || fail "hour 5 area 2: $(grep '^5,2,' "$dir/day.csv")"
grep -qx "9,3,0.350877,0.350877" "$dir/day.csv" || fail "hour 9 area 3: $(grep '^9,3,' "$dir/day.csv")"

"$import" --profile "$dir/day.csv" "$cases/RTS-GMLC.RAW" > "$dir/out.sql" 2> "$dir/err" || fail "import: $(cat "$dir/err")"
grep -q "(areas 1, 2, 3 by their own rows)" "$dir/err" || fail "summary: $(cat "$dir/err")"

# The whole year: every row of the loads, dated, in the order of the file.
"$script" --year "$dir/loads.csv" "$cases/RTS-GMLC.RAW" > "$dir/year.csv"
[[ $(wc -l < "$dir/year.csv") == 145 ]] || fail "year: $(wc -l < "$dir/year.csv") lines, 145 wanted"
[[ $(head -1 "$dir/year.csv") == "date,hour,area,load_factor,gen_factor" ]] || fail "year header: $(head -1 "$dir/year.csv")"
grep -qx "2020-07-14,0,2,0.000351,0.000351" "$dir/year.csv" || fail "year: $(sed -n 3p "$dir/year.csv")"
grep -qx "2020-07-15,9,3,0.350877,0.350877" "$dir/year.csv" || fail "year: $(grep '^2020-07-15,9,3,' "$dir/year.csv")"
# The day of a date of that year, imported: the same factors as the day's own file.
"$import" --profile "$dir/year.csv" --date 2020-07-15 "$cases/RTS-GMLC.RAW" > "$dir/from-year.sql" 2> "$dir/err" ||
  fail "import of a year's day: $(cat "$dir/err")"
cmp -s "$dir/out.sql" "$dir/from-year.sql" || fail "the year's 2020-07-15 imports otherwise than the day's own file"

# A date the file lacks, a bad date, an area the case lacks: a message and a non-zero status.
if "$script" 2021-01-01 "$dir/loads.csv" "$cases/RTS-GMLC.RAW" > /dev/null 2> "$dir/err"; then fail "missing date accepted"; fi
grep -q "0 hourly rows for 2021-01-01 (24 needed)" "$dir/err" || fail "missing date: $(cat "$dir/err")"
status=0; "$script" 15.07.2020 > /dev/null 2> "$dir/err" || status=$?
[[ $status == 2 ]] || fail "bad date: status $status"
sed -i '1s/,3$/,4/' "$dir/loads.csv"
if "$script" 2020-07-15 "$dir/loads.csv" "$cases/RTS-GMLC.RAW" > /dev/null 2> "$dir/err"; then fail "unknown area accepted"; fi
grep -q "area 4 has no load in" "$dir/err" || fail "unknown area: $(cat "$dir/err")"
echo "area-profile: all checks passed"
