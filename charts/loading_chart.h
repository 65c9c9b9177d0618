// The hourly mean and maximum branch loading chart of the main window's lower-left sub-window.
#pragma once

#include <string>

// The chart's fixed world: 0..140 chart units in x and y (0 % at 15, 100 % at 115).
constexpr double LOADING_WORLD = 140.0;

void Plot_Axes_Carregamento();
void Plot_Graphic_Carregamento();
void Plot_Mouse_Line2(float x, const char* mean_text, const char* max_text);
// The hover line where the pointer rests over either chart, in interval mode; drawn last.
void Plot_Hover_Line2();
void processMouse2(int button, int state, int x, int y);
void processMotion2(int x, int y);
void keyboard2(unsigned char key, int x, int y);

// "57.43 %": the read-outs of carregamento_perc[h] and max_carregamento_perc[h]; h must be 0..23.
std::string mean_loading_text(int h);
std::string max_loading_text(int h);
