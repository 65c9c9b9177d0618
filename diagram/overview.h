// The overview diagram and what it shares with the detail diagram.
#pragma once

void Plot_Main(unsigned int mode);
void Branch_Color(int i);
void GetVisibleArea(float rect[4]);  // x1, y1, x2, y2 of what the current window shows
int IsWithin(const float rect[4], const float* pts, int n);
