// The 24-hour load chart of one picked branch, in a "Branch Load Evolution" window.
#pragma once

#include <string>

void Plot_Axes_Evolution(int b);
void Plot_Graphic_Evolution(int b);
void Plot_Mouse_Line_Evolution(float x);
void processMouse_ev(int button, int state, int x, int y);

// "LOAD: <flow of the selected branch at horario> MW", the evolution panel's flow line.
std::string branch_load_text();
