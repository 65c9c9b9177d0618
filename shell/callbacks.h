// Window initialisation, display and reshape callbacks of every window.
#pragma once

void init1();  // main window
void init();   // a graphic window just created

void display0();  // main window (also the Simulation window's display)
void display1();  // demand chart
void display2();  // loading chart
void display3();  // overview diagram
void display4(int b);  // evolution chart of branch b, in the current window
void display();   // detail diagram

void reshape_main(int w, int h);
void reshape(int w, int h);  // overview and detail view: zf and center
// What the detail view shows at zf and center, in diagram units: left, right, bottom, top.
void detail_view_extent(double extent[4]);
void reshape1(int w, int h);
void reshape2(int w, int h);
void reshape3(int w, int h);  // the whole diagram, whatever zf and center are
void reshape_ev(int w, int h, int b);  // evolution chart of branch b
