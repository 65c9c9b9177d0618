// Where the main window and its sub-windows go, in pixels, from the reference size windW x windH.
#pragma once

struct Window_Rect {
  int x, y, w, h;
};
Window_Rect main_window_rect();     // screen position and size of the main window
Window_Rect demand_chart_rect();    // SubWindow1, in main-window pixels
Window_Rect loading_chart_rect();   // SubWindow2
Window_Rect overview_rect();        // SubWindow3
int overview_full_w();              // 0.7 x windW: what the keys give the overview back
int overview_full_h();              // 0.7 x windH
