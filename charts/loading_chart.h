// The hourly mean and maximum branch loading chart of the main window's lower-left sub-window.
#pragma once

void Plot_Axes_Carregamento();
void Plot_Graphic_Carregamento();
void Plot_Mouse_Line2(float x, const char* mean_text, const char* max_text);
void processMouse2(int button, int state, int x, int y);
void processMotion2(int x, int y);
void keyboard2(unsigned char key, int x, int y);
