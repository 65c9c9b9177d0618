#!/usr/bin/env bash
# Every control with real clicks: spinner arrows and drag, list box open and select, translation
# drag, one callback per button click, relabelling shown at once, and changes made by the program
# (no pointer motion at all) shown at once.
source "$(dirname "$0")/../../gui/gui_harness.sh"
gui_start "$1"
gui_wait_output '^ready'
w=$(gui_window "glui demo - main")
d=$(gui_window "glui demo - detail")
gui_raise "$w"
gui_click $(gui_center "$w" "main/Interval Mode")
gui_wait_output 'cb Interval Mode id=0 value=1'

# Arrows: the upper half steps up, the lower half down; hour starts at 0.
n=$(gui_lines)
gui_click $(gui_center "$w" "main/Hour:#arrows" -5)
gui_click $(gui_center "$w" "main/Hour:#arrows" -5)
gui_click $(gui_center "$w" "main/Hour:#arrows" 5)
hour_callbacks() { gui_output "$n" | grep -c '^cb Hour:'; }
three_callbacks() { [ "$(hour_callbacks)" -ge 3 ]; }
gui_wait_until three_callbacks || gui_fail "three arrow clicks gave $(hour_callbacks) callbacks"
gui_output "$n" | grep -q 'cb Hour: id=2 value=2 ' || gui_fail "the up arrow did not step twice"
[ "$(hour_callbacks)" = 3 ] || gui_fail "three arrow clicks, not three callbacks"
gui_output "$n" | tail -n 1 | grep -q 'value=1 ' || gui_fail "the down arrow did not step down"

# Drag upwards on the arrows: the value climbs and stays within 0..23.
read -r x y < <(gui_center "$w" "main/Hour:#arrows")
n=$(gui_lines)
gui_drag "$x" "$y" "$x" $((y - 80)) 8
gui_wait_output 'cb Hour: id=2 value=23 ' '' "$n"
gui_output "$n" | grep -Eq 'value=(2[4-9]|[3-9][0-9])' && gui_fail "drag went past the clamp"

# List box: opens above the strip with its three items; choosing " 11 KV" gives id 3.
n=$(gui_lines)
gui_click $(gui_center "$w" "main/Voltage Level:#box")
read -r bx by bw bh < <(gui_rect "main/Voltage Level:#box")
list_open() {
  gui_capture "$w" "$GUI_TMP/list-open.png"
  [ "$(gui_dark_pixels "$GUI_TMP/list-open.png" "$bx" $((by - 54)) "$bw" 54 140)" -gt 30 ]
}
gui_wait_until list_open || gui_fail "no items drawn above the list box"
read -r gx gy _ _ < <(gui_geometry "$w")
gui_click $((gx + bx + bw / 2)) $((gy + by - 56 + 1 + 2 * 18 + 9))
gui_wait_output 'cb Voltage Level: id=6 value=3 current=main' '' "$n"

# Translation: drag right and up.
gui_raise "$d"
read -r x y < <(gui_center "$d" "detail/Navigation#pad")
n=$(gui_lines)
gui_drag "$x" "$y" $((x + 20)) $((y - 10)) 4
gui_wait_output 'cb Navigation id=7 value=1020,810 current=detail' '' "$n"

# Buttons: once per click, even clicked fast.
gui_raise "$w"
read -r x y < <(gui_center "$w" "main/Change Constraints")
n=$(gui_lines)
for _ in 1 2 3 4 5; do
  xdotool mousemove "$x" "$y" mousedown 1 sleep 0.02 mouseup 1 sleep 0.02
done
clicks() { gui_output "$n" | grep -c '^cb Change Constraints id=5 '; }
five_clicks() { [ "$(clicks)" -ge 5 ]; }
gui_wait_until five_clicks
# A sixth callback would come with the next frames: the program answers a command after them.
m=$(gui_lines)
gui_send rects
gui_wait_output '^rect main/Quit ' '' "$m"
[ "$(clicks)" = 5 ] ||
  gui_fail "5 clicks gave $(gui_output "$n" | grep -c '^cb Change Constraints') callbacks"

# Relabelling by the callback (Animation -> Stop!), shown without moving the pointer away.
gui_click $(gui_center "$w" "main/Interval Mode")  # off again: Animation is enabled
read -r ax ay aw ah < <(gui_rect "main/Animation")
gui_capture "$w" "$GUI_TMP/anim-before.png"
gui_click $(gui_center "$w" "main/Animation")
gui_wait_output 'cb Animation id=4'
relabelled() {
  gui_capture "$w" "$GUI_TMP/anim-after.png"
  gui_region_differs "$GUI_TMP/anim-before.png" "$GUI_TMP/anim-after.png" "$ax" "$ay" "$aw" "$ah"
}
gui_wait_until relabelled || gui_fail "the button's new label did not show"

# Changes by the program alone: the pointer parks outside every window first.
xdotool mousemove 1270 1010
gui_steady "$w" "$GUI_TMP/prog-before.png"
gui_send "name written by the program"
gui_send "hour 7"
gui_send "disable"
gui_wait_output '^did disable'
read -r hx hy hw hh < <(gui_rect "main/Hour:#field")
hour_shown() {
  gui_capture "$w" "$GUI_TMP/prog-after.png"
  gui_region_differs "$GUI_TMP/prog-before.png" "$GUI_TMP/prog-after.png" "$hx" "$hy" "$hw" "$hh"
}
gui_wait_until hour_shown || gui_fail "set_int_val did not show without input"
gui_steady "$w" "$GUI_TMP/prog-after.png"
[ "$(gui_dark_pixels "$GUI_TMP/prog-after.png" "$ax" "$ay" "$aw" "$ah" 100)" = 0 ] ||
  gui_fail "the disabled Animation button is not grey"
n=$(gui_lines)
gui_send rects
gui_wait_output '^rect main/written by the program ' '' "$n"
read -r tx ty tw th < <(gui_rect "main/written by the program")
[ "$(gui_dark_pixels "$GUI_TMP/prog-after.png" "$tx" "$ty" "$tw" "$th" 100)" -gt 30 ] ||
  gui_fail "the static text set by the program did not show"
gui_region_differs "$GUI_TMP/prog-before.png" "$GUI_TMP/prog-after.png" "$tx" "$ty" "$tw" "$th" ||
  gui_fail "nothing changed where the new text is"
echo "controls: ok"
