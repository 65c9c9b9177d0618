#!/usr/bin/env bash
# The picture key "p" in the real gridday on the sample network, with real windows and real key
# presses: over each chart, the overview, the control strip (the whole main window), the detail
# window (diagram and panel) and an evolution window (chart and panel), in normal and interval
# mode, and twice in a row. Every saved PNG must equal what the window shows on the screen.
#
# Environment: GRIDDAY_PROGRAM, GRIDDAY_SOURCE_DIR, GRIDDAY_TEST_DB_STATE (the test database), DISPLAY.
set -uo pipefail
src=${GRIDDAY_SOURCE_DIR:?}
source "$src/tests/gui/gui_harness.sh"
state=${GRIDDAY_TEST_DB_STATE:?}

MAIN_TITLE="176 Zar Ized Ozoz Odarura - MAIN WINDOW"
DETAIL_TITLE="176 Zar Ized Ozoz Odarura - DETAIL WINDOW"
NAME_RE='gridday-[a-z0-9-]+-[0-9]{8}-[0-9]{6}(-[0-9]+)?\.png'

# ---- helpers -----------------------------------------------------------------------------------

# picture_at X Y: points at (X, Y), presses "p", waits for the saved line; prints the file's path.
picture_at() {
  local lines path
  gui_move "$1" "$2"
  sleep 0.2  # the pointer's window takes the keyboard (no window manager)
  lines=$(gui_lines)
  gui_key p
  gui_wait_output '^picture saved: ' "" "$lines"
  path=$(gui_output "$lines" | sed -n 's/^picture saved: //p' | head -n 1)
  [ -f "$path" ] || gui_fail "the printed picture $path does not exist"
  echo "$path"
}

# screen_part WINDOW-ID X Y W H OUT: a rectangle of what the window shows now.
screen_part() {
  gui_capture "$1" "$GUI_TMP/screen.png"
  convert "$GUI_TMP/screen.png" -crop "$4x$5+$2+$3" +repage "$6"
}

# same_as_screen PICTURE WINDOW-ID X Y W H: the picture equals that part of the window on the
# screen. The screen is read again until they agree (the picture is read just before it is shown).
same_as_screen() {
  screen_matches() {
    screen_part "$2" "$3" "$4" "$5" "$6" "$GUI_TMP/part.png"
    [ "$(compare -metric AE "$1" "$GUI_TMP/part.png" null: 2>&1)" = "0" ]
  }
  gui_wait_until screen_matches "$@" && return 0
  cp "$GUI_TMP/part.png" "$1.screen.png"
  echo "$1 differs from the screen in $(compare -metric AE "$1" "$1.screen.png" null: 2>&1) pixels" \
    "(screen: $1.screen.png)" >&2
  return 1
}

# ink_pixels FILE [H]: pixels of the top H rows (all by default) that are not near-white: lines,
# texts and grids drawn on a white ground.
ink_pixels() {
  convert "$1" -crop "x${2:-100000}+0+0" +repage -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 && ($3 < 200 || $4 < 200 || $5 < 200) { n++ } END { print n + 0 }'
}

# size_of FILE: "W H".
size_of() { identify -format '%w %h' "$1"; }

# children PARENT-ID: "x y w h" of each sub-window, in the parent's pixels, from the top down.
children() {
  xwininfo -children -id "$1" | sed -nE 's/.* ([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+) .*/\3 \4 \1 \2/p' |
    sort -n -k2,2 -k1,1
}

# ---- the sample network in the test database, the program in a folder of its own -------------

"$src/scripts/db.sh" load "$state" "$src/data/sample_network.sql" || gui_fail "could not load the sample network"
source "$src/scripts/viewer_env.sh"
export_viewer_env "$state" || gui_fail "no viewer settings in $state"
export GRIDDAY_PRINT_RECTS=1
mkdir -p "$GUI_TMP/pictures"
cd "$GUI_TMP/pictures" || gui_fail "no scratch folder"

gui_start "$GRIDDAY_PROGRAM"
gui_wait_output '^rects done'
main=$(gui_window "$MAIN_TITLE")
read -r mx my mw mh < <(gui_geometry "$main")

# Sub-windows of the main window: the control strip is as wide as the window, the overview lies
# right of the charts, the demand chart above the loading chart.
d_y=; l_y=
while read -r x y w h; do
  if [ "$w" = "$mw" ]; then read -r s_x s_y s_w s_h <<<"$x $y $w $h"
  elif [ "$x" -gt 100 ]; then read -r o_x o_y o_w o_h <<<"$x $y $w $h"
  elif [ -z "$d_y" ]; then read -r d_x d_y d_w d_h <<<"$x $y $w $h"
  else read -r l_x l_y l_w l_h <<<"$x $y $w $h"
  fi
done < <(children "$main")
[ -n "${s_x:-}" ] && [ -n "${o_x:-}" ] && [ -n "${l_x:-}" ] || gui_fail "unexpected main window layout"

# ---- normal mode: each chart, the overview, the strip (the whole main window) -------------------

p=$(picture_at $((mx + d_x + d_w / 2)) $((my + d_y + d_h / 2)))
[[ "$(basename "$p")" =~ ^gridday-demand-.*\.png$ ]] || gui_fail "demand chart picture named $p"
gui_check [ "$(dirname "$p")" = "$GUI_TMP/pictures" ] "picture not in the current folder: $p"
gui_check [ "$(size_of "$p")" = "$d_w $d_h" ] "demand picture $(size_of "$p"), chart ${d_w}x$d_h"
gui_check [ "$(ink_pixels "$p")" -gt 500 ] "demand picture is nearly empty"
gui_check same_as_screen "$p" "$main" $d_x $d_y $d_w $d_h "demand picture is not what the chart shows"

p=$(picture_at $((mx + l_x + l_w / 2)) $((my + l_y + l_h / 2)))
[[ "$(basename "$p")" =~ ^gridday-loading- ]] || gui_fail "loading chart picture named $p"
gui_check same_as_screen "$p" "$main" $l_x $l_y $l_w $l_h "loading picture is not what the chart shows"

p=$(picture_at $((mx + o_x + o_w / 2)) $((my + o_y + o_h / 2)))
[[ "$(basename "$p")" =~ ^gridday-overview- ]] || gui_fail "overview picture named $p"
gui_check [ "$(ink_pixels "$p")" -gt 1000 ] "overview picture is nearly empty"
gui_check same_as_screen "$p" "$main" $o_x $o_y $o_w $o_h "overview picture is not what the overview shows"

# Twice in a row over the overview: two files, the first one kept as it was.
first=$(picture_at $((mx + o_x + 20)) $((my + o_y + 20)))
sum=$(md5sum <"$first")
second=$(picture_at $((mx + o_x + 20)) $((my + o_y + 20)))
gui_check [ "$first" != "$second" ] "a second picture took the first one's name: $first"
gui_check [ "$(md5sum <"$first")" = "$sum" ] "the second picture changed the first file"
gui_check same_as_screen "$second" "$main" $o_x $o_y $o_w $o_h "second overview picture is not the overview"

# Over the strip: the whole main window, charts, overview and strip together.
p=$(picture_at $((mx + s_x + s_w - 20)) $((my + s_y + 5)))
[[ "$(basename "$p")" =~ ^gridday-main- ]] || gui_fail "main window picture named $p"
gui_check [ "$(size_of "$p")" = "$mw $mh" ] "main picture $(size_of "$p"), window ${mw}x$mh"
gui_check same_as_screen "$p" "$main" 0 0 "$mw" "$mh" "main picture is not what the main window shows"

# ---- the detail window: over the diagram and over its panel -------------------------------------

# A click on the overview's point (312, 218) opens the detail window at zoom 2 there.
lines=$(gui_lines)
gui_click $((mx + o_x + 312)) $((my + o_y + 218))
detail=$(gui_window "$DETAIL_TITLE")
gui_wait_output '^rect detail/Close ' "" "$lines"
read -r dx dy dw dh < <(gui_geometry "$detail")
p=$(picture_at $((dx + dw / 2)) $((dy + 60)))
[[ "$(basename "$p")" =~ ^gridday-detail- ]] || gui_fail "detail picture named $p"
gui_check [ "$(size_of "$p")" = "$dw $dh" ] "detail picture $(size_of "$p"), window ${dw}x$dh"
gui_check [ "$(ink_pixels "$p" 390)" -gt 1000 ] "detail picture shows no diagram"
gui_check same_as_screen "$p" "$detail" 0 0 "$dw" "$dh" "detail picture is not what the detail window shows"
read -r cx cy < <(gui_center "$detail" "detail/Close" -30)
p=$(picture_at "$cx" "$cy")
[[ "$(basename "$p")" =~ ^gridday-detail- ]] || gui_fail "picture over the detail panel named $p"
gui_check same_as_screen "$p" "$detail" 0 0 "$dw" "$dh" "detail picture (from the panel) is not the window"

# ---- an evolution window: the branch picked with Shift and a left click --------------------------

# A point of a level line in the view above the panel: drawn, with white 3 rows above and below,
# and drawn 2 columns to each side.
level_line_point() {
  convert "$1" -crop "$((dw - 200))x$(($2 - 120))+100+60" +repage -depth 8 txt:- |
    awk -F'[,:() ]+' 'NR > 1 { ink[$1 "," $2] = ($3 < 200 || $4 < 200 || $5 < 200) }
      END { for (k in ink) { split(k, q, ","); x = q[1]; y = q[2]
              if (ink[k] && ink[(x - 2) "," y] && ink[(x + 2) "," y] && (x "," (y - 3)) in ink &&
                  !ink[x "," (y - 3)] && (x "," (y + 3)) in ink && !ink[x "," (y + 3)]) {
                print x + 100, y + 60; exit } } }'
}
read -r _ ptop _ _ < <(gui_rect "detail/#panel")
gui_capture "$detail" "$GUI_TMP/detail-line.png"
read -r lx ly < <(level_line_point "$GUI_TMP/detail-line.png" "$ptop")
[ -n "${ly:-}" ] || gui_fail "no level branch line in the detail window"
lines=$(gui_lines)
gui_move $((dx + lx)) $((dy + ly))
xdotool keydown shift; sleep 0.05; xdotool mousedown 1; sleep 0.05; xdotool mouseup 1; sleep 0.05
xdotool keyup shift
gui_wait_output '^   Hit Branch [0-9]+ ' "" "$lines"
branch=$(gui_output "$lines" | sed -nE 's/^   Hit Branch ([0-9]+) .*/\1/p' | head -n 1)
evolution=$(gui_window "Branch Load Evolution")
read -r ex ey ew eh < <(gui_geometry "$evolution")
p=$(picture_at $((ex + ew / 2)) $((ey + 40)))
# Its size once the picture is saved: a window whose panel needs more room widens after it opens.
read -r ex ey ew eh < <(gui_geometry "$evolution")
[[ "$(basename "$p")" =~ ^gridday-evolution-$branch- ]] || gui_fail "evolution picture of branch $branch named $p"
gui_check [ "$(size_of "$p")" = "$ew $eh" ] "evolution picture $(size_of "$p"), window ${ew}x$eh"
gui_check same_as_screen "$p" "$evolution" 0 0 "$ew" "$eh" "evolution picture is not what the window shows"
p=$(picture_at $((ex + 20)) $((ey + eh - 20)))
gui_check same_as_screen "$p" "$evolution" 0 0 "$ew" "$eh" "evolution picture (from the panel) is not the window"

# ---- the detail view zoomed by a key, then a picture: it shows the new view ---------------------
# The evolution window covers a corner of the detail window; the picture has that corner too (it is
# what the detail window drew), so the detail window is raised to compare it with the screen.

gui_raise "$detail"
gui_move $((dx + dw / 2)) $((dy + 60))
sleep 0.2
gui_key equal
p=$(picture_at $((dx + dw / 2)) $((dy + 60)))
gui_check same_as_screen "$p" "$detail" 0 0 "$dw" "$dh" "detail picture after a zoom is not the window"

# ---- interval mode, an hour chosen in the demand chart: the pictures show the hour cursor ------

read -r bx by < <(gui_center "$detail" "detail/Close")
gui_click "$bx" "$by"
gui_raise "$main"  # above the evolution window, for the comparisons with the screen
read -r ix iy < <(gui_center "$main" "main/Interval Mode")
gui_click "$ix" "$iy"
gui_click $((mx + d_x + d_w * 2 / 3)) $((my + d_y + d_h / 2))
p=$(picture_at $((mx + d_x + d_w * 2 / 3)) $((my + d_y + d_h / 2)))
gui_check same_as_screen "$p" "$main" $d_x $d_y $d_w $d_h "interval-mode demand picture is not the chart"
red=$(convert "$p" -depth 8 txt:- | awk -F'[(),]' 'NR > 1 && $3 > 200 && $4 < 60 && $5 < 60 { n++ } END { print n + 0 }')
gui_check [ "$red" -gt 100 ] "the interval-mode demand picture shows no hour cursor ($red red pixels)"
p=$(picture_at $((mx + s_x + s_w - 20)) $((my + s_y + 5)))
gui_check same_as_screen "$p" "$main" 0 0 "$mw" "$mh" "interval-mode main picture is not the main window"

# Every file in the folder is a picture under the naming scheme; none was written twice.
for f in "$GUI_TMP"/pictures/*; do
  [[ "$(basename "$f")" =~ ^$NAME_RE$ ]] || [[ "$f" == *.screen.png ]] || gui_fail "unexpected file $f"
done
saved=$(grep -c '^picture saved: ' "$GUI_OUT")
files=$(ls "$GUI_TMP"/pictures/gridday-*.png | grep -vc '\.screen\.png$')
gui_check [ "$saved" = "$files" ] "$saved pictures reported, $files files in the folder"
echo "picture key end to end: all checks passed ($saved pictures)"
