// Where a panel's controls are, printed for end-to-end tests and screenshot scripts that click them.
#pragma once

#include "glui/glui.h"

// One line per named control of g, after one for the panel itself, on standard output:
//   rect <tag>/<control>[#part] x y w h   (pixels in the control's top-level window)
// with parts #field and #arrows for spinners, #box for list boxes, #pad for translations, #title0,
// #title1, ... and #rows (the list's area) for tables.
// A null panel prints nothing.
void print_control_rects(GLUI* g, const char* tag);
