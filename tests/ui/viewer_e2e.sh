#!/usr/bin/env bash
# The real gridday on the ring network, driven with real X input: the detail window from a click
# in the overview, zoom keys, Shift+click picking with its console lines and evolution window,
# Interval Mode, a chart click, the Simulation window's what-if, Simulate, Undo and Quit.
#
# Environment: GRIDDAY_PROGRAM, GRIDDAY_RING_SQL (the fixture writer), GRIDDAY_SOURCE_DIR,
# GRIDDAY_TEST_DB_STATE (the test database), DISPLAY.
set -uo pipefail
src=${GRIDDAY_SOURCE_DIR:?}
source "$src/tests/gui/gui_harness.sh"
state=${GRIDDAY_TEST_DB_STATE:?}

MAIN_TITLE="176 Zar Ized Ozoz Odarura - MAIN WINDOW"
DETAIL_TITLE="176 Zar Ized Ozoz Odarura - DETAIL WINDOW"

# ---- helpers -----------------------------------------------------------------------------------

# shift_click X Y: left click with Shift held.
shift_click() {
  xdotool mousemove "$1" "$2"
  sleep 0.05
  xdotool keydown shift
  sleep 0.05
  xdotool mousedown 1
  sleep 0.05
  xdotool mouseup 1
  sleep 0.05
  xdotool keyup shift
  sleep 0.2
}

# set_field WINDOW-ID PANEL/CONTROL VALUE: types a value into a spinner's text field.
set_field() {
  read -r fx fy < <(gui_center "$1" "$2#field")
  gui_click "$fx" "$fy"
  gui_key ctrl+a
  gui_type "$3"
  gui_key Return
}

# crop FILE X Y W H OUT: a part of a captured picture.
crop() { convert "$1" -crop "$4x$5+$2+$3" +repage "$6"; }

# same_pictures A B / different_pictures A B: whether the two pictures are identical.
same_pictures() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]; }
different_pictures() { ! same_pictures "$1" "$2"; }

# shot WINDOW-ID FILE [X Y W H]: captures the window (and crops it to the rectangle).
shot() {
  gui_capture "$1" "$2"
  [ $# -gt 2 ] && crop "$2" "$3" "$4" "$5" "$6" "$2"
  return 0
}

# settled WINDOW-ID FILE [X Y W H]: captures again; true when the picture equals the last one.
settled() {
  cp "$2" "$2.prev.png"
  shot "$@"
  same_pictures "$2" "$2.prev.png"
}

# steady WINDOW-ID FILE [X Y W H]: captures until two pictures in a row agree: the window has
# finished drawing what it was last asked to.
steady() {
  shot "$@"
  gui_wait_until settled "$@" || gui_fail "window $1 never stopped changing"
}

# shows_same / shows_different WINDOW-ID REFERENCE FILE [X Y W H]: captures the window (or the
# rectangle) into FILE; true when it equals / differs from REFERENCE. Use with gui_wait_until.
shows_same() { shot "$1" "$3" "${@:4}" && same_pictures "$2" "$3"; }
shows_different() { shot "$1" "$3" "${@:4}" && different_pictures "$2" "$3"; }

# red_pixels FILE X Y W H: pure-red pixels (the hour cursor) in a rectangle. A txt: line reads
# "x,y: (r,g,b) ...", so the colour is fields 3 to 5.
red_pixels() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 && $3 > 200 && $4 < 60 && $5 < 60 { n++ } END { print n + 0 }'
}

# ---- the ring network in the test database, the program on it ------------------------------

gui_load_ring "$state"

gui_start_viewer "$state" "$GRIDDAY_PROGRAM"
main=$(gui_window "$MAIN_TITLE")
read -r mx my mw mh < <(gui_geometry "$main")
gui_check [ "$mx $my $mw" = "20 20 891" ] "main window at $mx,$my, $mw wide"

# Overview: sub-window (268, 2), 620 x 436, showing the whole diagram (2444 x 1764) in its
# lower 412 rows, under the N-1 legend's 24-row strip.
ox=$((mx + 268)); oy=$((my + 2))
# Screen point of diagram point (X, Y) in the overview; the diagram point a click there lands on.
overview_px() { awk -v X="$1" -v Y="$2" 'BEGIN { printf "%d %d\n", X * 620 / 2444, 436 - 1 - Y * 412 / 1764 }'; }
overview_point() { awk -v x="$1" -v y="$2" 'BEGIN { printf "%.4f %.4f\n", x * 2444 / 620, (436 - y - 1) * 1764 / 412 }'; }

# ---- a click in the overview opens the detail window on the bottom branch (bus 1 to bus 2) ----

read -r px py < <(overview_px 1200 700)
read -r cx cy < <(overview_point "$px" "$py")
lines=$(gui_lines)
gui_click $((ox + px)) $((oy + py))
detail=$(gui_window "$DETAIL_TITLE")
read -r dx dy dw dh < <(gui_geometry "$detail")
gui_check [ "$dx $dy $dw $dh" = "100 100 891 630" ] "detail window at $dx,$dy size ${dw}x$dh"
gui_wait_output '^rect detail/Close ' '' "$lines"

# ---- zoom keys: "=" changes the picture, "-" brings the same picture back ---------------------

gui_move $((dx + 150)) $((dy + 60))
steady "$detail" "$GUI_TMP/d0.png"
crop "$GUI_TMP/d0.png" 0 0 891 360 "$GUI_TMP/v0.png"
gui_key equal
gui_wait_until shows_different "$detail" "$GUI_TMP/v0.png" "$GUI_TMP/v1.png" 0 0 891 360 ||
  gui_fail '"=" did not change the detail view'
gui_key minus
gui_wait_until shows_same "$detail" "$GUI_TMP/v0.png" "$GUI_TMP/v2.png" 0 0 891 360 ||
  gui_fail '"=" then "-" did not give zoom 2 back'
# At zoom 2 on the clicked point the branch (y = 700) lies in the middle row of the 891 x 630 view.
gui_check [ "$(red_pixels "$GUI_TMP/d0.png" 300 0 300 630)" -gt 0 ] "the overloaded branch is not drawn red"

# ---- Shift+click on the branch picks it --------------------------------------------------------

# The view fits the part above the panel (rows 0 to the panel's top): zoom 2 is twice the scale
# that shows the whole diagram there, and the clicked point is in its middle.
read -r _ ptop _ _ < <(gui_rect "detail/#panel")
row=$(awk -v cy="$cy" -v p="$ptop" 'BEGIN { s = 2 * (891 / 2444 < p / 1764 ? 891 / 2444 : p / 1764); printf "%d\n", p / 2 - (700 - cy) * s }')
lines=$(gui_lines)
shift_click $((dx + 445 + 40)) $((dy + row))
gui_wait_output '^hits = 1$' '' "$lines"
gui_wait_output '^   Hit Branch 0 -- goes from bus 1 to 2$' '' "$lines"
evolution=$(gui_window "Branch Load Evolution")
read -r ex ey ew eh < <(gui_geometry "$evolution")
gui_check [ "$ex $ey $eh" = "800 130 310" -a "$ew" -ge 292 ] "evolution window at $ex,$ey size ${ew}x$eh"

# Shift+click on empty space: nothing hit.
lines=$(gui_lines)
shift_click $((dx + 445)) $((dy + 40))
gui_wait_output '^hits = 0$' '' "$lines"

# ---- back to the main window, Interval Mode, a click on hour 18 of the demand chart -----------

read -r bx by < <(gui_center "$detail" "detail/Close")
gui_click "$bx" "$by"
gui_wait_until gui_window_gone "$DETAIL_TITLE" || gui_fail "Close left the detail window shown"

read -r ix iy < <(gui_center "$main" "main/Interval Mode")
gui_click "$ix" "$iy"
# Demand chart: (2, 2), 264 x 217 pixels, chart units 0..280 (1.4 x 200 MW); hour h sits at
# x = 30 + 25 / 3 (h + 1), one pixel = 280 / 264 units.
hour_px() { awk -v h="$1" 'BEGIN { printf "%d\n", (30 + 25 / 3 * (h + 1)) * 264 / 280 }'; }
h0=$(hour_px 0); h18=$(hour_px 18)
# cursor_at FILE HOUR-PIXEL: the window, captured into FILE, shows the hour cursor there.
cursor_at() {
  gui_capture "$main" "$1"
  [ "$(red_pixels "$1" $((2 + $2 - 1)) 40 3 170)" -gt 100 ]
}
gui_wait_until cursor_at "$GUI_TMP/m1.png" "$h0" || gui_fail "no cursor on hour 0 in Interval Mode"
gui_click $((mx + 2 + h18 + 3)) $((my + 120))
gui_wait_until cursor_at "$GUI_TMP/m2.png" "$h18" || gui_fail "no cursor on hour 18 after the click"
gui_check [ "$(red_pixels "$GUI_TMP/m2.png" $((2 + h0 - 1)) 40 3 170)" -lt 20 ] "the cursor stayed on hour 0"

# ---- the what-if: bus 3 to 250 MW at hour 18, Simulate, Undo ----------------------------------

lines=$(gui_lines)
read -r kx ky < <(gui_center "$main" "main/Change Constraints")
gui_click "$kx" "$ky"
sim=$(gui_window "Simulation")
read -r sx sy sw sh < <(gui_geometry "$sim")
gui_check [ "$sx $sy $sw" = "20 576 260" ] "Simulation window at $sx,$sy size ${sw}x$sh"
gui_check [ "$sh" -le 132 ] "Simulation window ${sh} tall"
gui_wait_output '^rect sim/Simulate ' '' "$lines"

# Loading chart: (2, 221), 264 x 217.
steady "$main" "$GUI_TMP/l0.png" 2 221 264 217
# The edits are in once the Simulation window shows the typed value: only then may the loading
# chart be checked for staying as it was.
steady "$sim" "$GUI_TMP/sim0.png"
set_field "$sim" "sim/Bus:" 3
set_field "$sim" "sim/Bus Generation:" 250
gui_wait_until shows_different "$sim" "$GUI_TMP/sim0.png" "$GUI_TMP/sim1.png" ||
  gui_fail "the Simulation window never showed the typed values"
steady "$sim" "$GUI_TMP/sim1.png"
shot "$main" "$GUI_TMP/l1.png" 2 221 264 217
gui_check same_pictures "$GUI_TMP/l0.png" "$GUI_TMP/l1.png" "an edit alone changed the loading chart"
read -r ux uy < <(gui_center "$sim" "sim/Simulate")
gui_click "$ux" "$uy"
gui_wait_until shows_different "$main" "$GUI_TMP/l0.png" "$GUI_TMP/l2.png" 2 221 264 217 ||
  gui_fail "Simulate did not change the loading chart"
read -r ux uy < <(gui_center "$sim" "sim/Undo")
gui_click "$ux" "$uy"
gui_wait_until shows_same "$main" "$GUI_TMP/l0.png" "$GUI_TMP/l3.png" 2 221 264 217 || gui_fail "Undo did not bring the day back"

# ---- Quit ----------------------------------------------------------------------------------------

read -r qx qy < <(gui_center "$main" "main/Quit")
gui_click "$qx" "$qy"
status=$(gui_wait_exit)
gui_check [ "$status" = "0" ] "Quit ended with status $status"
echo "viewer end to end: all checks passed"
