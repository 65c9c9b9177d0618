// The hourly demand chart of the main window's upper-left sub-window.
#pragma once

#include <string>

void Plot_Axes_L();
void Plot_Graphic_L();
void Plot_Mouse_Line1(float x, const char* value_text);
// The hover line where the pointer rests over either chart, in interval mode; drawn last.
void Plot_Hover_Line1();
void processMouse1(int button, int state, int x, int y);
void processMotion1(int x, int y);
void keyboard1(unsigned char key, int x, int y);

// The chart's full scale M: max_demanda_L, or 1 MW when that is zero, negative or not a number
// (a day without demand still gets a grid and a flat curve instead of an empty projection).
float demand_scale();

// "1234.56 MW": the read-out of demanda_L[h]; h must be 0..23.
std::string demand_value_text(int h);
