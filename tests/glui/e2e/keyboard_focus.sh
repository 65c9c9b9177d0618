#!/usr/bin/env bash
# Keys typed while a spinner's field has the keyboard go to the field, not to the application's
# keyboard callback, even with the pointer over the parent window; otherwise they are the
# application's, also when typed over the panel.
source "$(dirname "$0")/../../gui/gui_harness.sh"
gui_start "$1"
gui_wait_output '^ready'
w=$(gui_window "glui demo - main")
gui_raise "$w"

# Over the panel with no field focused: keys reach the application (with the parent current).
gui_move $(gui_center "$w" "main/Animation")
n=$(gui_lines)
gui_type "q"
gui_key Left
gui_wait_output '^key main 113$' '' "$n"
gui_wait_output '^special main 100$' '' "$n"

gui_click $(gui_center "$w" "main/Interval Mode")
gui_wait_output '^cb Interval Mode id=0 value=1 current=main$'
gui_click $(gui_center "$w" "main/Hour:#field")
gui_move 600 200  # the parent window's own area: X gives it the keys now
n=$(gui_lines)
gui_type "12"
gui_key Return
gui_wait_output '^cb Hour: id=2 value=12 current=main$' '' "$n"
gui_output "$n" | grep -q '^key ' && gui_fail "a key typed into the field reached the application"

n=$(gui_lines)
gui_type "a"
gui_wait_output '^key main 97$' '' "$n"
echo "keyboard focus: ok"
