// With GRIDDAY_PRINT_RECTS=1 the program prints where its panel controls are, for end-to-end
// tests and screenshot scripts that click them:
//   rect <panel>/<control>[#part] x y w h   (pixels in the control's top-level window)
// <panel> is main, detail, sim, evolution (the newest) or worst; parts: #field, #arrows, #box,
// #pad, #title0.. and #rows (the table of "Worst branches"); "detail/#panel" is the detail panel
// itself.
#pragma once

// Prints every panel's rectangles a little later, once the panels have been laid out and drawn.
void report_layout_soon();
