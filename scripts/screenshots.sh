#!/usr/bin/env bash
# Renders screenshots of the running programs into screenshots/ (git-ignored), for people to look at.
# Usage: scripts/screenshots.sh [BUILD-DIR] [SHOT...]   (default: every shot in SHOTS)
# A shot is a function shot_NAME that starts a program with gui_start, brings it to the state to show,
# captures windows with gui_capture into "$OUT/NAME-....png" and stops it with gui_stop.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$top/build}
shift || true
OUT=$top/screenshots
mkdir -p "$OUT"

source "$top/scripts/xvfb.sh"
if [ -z "${DISPLAY:-}" ]; then
  xvfb_start || exit 1
  trap xvfb_stop EXIT
fi
# The harness replaces EXIT traps: run each shot in a subshell so every program is stopped.
HARNESS=$top/tests/gui/gui_harness.sh

# The control-panel demo: its three panels as they start, then with Interval Mode on and a list open.
shot_glui_demo() {
  local demo=$BUILD/glui/glui_demo
  [ -x "$demo" ] || { echo "no $demo: build the target glui_demo first" >&2; return 1; }
  gui_start "$demo"
  gui_wait_output '^ready'
  local m d s
  m=$(gui_window "glui demo - main")
  d=$(gui_window "glui demo - detail")
  s=$(gui_window "glui demo - sim")
  sleep 0.2
  gui_capture "$m" "$OUT/glui_demo-main.png"
  gui_capture "$d" "$OUT/glui_demo-detail.png"
  gui_capture "$s" "$OUT/glui_demo-sim.png"
  gui_click $(gui_center "$m" "main/Interval Mode")
  gui_click $(gui_center "$m" "main/Voltage Level:#box")
  sleep 0.3
  gui_capture "$m" "$OUT/glui_demo-main-interval-list-open.png"
  gui_stop
}

# ---- the viewer on the sample network ------------------------------------------------------------

VIEWER_STATE=$top/state/screenshots-db
MAIN_TITLE="176 Zar Ized Ozoz Odarura - MAIN WINDOW"
DETAIL_TITLE="176 Zar Ized Ozoz Odarura - DETAIL WINDOW"
OVERVIEW=(268 2 620 436)  # the overview's rectangle in the main window: x y w h

# viewer_db_start: a database server of its own for the viewer, its settings exported.
viewer_db_start() {
  "$top/scripts/db.sh" start "$VIEWER_STATE" >/dev/null || return 1
  source "$top/scripts/viewer_env.sh"
  export_viewer_env "$VIEWER_STATE" || return 1
  export GRIDDAY_PRINT_RECTS=1
}

# viewer_open: starts the viewer on what the server holds and waits for its controls; sets m to
# the main window and mx my mw mh to its geometry.
viewer_open() {
  gui_start "$BUILD/app/gridday"
  gui_wait_output '^rects done' 15
  m=$(gui_window "$MAIN_TITLE")
  read -r mx my mw mh < <(gui_geometry "$m")
}

# viewer_start: the viewer on the sample network, whatever an earlier run left in the server.
viewer_start() {
  [ -x "$BUILD/app/gridday" ] || { echo "no $BUILD/app/gridday: build the target gridday first" >&2; return 1; }
  viewer_db_start || return 1
  "$top/scripts/db.sh" load "$VIEWER_STATE" "$top/data/sample_network.sql" || return 1
  viewer_open
}

viewer_stop() {
  gui_stop
  "$top/scripts/db.sh" stop "$VIEWER_STATE" >/dev/null
}

# Every voltage level: " 11 KV", the last item of the list that opens above the box.
viewer_all_levels() {
  gui_click $(gui_center "$m" "main/Voltage Level:#box")
  gui_click $(gui_center "$m" "main/Voltage Level:#box" -19)
}

# viewer_interval_hour H: Interval Mode on, hour H typed into "Hour:", the pointer back at (X, Y)
# of the main window (default: below the overview).
viewer_interval_hour() {
  gui_click $(gui_center "$m" "main/Interval Mode")
  gui_click $(gui_center "$m" "main/Hour:#field")
  gui_key ctrl+a
  gui_type "$1"
  gui_key Return
  gui_move $((mx + ${2:-600})) $((my + ${3:-500}))
}

# viewer_red_point FILE X Y W H [SKIP]: the (SKIP+1)-th pure-red pixel of a rectangle, as "x y"
# relative to the picture (overloaded branches and their markers are pure red).
viewer_red_point() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- |
    awk -F'[(),:]' -v ox="$2" -v oy="$3" -v skip="${6:-0}" \
      'NR > 1 && $4 > 200 && $5 < 60 && $6 < 60 { if (n++ == skip) { print ox + $1, oy + $2; exit } }'
}

# viewer_open_detail PICTURE WHAT: opens the detail window on the 41st red pixel of the overview
# in PICTURE (a capture of the main window); sets d and dx dy dw dh. WHAT names the red for the
# message when there is none.
viewer_open_detail() {
  local p
  p=$(viewer_red_point "$1" "${OVERVIEW[@]}" 40)
  [ -n "$p" ] || { echo "no $2" >&2; return 1; }
  gui_click $((mx + ${p% *})) $((my + ${p#* }))
  d=$(gui_window "$DETAIL_TITLE")
  read -r dx dy dw dh < <(gui_geometry "$d")
  gui_move $((dx + 20)) $((dy + 20))
}

# viewer_pick_branch PICTURE: Shift+click on red line pixels of the detail window (captured in
# PICTURE) until one picks a single branch; sets e to its evolution window.
viewer_pick_branch() {
  local k p lines
  e=""
  for k in 0 25 50 75 100 150 200 300 400; do
    p=$(viewer_red_point "$1" 0 0 891 380 "$k")
    [ -n "$p" ] || break
    lines=$(gui_lines)
    xdotool mousemove $((dx + ${p% *})) $((dy + ${p#* }))
    sleep 0.05
    xdotool keydown shift mousedown 1
    sleep 0.05
    xdotool mouseup 1 keyup shift
    sleep 0.6
    if gui_output "$lines" | grep -q 'Hit Branch'; then
      e=$(xdotool search --onlyvisible --name '^Branch Load Evolution$' | tail -n 1)
      break
    fi
  done
  [ -n "$e" ] || { echo "no branch picked" >&2; return 1; }
}

# docs_copies NAME...: small copies of screenshots/NAME.png for the documentation.
docs_copies() {
  local docs=$top/docs/screenshots f
  mkdir -p "$docs"
  for f in "$@"; do
    convert "$OUT/$f.png" -strip -colors 64 "PNG8:$docs/$f.png"
  done
}

# The viewer: main window (normal and interval mode), the detail window with loading pies, a
# branch's evolution window and the Simulation window. Small copies go to docs/screenshots/.
shot_viewer() {
  local m mx my mw mh d dx dy dw dh e
  viewer_start || return 1
  viewer_all_levels
  gui_move $((mx + 600)) $((my + 500))
  sleep 0.3
  gui_capture "$m" "$OUT/viewer-main.png"

  # A branch overloaded at some hour (red in the overview), opened in the detail window.
  viewer_open_detail "$OUT/viewer-main.png" "overloaded branch in the overview" || return 1
  sleep 0.5
  gui_capture "$d" "$OUT/viewer-detail.png"
  viewer_pick_branch "$OUT/viewer-detail.png" || return 1
  sleep 0.3
  gui_capture "$e" "$OUT/viewer-evolution.png"
  gui_click $(gui_center "$e" "evolution/Close")

  # Interval Mode at the evening peak, hour 20: loading pies on the overloaded branches.
  gui_click $(gui_center "$d" "detail/Close")
  viewer_interval_hour 20
  sleep 0.4
  gui_capture "$m" "$OUT/viewer-main-interval.png"
  viewer_open_detail "$OUT/viewer-main-interval.png" "overloaded branch at hour 20" || return 1
  gui_key equal equal  # zoom 3 on the overloaded branch's marker
  sleep 0.6
  gui_capture "$d" "$OUT/viewer-detail-interval.png"

  # The what-if window, from the detail window's "Simulate".
  gui_click $(gui_center "$d" "detail/Simulate")
  local s
  s=$(gui_window "Simulation")
  sleep 0.4
  gui_capture "$s" "$OUT/viewer-simulation.png"
  viewer_stop
  docs_copies viewer-main viewer-main-interval viewer-detail-interval viewer-evolution viewer-simulation
}

# The loading chart at hour 21 of the sample network, whose maximum loading passes 112 %: the
# read-out "Carregamento Maximo = ..." above the grid must stay readable.
shot_loading_peak() {
  local m mx my mw mh
  viewer_start || return 1
  viewer_interval_hour 21
  sleep 0.4
  gui_capture "$m" "$OUT/viewer-main-hour21.png"
  # The loading chart: sub-window (2, 221), 264 x 217, shown three times as large.
  convert "$OUT/viewer-main-hour21.png" -crop 264x217+2+221 +repage -scale 300% "$OUT/loading-peak.png"
  viewer_stop
}

# ---- the viewer on imported case files ------------------------------------------------------------

# Each case file of tests/import/cases imported (gridday-import), loaded, and shown with its stored
# day: the main window with every voltage level, and the detail window at zoom 2.5 on the overview's
# middle. The 118-bus CDF pair goes to docs/screenshots/.
shot_imported() {
  local import=$BUILD/import/gridday-import
  [ -x "$BUILD/app/gridday" ] && [ -x "$import" ] || { echo "build the targets gridday and gridday-import first" >&2; return 1; }
  viewer_db_start || return 1
  export GRIDDAY_PROFILE=stored
  local f name m mx my mw mh d
  for f in ieee14cdf.txt case14.m ieee118cdf.txt case118.m; do
    name=imported-${f%.*}
    "$import" "$top/tests/import/cases/$f" >"$OUT/$name.sql" || return 1
    "$top/scripts/db.sh" load "$VIEWER_STATE" "$OUT/$name.sql" || return 1
    viewer_open
    viewer_all_levels
    gui_move $((mx + 600)) $((my + 500))
    sleep 0.3
    gui_capture "$m" "$OUT/$name-main.png"
    # The overview spans x 268..888, y 2..438 of the main window: open the detail on its middle.
    gui_click $((mx + 268 + 310)) $((my + 2 + 218))
    d=$(gui_window "$DETAIL_TITLE")
    gui_move $(($(gui_geometry "$d" | cut -d' ' -f1) + 20)) $(($(gui_geometry "$d" | cut -d' ' -f2) + 20))
    gui_key equal i
    sleep 0.6
    gui_capture "$d" "$OUT/$name-detail.png"
    gui_stop
  done
  "$top/scripts/db.sh" load "$VIEWER_STATE" "$top/data/sample_network.sql" || return 1
  "$top/scripts/db.sh" stop "$VIEWER_STATE" >/dev/null
  docs_copies imported-ieee118cdf-main imported-ieee118cdf-detail
}

# The N-1 view ("n") and flow arrows ("a") on the sample network: the overview in normal mode, a
# picked branch's evolution window with both curves, the overview at the evening peak (hour 20) in
# interval mode, and the detail window there with the arrows. Small copies go to docs/screenshots/.
shot_n1() {
  local m mx my mw mh d dx dy dw dh e
  viewer_start || return 1
  viewer_all_levels
  gui_move $((mx + 600)) $((my + 300))  # over the overview
  gui_key n
  sleep 0.4
  gui_capture "$m" "$OUT/n1-main.png"

  # Interval mode at the evening peak, hour 20; the detail window there with the arrows.
  viewer_interval_hour 20 600 300
  sleep 0.4
  gui_capture "$m" "$OUT/n1-main-interval.png"
  viewer_open_detail "$OUT/n1-main-interval.png" "branch over 70 % after an outage at hour 20" || return 1
  gui_key a
  gui_key equal equal  # zoom 3 on the marked branch
  sleep 0.6
  gui_capture "$d" "$OUT/n1-detail-arrows.png"

  # Normal mode again: a branch red in the N-1 view, picked in the detail window.
  gui_click $(gui_center "$d" "detail/Close")
  gui_click $(gui_center "$m" "main/Interval Mode")
  gui_move $((mx + 600)) $((my + 300))
  sleep 0.4
  viewer_open_detail "$OUT/n1-main.png" "red branch in the N-1 view" || return 1
  sleep 0.5
  gui_capture "$d" "$OUT/n1-detail.png"
  viewer_pick_branch "$OUT/n1-detail.png" || return 1
  local ex ey ew eh
  read -r ex ey ew eh < <(gui_geometry "$e")
  gui_click $((ex + ew * 75 / 100)) $((ey + 60))  # an evening hour in the chart
  sleep 0.4
  gui_capture "$e" "$OUT/n1-evolution.png"
  viewer_stop
  docs_copies n1-main-interval n1-detail-arrows n1-evolution
}

SHOTS=(glui_demo viewer loading_peak imported n1)
[ $# -gt 0 ] && SHOTS=("$@")
status=0
for shot in "${SHOTS[@]}"; do
  if (source "$HARNESS" && "shot_$shot"); then
    echo "shot $shot: ok"
  else
    echo "shot $shot: FAILED" >&2
    status=1
  fi
done
ls "$OUT"
exit $status
