// The 24-hour load chart of one picked branch, in a "Branch Load Evolution" window.
#pragma once

#include <string>

void Plot_Axes_Evolution(int b);
void Plot_Graphic_Evolution(int b);
void Plot_Mouse_Line_Evolution(float x);
void processMouse_ev(int button, int state, int x, int y);

// "LOAD: <flow of the selected branch at horario> MW", the evolution panel's flow line.
std::string branch_load_text();

// The chart's scale C for branch b: its capacity; for a branch without capacity, its largest
// flow; 1 MW when that is zero too or b is no loaded branch. The projection is 0..1.4 C.
float evolution_scale(int b);
