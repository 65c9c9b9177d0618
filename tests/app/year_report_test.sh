#!/usr/bin/env bash
# gridday-report year, days and merge on RTS-GMLC in the test server: the year's figures of a day
# agree with the day's own N-1 table (the day imported from the same profile); slices merge into
# the same bytes as one run; overlapping, missing, cut and foreign slices and bad profiles are
# refused with a message and nothing on stdout.
set -euo pipefail
src=$1 report=$2 import=$3 state=${GRIDDAY_TEST_DB_STATE:?}
YEAR_TMP=$(mktemp -d)
trap 'rm -rf "$YEAR_TMP"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$src/tests/app/year_fixture.sh"
t=$YEAR_TMP

year_fixture_load "$src" "$import" "$state"
regional_loads 2020-07-10 9 "$t/loads.csv"
GRIDDAY_IMPORT=$import "$src/scripts/area-profile.sh" --year "$t/loads.csv" >"$t/year.csv"

"$report" -q year --profile="$t/year.csv" >"$t/year-out.csv" || fail "year failed"
[ "$(wc -l <"$t/year-out.csv")" = 121 ] || fail "$(wc -l <"$t/year-out.csv") lines, 121 wanted"
head -1 "$t/year-out.csv" | grep -qx "branch,from_bus,to_bus,hours_over_70,hours_over_100,n1_hours_over_70,n1_hours_over_100,peak_pct,peak_date,peak_hour,n1_peak_pct,n1_peak_date,n1_peak_hour,n1_worst_outage,load_1h,load_10h,load_100h,load_1000h,capacity_estimated" ||
  fail "columns: $(head -1 "$t/year-out.csv")"
# The file's own bus numbers; 216 hours hold the 1-, 10- and 100-hour points but no 1000-hour one.
grep -q '^0,101,102,' "$t/year-out.csv" || fail "row 0: $(sed -n 2p "$t/year-out.csv")"
awk -F, 'NR > 1 && ($15 == "" || $17 == "" || $18 != "" || $15 != $11) { print; exit 1 }' "$t/year-out.csv" ||
  fail "duration points"

# One day of the year against that day's own N-1 table: the day imported from the same profile.
"$report" -q year --profile="$t/year.csv" --days=2020-07-12..2020-07-12 >"$t/day-year.csv"
"$import" -q --profile "$t/year.csv" --date 2020-07-12 "$src/tests/import/cases/RTS-GMLC.RAW" >"$t/day.sql"
"$src/scripts/db.sh" load "$state" "$t/day.sql"
"$report" -q n1 >"$t/day-n1.csv"
awk -F, 'NR == FNR { if (FNR > 1) { base[$1] = $8; n1[$1] = $11 } next }
         FNR > 1 { b = $5; w = $6 > $5 ? $6 : $5; if (b > mb[$1]) mb[$1] = b; if (w > mw[$1]) mw[$1] = w }
         END { for (k in base) {
                 d = mw[k] - n1[k]; if (d < 0) d = -d
                 if (mb[k] != base[k] || d > 1e-4 * (n1[k] + 1)) { print "branch " k ": year " base[k] ", " n1[k] "; day " mb[k] ", " mw[k]; bad = 1 } }
               exit bad }' "$t/day-year.csv" "$t/day-n1.csv" || fail "the year's day differs from the day's N-1"

# Slices of uneven length merge into exactly the same bytes, in any order on the command line.
"$report" -q year --profile="$t/year.csv" --days=1..1 --slice >"$t/a.csv"
"$report" -q year --profile="$t/year.csv" --days=2..6 --slice >"$t/b.csv"
"$report" -q year --profile="$t/year.csv" --days=2020-07-16..2020-07-18 --slice >"$t/c.csv"
"$report" merge "$t/c.csv" "$t/a.csv" "$t/b.csv" >"$t/merged.csv" || fail "merge failed"
cmp "$t/merged.csv" "$t/year-out.csv" || fail "the merge differs from the one run"
"$report" merge --days=2..6 "$t/b.csv" >"$t/part.csv" || fail "merge of days 2..6"
"$report" -q year --profile="$t/year.csv" --days=2..6 | cmp - "$t/part.csv" || fail "days 2..6 differ"

# refused CMD... -- MESSAGE: status 1, the message, nothing on stdout.
refused() {
  local message=${*: -1} status=0
  "${@:1:$#-1}" >"$t/out" 2>"$t/err" || status=$?
  [ "$status" = 1 ] || fail "${*:1:$#-1}: status $status"
  [ ! -s "$t/out" ] || fail "${*:1:$#-1}: wrote $(head -c 200 "$t/out")"
  grep -qF -- "$message" "$t/err" || fail "${*:1:$#-1}: $(cat "$t/err")"
}
"$report" -q year --profile="$t/year.csv" --days=5..7 --slice >"$t/d.csv"
refused "$report" merge "$t/a.csv" "$t/b.csv" "$t/d.csv" "$t/c.csv" "overlaps $t/b.csv"
refused "$report" merge "$t/a.csv" "$t/c.csv" "no slice has the days 2020-07-11..2020-07-15 (before $t/c.csv)"
refused "$report" merge "$t/a.csv" "$t/b.csv" "no slice has the days 2020-07-16..2020-07-18 (after $t/b.csv)"
refused "$report" merge "$t/a.csv" "$t/b.csv" "$t/missing.csv" "$t/missing.csv: cannot be read"
head -c $(($(head -4 "$t/b.csv" | wc -c) + 50)) "$t/b.csv" >"$t/cut.csv"
refused "$report" merge "$t/a.csv" "$t/cut.csv" "$t/c.csv" "$t/cut.csv: ends inside line"
sed '$d' "$t/b.csv" >"$t/noend.csv"
refused "$report" merge "$t/a.csv" "$t/noend.csv" "$t/c.csv" "$t/noend.csv: ends after line 122 without its end line"
sed 's/0\.[0-9]*,0\./0.5,0./' "$t/year.csv" >"$t/other.csv"
"$report" -q year --profile="$t/other.csv" --days=2..6 --slice >"$t/other-b.csv"
refused "$report" merge "$t/a.csv" "$t/other-b.csv" "$t/c.csv" "comes from another profile than"

# Bad profiles: one message naming line and field.
sed '5d' "$t/year.csv" >"$t/bad.csv"
refused "$report" -q year --profile="$t/bad.csv" "bad.csv: line 73, field 1 (date): a later date begins before hour 1 of 2020-07-10 for area 1"
sed '5s/^\(.*\),\(.*\),\(.*\),\(.*\),\(.*\)$/\1,\2,\3,x,\5/' "$t/year.csv" >"$t/bad.csv"
refused "$report" -q year --profile="$t/bad.csv" "bad.csv: line 5, field 4 (load_factor): \"x\" is not a number"
sed '8s/^2020-07-10,2,/2020-07-10,1,/' "$t/year.csv" >"$t/bad.csv"
refused "$report" -q days --profile="$t/bad.csv" "bad.csv: line 8, field 2 (hour): hour 1 of 2020-07-10 for area 1 is given twice (first on line 5)"
sed '80s/^2020-07-11/2020-07-09/' "$t/year.csv" >"$t/bad.csv"
refused "$report" -q year --profile="$t/bad.csv" "bad.csv: line 80, field 1 (date): 2020-07-09 comes after 2020-07-11"
sed '2,$s/,3,\([^,]*\),\([^,]*\)$/,4,\1,\2/' "$t/year.csv" >"$t/bad.csv"
refused "$report" -q year --profile="$t/bad.csv" "bad.csv: line 4, field 3 (area): area 4 is not an area of the network (its areas: 1, 2, 3)"
refused "$report" -q year --profile="$t/year.csv" --days=3..20 "--days=3..20: day 20 is not a day of"

# The days table: one row per day, its worst N-1 hour agreeing with the year's peak.
"$report" -q days --profile="$t/year.csv" >"$t/days.csv"
[ "$(wc -l <"$t/days.csv")" = 10 ] || fail "days: $(wc -l <"$t/days.csv") lines"
head -1 "$t/days.csv" | grep -qx "date,peak_pct,peak_hour,peak_branch,n1_peak_pct,n1_peak_hour,n1_peak_branch,n1_worst_outage,branches_over_100,n1_branches_over_100" ||
  fail "days columns: $(head -1 "$t/days.csv")"
# sed reads to the end: head leaving early would kill sort with SIGPIPE, which pipefail and set -e
# turn into a silent exit.
worst_day=$(sort -t, -k5,5gr -k1,1 "$t/days.csv" | sed -n 1p)
worst_year=$(tail -n +2 "$t/year-out.csv" | sort -t, -k11,11gr -k12,12 | sed -n 1p)
[ "$(cut -d, -f1,5,6 <<<"$worst_day")" = "$(cut -d, -f12,11,13 <<<"$worst_year" | awk -F, '{ print $2 "," $1 "," $3 }')" ] ||
  fail "worst day $worst_day, worst branch $worst_year"
echo "year report: all checks passed"
