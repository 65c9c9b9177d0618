// The detail window: opened, re-shown and re-centred by a left click in the overview
// (ui/detail_close.h hides it again).
#pragma once

void processMouse3(int button, int state, int x, int y);
