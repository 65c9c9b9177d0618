// The hourly demand chart of the main window's upper-left sub-window.
#pragma once

void Plot_Axes_L();
void Plot_Graphic_L();
void Plot_Mouse_Line1(float x, const char* value_text);
void processMouse1(int button, int state, int x, int y);
void processMotion1(int x, int y);
void keyboard1(unsigned char key, int x, int y);
