// Window initialisation, display and reshape callbacks of every window.
#pragma once

void init1();  // main window
void init();   // a graphic window just created

void display0();  // main window (also the Simulation window's display)
void display1();  // demand chart
void display2();  // loading chart
void display3();  // overview diagram
void display4(int b);  // evolution chart of branch b, in the current window
void display();   // detail diagram, the found bus's frame and the find field over it

void reshape_main(int w, int h);
void reshape(int w, int h);  // the detail view of a w x h window: zf and center
// Height of the detail window's panel, at its bottom (0 while it is hidden or not built).
int detail_panel_height();
// Pixels per diagram unit at zoom 1 in a w x h detail window: the whole diagram fits, in
// proportion, the part above the panel.
double detail_fit_scale(int w, int h);
// What a w x h detail window shows at zf and center, in diagram units: left, right, bottom,
// top. The part above the panel shows zf times the scale that fits the whole diagram into it,
// center in its middle; the view runs on behind the panel.
void detail_view_extent(int w, int h, double extent[4]);
void reshape1(int w, int h);
void reshape2(int w, int h);
void reshape3(int w, int h);  // the whole diagram, whatever zf and center are
// Evolution chart of branch b in a w x h window, in the part above its panel (panel_h tall).
void reshape_ev(int w, int h, int b, int panel_h = 0);
