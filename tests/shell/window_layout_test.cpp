// The main window's layout in pixels for the default reference size.
#include <gtest/gtest.h>

#include "shell/window_layout.h"

namespace {

// The expected rectangles interlock: the loading chart starts at y 221, two pixels below the
// demand chart (2 + 217), the overview at x 268, two pixels right of both charts (2 + 264), and
// both columns end at y 438.
TEST(MainLayout, PixelSizesOfTheDefaultLayout) {
  struct Case {
    const char* window;
    Window_Rect got;
    Window_Rect want;
  };
  for (Case c : {Case{"main", main_window_rect(), {20, 20, 891, 523}},
                 Case{"demand chart", demand_chart_rect(), {2, 2, 264, 217}},
                 Case{"loading chart", loading_chart_rect(), {2, 221, 264, 217}},
                 Case{"overview", overview_rect(), {268, 2, 620, 436}}}) {
    EXPECT_EQ(c.got.x, c.want.x) << c.window;
    EXPECT_EQ(c.got.y, c.want.y) << c.window;
    EXPECT_EQ(c.got.w, c.want.w) << c.window;
    EXPECT_EQ(c.got.h, c.want.h) << c.window;
  }
  EXPECT_EQ(overview_full_w(), 623);
  EXPECT_EQ(overview_full_h(), 440);
}

}  // namespace
