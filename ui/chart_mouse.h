// The demand and loading charts' mouse callbacks: a click on an hour moves every hour control.
#pragma once

void chart_mouse1(int button, int state, int x, int y);
void chart_mouse2(int button, int state, int x, int y);
