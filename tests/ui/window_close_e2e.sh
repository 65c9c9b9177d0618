#!/usr/bin/env bash
# Windows closed the way users close them: through a real window manager (evilwm, its "delete"
# key Ctrl+Alt+Escape, which asks the window to close as any window manager's close button does).
# A secondary window (detail, evolution, Simulation) closes alone, twice in a row, opens again
# afterwards, and a what-if stays; closing the main window ends the program with status 0.
#
# Environment: GRIDDAY_PROGRAM, GRIDDAY_RING_SQL, GRIDDAY_SOURCE_DIR, GRIDDAY_TEST_DB_STATE, DISPLAY.
set -uo pipefail
src=${GRIDDAY_SOURCE_DIR:?}
source "$src/tests/gui/gui_harness.sh"
state=${GRIDDAY_TEST_DB_STATE:?}

MAIN_TITLE="176 Zar Ized Ozoz Odarura - MAIN WINDOW"
DETAIL_TITLE="176 Zar Ized Ozoz Odarura - DETAIL WINDOW"

# ---- the window manager --------------------------------------------------------------------------

command -v evilwm >/dev/null || gui_fail "evilwm is not installed (scripts/install-deps.sh installs it)"
wm_pid=
trap 'kill $wm_pid 2>/dev/null || true; gui_cleanup' EXIT
# Ready once it announces itself on the root window; started again if it gave up at once (a
# loaded machine's new X server may refuse a first connection).
wm_ready() {
  if [ -z "$wm_pid" ] || ! kill -0 "$wm_pid" 2>/dev/null; then
    evilwm -fn fixed >>"$GUI_TMP/wm.log" 2>&1 &
    wm_pid=$!
  fi
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
gui_wait_until wm_ready || gui_fail "the window manager did not start: $(cat "$GUI_TMP/wm.log")"

# wm_close X Y: the window under the screen point closed by the window manager.
wm_close() {
  gui_move "$1" "$2"
  gui_key ctrl+alt+Escape
}

# ---- the ring network, the program on it ---------------------------------------------------------

gui_load_ring "$state"

gui_start_viewer "$state" "$GRIDDAY_PROGRAM"
main=$(gui_window "$MAIN_TITLE")
read -r mx my mw mh < <(gui_geometry "$main")
ox=$((mx + 268)); oy=$((my + 2))
# The overview's screen point of diagram point (X, Y) (620 x 412 pixels under the N-1 legend's
# strip show 2444 x 1764).
overview_px() { awk -v X="$1" -v Y="$2" 'BEGIN { printf "%d %d\n", X * 620 / 2444, 436 - 1 - Y * 412 / 1764 }'; }

# open_detail: a click in the overview (on the bottom branch, bus 1 to bus 2) opens the detail
# window; prints its id.
open_detail() {
  local px py lines
  read -r px py < <(overview_px 1200 700)
  lines=$(gui_lines)
  gui_raise "$main"
  gui_click $((ox + px)) $((oy + py))
  gui_window "$DETAIL_TITLE"
  gui_wait_output '^rect detail/Close ' '' "$lines"
}

still_running() { gui_running || gui_fail "the program ended (status $(gui_wait_exit)) $1"; }

# ---- the detail window, closed twice ----------------------------------------------------------

for k in 1 2; do
  detail=$(open_detail)
  read -r dx dy dw dh < <(gui_geometry "$detail")
  wm_close $((dx + dw - 40)) $((dy + dh - 40))
  gui_wait_until gui_window_gone "$DETAIL_TITLE" || gui_fail "the detail window stayed ($k)"
  still_running "when its detail window was closed ($k)"
  gui_check [ -n "$(xdotool search --onlyvisible --name "^$MAIN_TITLE\$")" ] "the main window went with the detail window"
done

# ---- evolution windows, each closed alone -------------------------------------------------------

detail=$(open_detail)
read -r dx dy dw dh < <(gui_geometry "$detail")
for k in 1 2; do
  # Shift+click on the branch: the view is centred on it at zoom 2, in the middle of the part
  # above the panel.
  read -r _ ptop _ _ < <(gui_rect "detail/#panel")
  lines=$(gui_lines)
  gui_move $((dx + 485)) $((dy + ptop / 2))
  xdotool keydown shift; sleep 0.05; xdotool mousedown 1; sleep 0.05; xdotool mouseup 1; sleep 0.05
  xdotool keyup shift
  gui_wait_output '^   Hit Branch 0 ' '' "$lines"
  evolution=$(gui_window "Branch Load Evolution")
  read -r ex ey ew eh < <(gui_geometry "$evolution")
  wm_close $((ex + ew - 10)) $((ey + 10))
  gui_wait_until gui_window_gone "Branch Load Evolution" || gui_fail "the evolution window stayed ($k)"
  still_running "when an evolution window was closed ($k)"
  gui_check [ -n "$(xdotool search --onlyvisible --name "^$DETAIL_TITLE\$")" ] "the detail window went with the evolution window"
done
wm_close $((dx + dw - 40)) $((dy + dh - 40))
gui_wait_until gui_window_gone "$DETAIL_TITLE" || gui_fail "the detail window stayed"

# ---- the Simulation window: a what-if, the window closed, the what-if kept ----------------------

gui_raise "$main"
read -r ix iy < <(gui_center "$main" "main/Interval Mode")
gui_click "$ix" "$iy"
same_pictures() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]; }
loading() { gui_capture "$main" "$1" && convert "$1" -crop 264x217+2+221 +repage "$1"; }
shows_different() { loading "$2" && ! same_pictures "$1" "$2"; }
loading "$GUI_TMP/l0.png"
for k in 1 2; do
  lines=$(gui_lines)
  read -r kx ky < <(gui_center "$main" "main/Change Constraints")
  gui_click "$kx" "$ky"
  sim=$(gui_window "Simulation")
  gui_wait_output '^rect sim/Simulate ' '' "$lines"
  if [ "$k" = 1 ]; then
    for field in "sim/Bus:#field 3" "sim/Bus Generation:#field 250"; do
      read -r fx fy < <(gui_center "$sim" "${field% *}")
      gui_click "$fx" "$fy"; gui_key ctrl+a; gui_type "${field##* }"; gui_key Return
    done
    read -r ux uy < <(gui_center "$sim" "sim/Simulate")
    gui_click "$ux" "$uy"
    gui_wait_until shows_different "$GUI_TMP/l0.png" "$GUI_TMP/l1.png" || gui_fail "Simulate did not change the loading chart"
  fi
  read -r sx sy sw sh < <(gui_geometry "$sim")
  wm_close $((sx + 10)) $((sy + sh - 10))
  gui_wait_until gui_window_gone "Simulation" || gui_fail "the Simulation window stayed ($k)"
  still_running "when the Simulation window was closed ($k)"
  loading "$GUI_TMP/l2.png"
  gui_check same_pictures "$GUI_TMP/l1.png" "$GUI_TMP/l2.png" "the what-if was lost with the Simulation window ($k)"
done

# ---- the main window: the program ends, as with "Quit" ------------------------------------------

wm_close $((mx + 20)) $((my + 20))
status=$(gui_wait_exit)
gui_check [ "$status" = "0" ] "closing the main window ended the program with status $status"
echo "windows closed through the window manager: all checks passed"
