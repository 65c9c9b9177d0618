// The overview diagram and what it shares with the detail diagram.
#pragma once

void Plot_Main();
// Branch i's colour by the colour rule, stored in branch[i].color and made current.
const float* Branch_Color(int i);
void GetVisibleArea(float rect[4]);  // x1, y1, x2, y2 of what the current window shows
// 1 when the bounding box of the n vertices pts (x, y pairs) meets the view rect, else 0.
int IsWithin(const float rect[4], const float* pts, int n);

// A branch above the circuit level shown is not drawn, but if it is overloaded a disc still marks
// it. True when branch i is hidden so (the disc, if any, is drawn).
bool hidden_above_level(int i, const float view[4], bool overloaded);

// Whether a diagram draws branch i in view: not above the circuit level shown (a disc marks it
// then when overloaded) and inside the view. *overloaded: overloaded at the current hour in
// interval mode.
bool branch_in_view(int i, const float view[4], bool* overloaded);
