// The detail window: opened, re-shown and re-centred by a left click in the overview.
#pragma once

void processMouse3(int button, int state, int x, int y);

// Hides the detail window and its panel and brings the main window forward (Escape, "Close").
void leave_detail_window();
