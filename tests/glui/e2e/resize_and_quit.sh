#!/usr/bin/env bash
# Resizing the main window re-lays the strip along the new bottom edge and leaves the other
# sub-windows alone; "Quit" (the C library's exit as callback) ends the program with status 0.
source "$(dirname "$0")/../../gui/gui_harness.sh"
gui_start "$1"
gui_wait_output '^ready'
w=$(gui_window "glui demo - main")
gui_raise "$w"

# The children of the main window: "x y w h" relative to it.
children() {
  xwininfo -children -id "$w" | awk '/^ +0x/ {print}' |
    sed -E 's/.* ([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+) .*/\3 \4 \1 \2/'
}
read -r _ _ _ strip_h < <(gui_rect "main/#panel")
children | grep -qx "0 $((523 - strip_h)) 891 $strip_h" || gui_fail "strip not along the bottom: $(children)"
children | grep -qx "2 2 264 217" || gui_fail "chart sub-window missing: $(children)"

xdotool windowsize "$w" 800 460
relaid() { children | grep -qx "0 $((460 - strip_h)) 800 $strip_h"; }
gui_wait_until relaid || gui_fail "strip not re-laid: $(children)"
children | grep -qx "2 2 264 217" || gui_fail "the chart sub-window moved: $(children)"

# The strip's controls were laid out again: Quit is still inside the narrower window.
n=$(gui_lines)
gui_send rects
gui_wait_output '^rect main/Quit ' '' "$n"
read -r qx qy qw qh < <(gui_rect "main/Quit")
[ $((qx + qw)) -le 800 ] || gui_fail "Quit lies outside the window after the resize"
gui_click $(gui_center "$w" "main/Quit")
status=$(gui_wait_exit)
[ "$status" = 0 ] || gui_fail "Quit ended the program with status $status"
echo "resize and quit: ok"
