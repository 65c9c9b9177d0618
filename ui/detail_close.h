// Leaving the detail window: hidden with its panel, the main window brought forward.
#pragma once

// Hides the detail window and its panel and brings the main window forward (Escape).
void leave_detail_window();

// What the next opening starts from: no selection, no labels, zoom 1 about the diagram's middle.
void reset_detail_view();

// "Close": leaves the detail window, and the next opening starts afresh: no selection, no
// labels, zoom 1 about the diagram's middle.
void close_detail_window();
