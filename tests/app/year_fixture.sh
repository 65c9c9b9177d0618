# Sourced by the year's shell tests: RTS-GMLC in the test server and a year of regional loads.
#   year_fixture_load SRC IMPORT STATE   imports RTS-GMLC.RAW, loads it, exports the read-only account
#   regional_loads FIRST_DATE DAYS FILE   Year,Month,Day,Period,1,2,3 as RTS-GMLC's load file is written:
#                                        each area's MW following a daily and a seasonal swing
year_fixture_load() {
  local src=$1 import=$2 state=$3
  "$import" -q "$src/tests/import/cases/RTS-GMLC.RAW" >"$YEAR_TMP/rts.sql"
  "$src/scripts/db.sh" load "$state" "$YEAR_TMP/rts.sql"
  # shellcheck source=/dev/null
  source "$src/scripts/viewer_env.sh"
  export_viewer_env "$state"
  export GRIDDAY_PROFILE=stored
}

regional_loads() {
  local first=$1 days=$2 file=$3
  {
    echo "Year,Month,Day,Period,1,2,3"
    local d
    for ((d = 0; d < days; d++)); do
      date -u -d "$first + $d days" +"%Y %m %d $d"
    done | awk '{
      for (p = 1; p <= 24; p++) {
        season = 1 + 0.25 * cos(2 * 3.14159265 * ($4 - 200) / 366)
        daily = 0.75 + 0.25 * sin(3.14159265 * (p - 7) / 12)
        printf "%d,%d,%d,%d,%.4f,%.4f,%.4f\n", $1, $2, $3, p, 2850 * season * daily, 2600 * season * daily * (1 + 0.05 * ($4 % 3)), 2700 * season * (0.8 + 0.2 * daily)
      }
    }'
  } >"$file"
}
