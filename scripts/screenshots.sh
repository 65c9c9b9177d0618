#!/usr/bin/env bash
# Renders screenshots of the running programs into screenshots/ (git-ignored; GRIDDAY_SCREENSHOTS_DIR
# names another folder), for people to look at.
# Usage: scripts/screenshots.sh [BUILD-DIR] [SHOT...]   (default: every shot in SHOTS)
# A shot is a function shot_NAME that starts a program with gui_start, brings it to the state to show,
# captures windows with gui_capture into "$OUT/NAME-....png" and stops it with gui_stop.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$top/build}
shift || true
OUT=${GRIDDAY_SCREENSHOTS_DIR:-$top/screenshots}
mkdir -p "$OUT"

source "$top/scripts/xvfb.sh"
if [ -z "${DISPLAY:-}" ]; then
  xvfb_start || exit 1
  trap xvfb_stop EXIT
fi
# The harness replaces EXIT traps: run each shot in a subshell so every program is stopped.
HARNESS=$top/tests/gui/gui_harness.sh

# Waits are for what the picture needs, never for a fixed time: a window is captured once it has
# drawn (two captures in a row agree), and after an action once it also differs from the picture
# taken before it.

# picture_differs WINDOW-ID FILE.png BEFORE.png: captures the window into FILE, true when it is
# not BEFORE.
picture_differs() {
  gui_capture "$1" "$2"
  [ "$(compare -metric AE "$2" "$3" null: 2>&1)" != 0 ]
}

# capture_drawn WINDOW-ID FILE.png [BEFORE.png]: the window once it has drawn, and with BEFORE once
# it has changed from it too (the action before the call took effect).
capture_drawn() {
  if [ -n "${3:-}" ]; then
    gui_wait_until picture_differs "$1" "$2" "$3" || { echo "window $1 never changed from $3" >&2; return 1; }
  fi
  gui_steady "$1" "$2"
}

# screen_steady X Y W H FILE.png: that part of the screen (windows over others as they lie) once
# two captures in a row agree.
screen_steady() {
  local f=$5 area="$3x$4+$1+$2"
  import -window root -crop "$area" +repage "$f"
  same_area() {
    cp "$f" "$f.prev.png"
    import -window root -crop "$area" +repage "$f"
    [ "$(compare -metric AE "$f" "$f.prev.png" null: 2>&1)" = 0 ]
  }
  gui_wait_until same_area || { echo "the screen never stopped changing at $area" >&2; return 1; }
  rm -f "$f.prev.png"
}

# before WINDOW-ID: the window as it is now, drawn, into $OUT/before.png (for capture_drawn).
before() { gui_steady "$1" "$OUT/before.png"; }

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
  capture_drawn "$m" "$OUT/glui_demo-main.png"
  capture_drawn "$d" "$OUT/glui_demo-detail.png"
  capture_drawn "$s" "$OUT/glui_demo-sim.png"
  gui_click $(gui_center "$m" "main/Interval Mode")
  gui_click $(gui_center "$m" "main/Voltage Level:#box")
  capture_drawn "$m" "$OUT/glui_demo-main-interval-list-open.png" "$OUT/glui_demo-main.png"
  gui_stop
}

# ---- the viewer on the sample network ------------------------------------------------------------

VIEWER_STATE=$top/state/screenshots-db
# Window names, as patterns: an imported network's windows carry its case file's name.
MAIN_TITLE=".* - MAIN WINDOW"
DETAIL_TITLE=".* - DETAIL WINDOW"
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

# viewer_blue_point FILE X Y W H [SKIP]: the same for pure blue (branches never overloaded).
viewer_blue_point() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- |
    awk -F'[(),:]' -v ox="$2" -v oy="$3" -v skip="${6:-0}" \
      'NR > 1 && $4 < 60 && $5 < 60 && $6 > 200 { if (n++ == skip) { print ox + $1, oy + $2; exit } }'
}

# viewer_grey_point FILE X Y W H [SKIP]: the same for the grey of branches without a capacity.
viewer_grey_point() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- |
    awk -F'[(),:]' -v ox="$2" -v oy="$3" -v skip="${6:-0}" \
      'NR > 1 && $4 > 125 && $4 < 155 && $4 == $5 && $5 == $6 { if (n++ == skip) { print ox + $1, oy + $2; exit } }'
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

# viewer_pick_branch PICTURE [COLOUR]: Shift+click on line pixels of the detail window (captured in
# PICTURE) of a colour (red, the default, blue or grey) until one picks a single branch; sets e to
# its evolution window.
viewer_pick_branch() {
  local k p lines
  e=""
  for k in 0 25 50 75 100 150 200 300 400; do
    p=$("viewer_${2:-red}_point" "$1" 0 0 891 380 "$k")
    [ -n "$p" ] || break
    lines=$(gui_lines)
    # One xdotool run, as gui_click does; every pick prints its "hits = N" line.
    xdotool mousemove $((dx + ${p% *})) $((dy + ${p#* })) sleep 0.05 keydown shift mousedown 1 sleep 0.05 \
      mouseup 1 keyup shift
    gui_wait_output '^hits = ' '' "$lines"
    # A single hit on a red pixel is the branch drawn there: its line follows in the same callback.
    if gui_output "$lines" | grep -q '^hits = 1$'; then
      gui_wait_output 'Hit Branch' '' "$lines"
      e=$(gui_window "Branch Load Evolution")
      gui_wait_output '^rect evolution/Close ' '' "$lines"  # its controls, for the clicks that follow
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
  before "$m"
  viewer_all_levels
  gui_move $((mx + 600)) $((my + 500))
  capture_drawn "$m" "$OUT/viewer-main.png" "$OUT/before.png"

  # A branch overloaded at some hour (red in the overview), opened in the detail window.
  viewer_open_detail "$OUT/viewer-main.png" "overloaded branch in the overview" || return 1
  capture_drawn "$d" "$OUT/viewer-detail.png"
  viewer_pick_branch "$OUT/viewer-detail.png" || return 1
  capture_drawn "$e" "$OUT/viewer-evolution.png"
  gui_click $(gui_center "$e" "evolution/Close")

  # Interval Mode at the evening peak, hour 20: loading pies on the overloaded branches.
  gui_click $(gui_center "$d" "detail/Close")
  before "$m"
  viewer_interval_hour 20
  capture_drawn "$m" "$OUT/viewer-main-interval.png" "$OUT/before.png"
  viewer_open_detail "$OUT/viewer-main-interval.png" "overloaded branch at hour 20" || return 1
  before "$d"
  gui_key equal equal  # zoom 3 on the overloaded branch's marker
  capture_drawn "$d" "$OUT/viewer-detail-interval.png" "$OUT/before.png"

  # The what-if window, from the detail window's "Simulate".
  gui_click $(gui_center "$d" "detail/Simulate")
  local s
  s=$(gui_window "Simulation")
  capture_drawn "$s" "$OUT/viewer-simulation.png"
  viewer_stop
  docs_copies viewer-main viewer-main-interval viewer-detail-interval viewer-evolution viewer-simulation
}

# The loading chart at hour 21 of the sample network, whose maximum loading passes 112 %: the
# read-out "Carregamento Maximo = ..." above the grid must stay readable.
shot_loading_peak() {
  local m mx my mw mh
  viewer_start || return 1
  before "$m"
  viewer_interval_hour 21
  capture_drawn "$m" "$OUT/viewer-main-hour21.png" "$OUT/before.png"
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
    before "$m"
    viewer_all_levels
    gui_move $((mx + 600)) $((my + 500))
    capture_drawn "$m" "$OUT/$name-main.png" "$OUT/before.png"
    # The overview spans x 268..888, y 2..438 of the main window: open the detail on its middle.
    gui_click $((mx + 268 + 310)) $((my + 2 + 218))
    d=$(gui_window "$DETAIL_TITLE")
    gui_move $(($(gui_geometry "$d" | cut -d' ' -f1) + 20)) $(($(gui_geometry "$d" | cut -d' ' -f2) + 20))
    before "$d"
    gui_key equal i
    capture_drawn "$d" "$OUT/$name-detail.png" "$OUT/before.png"
    gui_stop
  done
  "$top/scripts/db.sh" load "$VIEWER_STATE" "$top/data/sample_network.sql" || return 1
  "$top/scripts/db.sh" stop "$VIEWER_STATE" >/dev/null
  docs_copies imported-ieee118cdf-main imported-ieee118cdf-detail
}

# The 73-bus RTS-GMLC system (a PSS/E RAW file) on a summer day, 15 July 2020, each area following
# its own day-ahead load (scripts/area-profile.sh), laid out by the buses' longitude and latitude:
# the main window in interval mode at the evening peak (hour 17), and the detail window on it.
shot_rts_summer() {
  local import=$BUILD/import/gridday-import cases=$top/tests/import/cases
  local loads=${RTS_LOADS:-$top/../shared/reference/cases/RTS-GMLC.day_ahead_regional_load.csv}
  [ -x "$BUILD/app/gridday" ] && [ -x "$import" ] || { echo "build the targets gridday and gridday-import first" >&2; return 1; }
  [ -r "$loads" ] || { echo "no $loads (set RTS_LOADS)" >&2; return 1; }
  "$top/scripts/area-profile.sh" 2020-07-15 "$loads" "$cases/RTS-GMLC.RAW" >"$OUT/rts-summer-day.csv" || return 1
  awk -F, 'NR > 1 { print $1 "," $15 "," $14 }' "$cases/RTS-GMLC.bus.csv" >"$OUT/rts-coords.csv"
  "$import" --profile "$OUT/rts-summer-day.csv" --coords "$OUT/rts-coords.csv" "$cases/RTS-GMLC.RAW" \
    >"$OUT/rts-summer.sql" || return 1
  viewer_db_start || return 1
  export GRIDDAY_PROFILE=stored
  local m mx my mw mh d
  "$top/scripts/db.sh" load "$VIEWER_STATE" "$OUT/rts-summer.sql" || return 1
  viewer_open
  before "$m"
  viewer_all_levels
  viewer_interval_hour 17
  gui_move $((mx + 600)) $((my + 500))
  capture_drawn "$m" "$OUT/rts-summer-main.png" "$OUT/before.png"
  gui_click $((mx + 268 + 310)) $((my + 2 + 218))
  d=$(gui_window "$DETAIL_TITLE")
  gui_move $(($(gui_geometry "$d" | cut -d' ' -f1) + 20)) $(($(gui_geometry "$d" | cut -d' ' -f2) + 20))
  before "$d"
  gui_key i
  capture_drawn "$d" "$OUT/rts-summer-detail.png" "$OUT/before.png"
  gui_stop
  "$top/scripts/db.sh" load "$VIEWER_STATE" "$top/data/sample_network.sql" || return 1
  "$top/scripts/db.sh" stop "$VIEWER_STATE" >/dev/null
  docs_copies rts-summer-main rts-summer-detail
}

# The N-1 view ("n") and flow arrows ("a") on the sample network: the overview in normal mode, a
# picked branch's evolution window with both curves, the overview at the evening peak (hour 20) in
# interval mode, and the detail window there with the arrows. Small copies go to docs/screenshots/.
shot_n1() {
  local m mx my mw mh d dx dy dw dh e
  viewer_start || return 1
  before "$m"
  viewer_all_levels
  gui_move $((mx + 600)) $((my + 300))  # over the overview
  gui_key n
  capture_drawn "$m" "$OUT/n1-main.png" "$OUT/before.png"

  # Interval mode at the evening peak, hour 20; the detail window there with the arrows.
  viewer_interval_hour 20 600 300
  capture_drawn "$m" "$OUT/n1-main-interval.png" "$OUT/n1-main.png"
  viewer_open_detail "$OUT/n1-main-interval.png" "branch over 70 % after an outage at hour 20" || return 1
  before "$d"
  gui_key a
  gui_key equal equal  # zoom 3 on the marked branch
  capture_drawn "$d" "$OUT/n1-detail-arrows.png" "$OUT/before.png"

  # Normal mode again: a branch red in the N-1 view, picked in the detail window.
  gui_click $(gui_center "$d" "detail/Close")
  gui_click $(gui_center "$m" "main/Interval Mode")
  gui_move $((mx + 600)) $((my + 300))
  capture_drawn "$m" "$OUT/before.png" "$OUT/n1-main-interval.png"
  viewer_open_detail "$OUT/n1-main.png" "red branch in the N-1 view" || return 1
  capture_drawn "$d" "$OUT/n1-detail.png"
  viewer_pick_branch "$OUT/n1-detail.png" || return 1
  local ex ey ew eh
  read -r ex ey ew eh < <(gui_geometry "$e")
  before "$e"
  gui_click $((ex + ew * 75 / 100)) $((ey + 60))  # an evening hour in the chart
  capture_drawn "$e" "$OUT/n1-evolution.png" "$OUT/before.png"
  viewer_stop
  docs_copies n1-main-interval n1-detail-arrows n1-evolution
}

# case2383wp.m imported: the overview in interval mode at hour 18 in the N-1 view, then the detail
# window on bus 1289, found with "f", with the bus numbers (its bars about 80 px long, so the
# layout's room for lines and texts shows). Small copies go to docs/screenshots/.
shot_large() {
  local import=$BUILD/import/gridday-import m mx my mw mh d dx dy dw dh lines
  [ -x "$BUILD/app/gridday" ] && [ -x "$import" ] || { echo "build the targets gridday and gridday-import first" >&2; return 1; }
  "$import" -q "$top/tests/import/cases/case2383wp.m" >"$OUT/case2383wp.sql" || return 1
  viewer_db_start || return 1
  export GRIDDAY_PROFILE=stored
  "$top/scripts/db.sh" load "$VIEWER_STATE" "$OUT/case2383wp.sql" || return 1
  viewer_open
  before "$m"
  viewer_interval_hour 18
  gui_move $((mx + 600)) $((my + 300))
  gui_key n
  capture_drawn "$m" "$OUT/case2383wp-n1-interval.png" "$OUT/before.png"
  gui_click $((mx + 268 + 310)) $((my + 2 + 218))
  d=$(gui_window "$DETAIL_TITLE")
  read -r dx dy dw dh < <(gui_geometry "$d")
  gui_move $((dx + 20)) $((dy + 20))
  before "$d"
  lines=$(gui_lines)
  gui_key f
  gui_type 1289
  gui_key Return
  gui_wait_output '^find: ' '' "$lines"
  gui_key i  # the bus numbers, while the found bus is still framed
  capture_drawn "$d" "$OUT/case2383wp-find.png" "$OUT/before.png"
  gui_stop
  "$top/scripts/db.sh" load "$VIEWER_STATE" "$top/data/sample_network.sql" || return 1
  "$top/scripts/db.sh" stop "$VIEWER_STATE" >/dev/null
  docs_copies case2383wp-n1-interval case2383wp-find
}

# Capacities of a network whose file rates few branches. The synthetic 13,659-bus case (a third of
# its branches unrated, base kV of a European grid) in the N-1 view once screened, the legend saying
# how many capacities are estimates; case118.m (no ratings at all) with its capacities estimated by
# voltage, a picked branch's evolution window marking the estimate; and case118.m imported with
# --estimate-ratings=none: grey branches, and a picked one's flows without a capacity.
shot_capacities() {
  local import=$BUILD/import/gridday-import synthetic=$BUILD/bench/gridday-synthetic-case
  local m mx my mw mh d dx dy dw dh e
  [ -x "$BUILD/app/gridday" ] && [ -x "$import" ] && [ -x "$synthetic" ] ||
    { echo "build the targets gridday, gridday-import and gridday-synthetic-case first" >&2; return 1; }
  "$synthetic" 13659 20467 >"$OUT/synthetic13659.m" || return 1
  "$import" -q "$OUT/synthetic13659.m" >"$OUT/synthetic13659.sql" || return 1
  "$import" -q "$top/tests/import/cases/case118.m" >"$OUT/case118-kv.sql" || return 1
  "$import" -q --estimate-ratings=none "$top/tests/import/cases/case118.m" >"$OUT/case118-none.sql" || return 1
  viewer_db_start || return 1
  export GRIDDAY_PROFILE=stored

  "$top/scripts/db.sh" load "$VIEWER_STATE" "$OUT/synthetic13659.sql" || return 1
  viewer_open
  before "$m"
  gui_move $((mx + 600)) $((my + 300))
  gui_key n
  gui_wait_output '^N-1 SCREENED IN' 300
  capture_drawn "$m" "$OUT/capacities-synthetic-n1.png" "$OUT/before.png"
  gui_stop

  local variant
  for variant in kv none; do
    "$top/scripts/db.sh" load "$VIEWER_STATE" "$OUT/case118-$variant.sql" || return 1
    viewer_open
    before "$m"
    viewer_all_levels
    gui_move $((mx + 600)) $((my + 500))
    capture_drawn "$m" "$OUT/capacities-case118-$variant-main.png" "$OUT/before.png"
    gui_click $((mx + 268 + 310)) $((my + 2 + 218))
    d=$(gui_window "$DETAIL_TITLE")
    read -r dx dy dw dh < <(gui_geometry "$d")
    gui_move $((dx + 20)) $((dy + 20))
    capture_drawn "$d" "$OUT/capacities-case118-$variant-detail.png"
    viewer_pick_branch "$OUT/capacities-case118-$variant-detail.png" "$([ $variant = kv ] && echo blue || echo grey)" ||
      return 1
    capture_drawn "$e" "$OUT/capacities-case118-$variant-evolution.png"
    gui_stop
  done
  "$top/scripts/db.sh" load "$VIEWER_STATE" "$top/data/sample_network.sql" || return 1
  "$top/scripts/db.sh" stop "$VIEWER_STATE" >/dev/null
}

# The synthetic network of 13,659 buses and 20,467 branches (the size of the largest public European
# model) imported (arguments go to gridday-import) into the viewer's database, the viewer open on it
# (m, mx, my, mw, mh set as viewer_open sets them); big_close stops it and puts the sample network back.
big_open() {
  local import=$BUILD/import/gridday-import synthetic=$BUILD/bench/gridday-synthetic-case
  [ -x "$BUILD/app/gridday" ] && [ -x "$import" ] && [ -x "$synthetic" ] ||
    { echo "build the targets gridday, gridday-import and gridday-synthetic-case first" >&2; return 1; }
  "$synthetic" 13659 20467 >"$OUT/big.m" || return 1
  "$import" -q "$@" "$OUT/big.m" >"$OUT/big.sql" || return 1
  viewer_db_start || return 1
  export GRIDDAY_PROFILE=stored
  "$top/scripts/db.sh" load "$VIEWER_STATE" "$OUT/big.sql" || return 1
  viewer_open
}

big_close() {
  gui_stop
  "$top/scripts/db.sh" load "$VIEWER_STATE" "$top/data/sample_network.sql" || return 1
  "$top/scripts/db.sh" stop "$VIEWER_STATE" >/dev/null
  rm -f "$OUT/big.m" "$OUT/big.sql"
}

# The synthetic network, its unrated branches given 1.5 times their own peak (--estimate-ratings=peak,
# so that outages overload some): the N-1 view in interval mode at hour 20, the branches some outage
# loads past 70 % drawn over the others, which are faint; then the detail window at zoom 2 on its
# middle with the bus numbers on, its labels where they find room. Small copies go to
# docs/screenshots/.
shot_big() {
  local m mx my mw mh d dx dy dw dh
  big_open --estimate-ratings=peak || return 1
  gui_wait_output '^N-1 SCREENED IN ' 600
  before "$m"
  gui_move $((mx + 600)) $((my + 300))  # over the overview
  gui_key n
  viewer_interval_hour 20 600 300
  capture_drawn "$m" "$OUT/big-interval.png" "$OUT/before.png"
  gui_click $((mx + 268 + 310)) $((my + 2 + 218))
  d=$(gui_window "$DETAIL_TITLE")
  read -r dx dy dw dh < <(gui_geometry "$d")
  gui_move $((dx + 20)) $((dy + 20))
  before "$d"
  gui_key i
  capture_drawn "$d" "$OUT/big-detail-zoom2.png" "$OUT/before.png"
  big_close || return 1
  docs_copies big-interval big-detail-zoom2
}

# The synthetic network: "Worst branches" once the N-1 screening is stored, then its third row clicked: the detail window on that branch, framed,
# at its peak hour, its evolution window over it. Small copies go to docs/screenshots/.
shot_worst() {
  local m mx my mw mh w x y lines
  big_open || return 1
  gui_wait_output '^N-1 SCREENED IN ' 600
  lines=$(gui_lines)
  gui_move $((mx + 600)) $((my + 300))
  gui_key w
  gui_wait_output '^rect worst/table#rows ' '' "$lines"
  w=$(gui_window "Worst branches")
  capture_drawn "$w" "$OUT/worst-branches.png"
  lines=$(gui_lines)
  read -r x y _ _ < <(gui_rect "worst/table#rows")
  gui_click $(($(gui_geometry "$w" | cut -d' ' -f1) + x + 60)) $(($(gui_geometry "$w" | cut -d' ' -f2) + y + 2 * 18 + 9))
  gui_wait_output '^rect detail/Close ' '' "$lines"
  gui_wait_output '^rect evolution/Close ' '' "$lines"
  # The screen where the detail window and the evolution window over it lie, as the user sees it.
  local dx dy dw dh ex ey ew eh
  read -r dx dy dw dh < <(gui_geometry "$(gui_window "$DETAIL_TITLE")")
  read -r ex ey ew eh < <(gui_geometry "$(gui_window "Branch Load Evolution")")
  screen_steady "$dx" "$dy" $((ex + ew > dx + dw ? ex + ew - dx : dw)) "$dh" "$OUT/worst-branch-shown.png"
  big_close || return 1
  docs_copies worst-branches worst-branch-shown
}

SHOTS=(glui_demo viewer loading_peak imported rts_summer n1 large capacities big worst)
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
rm -f "$OUT/before.png"
ls "$OUT"
exit $status
