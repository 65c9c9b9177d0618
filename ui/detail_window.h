// The detail window: opened, re-shown and re-centred by a left click in the overview
// (ui/detail_close.h hides it again).
#pragma once

void processMouse3(int button, int state, int x, int y);

// Opens the detail window centred on diagram point (wx, wy) at zoom 2: built the first time,
// shown again (and re-centred) later. The controls show the view; the detail window is current.
void show_detail_window(float wx, float wy);
