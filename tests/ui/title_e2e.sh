#!/usr/bin/env bash
# Window titles name the network: an imported one by its case file's name, the bundled one (or
# any network loaded without a name) keeps "176 Zar Ized Ozoz Odarura".
#
# Environment: GRIDDAY_PROGRAM, GRIDDAY_IMPORT, GRIDDAY_RING_SQL, GRIDDAY_SOURCE_DIR,
# GRIDDAY_TEST_DB_STATE, DISPLAY.
set -uo pipefail
src=${GRIDDAY_SOURCE_DIR:?}
source "$src/tests/gui/gui_harness.sh"
state=${GRIDDAY_TEST_DB_STATE:?}
source "$src/scripts/viewer_env.sh"
export_viewer_env "$state" || gui_fail "no viewer settings in $state"
export GRIDDAY_PRINT_RECTS=1 GRIDDAY_PROFILE=stored

# titles_are NAME: the main window, then the detail window a click in the overview opens, carry
# NAME; the program is quit afterwards.
titles_are() {
  gui_start "$GRIDDAY_PROGRAM"
  gui_wait_output '^rects done'
  main=$(gui_window "$1 - MAIN WINDOW")
  read -r mx my _ _ < <(gui_geometry "$main")
  gui_click $((mx + 268 + 310)) $((my + 2 + 218))
  gui_window "$1 - DETAIL WINDOW" >/dev/null
  gui_stop
}

"$GRIDDAY_IMPORT" "$src/tests/import/cases/case14.m" >"$GUI_TMP/case14.sql" 2>"$GUI_TMP/import.txt" ||
  gui_fail "could not import case14.m: $(cat "$GUI_TMP/import.txt")"
"$src/scripts/db.sh" load "$state" "$GUI_TMP/case14.sql" || gui_fail "could not load case14.m"
titles_are "case14.m"

gui_load_ring "$state"
titles_are "176 Zar Ized Ozoz Odarura"
echo "window titles: all checks passed"
