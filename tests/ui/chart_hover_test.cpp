// The charts' hover line under real pointer motion (xdotool): what the screen shows while the
// pointer rests, after it moves and once it leaves.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>

#include "glui/glui.h"
#include "glui/internal.h"
#include "ui/handles.h"
#include "model/state.h"
#include "tests/support/windows.h"
#include "tests/ui/viewer_harness.h"

namespace {

// Pure red pixels (the hover line, the hour cursor) in columns x - 1 .. x + 1 of a window.
int red_in_column(const support::Picture& img, int x) {
  int n = 0;
  for (int y = 0; y < img.h; ++y)
    for (int c = x - 1; c <= x + 1; ++c) {
      if (c < 0 || c >= img.w) continue;
      const support::Rgb p = img.at(c, y);
      if (p.r > 240 && p.g < 20 && p.b < 20) ++n;
    }
  return n;
}

void move_to(int x, int y) { support::xdo("mousemove " + std::to_string(x) + " " + std::to_string(y)); }

constexpr int kLineRows = 100;  // a hover line spans about 170 rows; a curve crosses a column in a few

}  // namespace

// The hover line showed for about one frame: the motion callback drew it straight to the screen
// and posted a redraw that wiped it while the pointer rested.
TEST(ChartHover, RegressionHoverLineStaysInBothChartsWhileThePointerRests) {
  tiny_network();
  open_viewer();
  // "Interval Mode", clicked: hour 0's cursor stands near column 36.
  support::Geometry strip = support::geometry(glui_main->get_glut_window_id());
  const gluimpl::Rect box = gluimpl::control_rect(main_checkbox);
  support::click(strip.x + box.x + 7, strip.y + box.y + box.h / 2);
  ASSERT_TRUE(support::pump_until([] { return show_interval == 1; }, 5000));

  const support::Geometry demand = support::geometry(SubWindow1);
  const support::Geometry loading = support::geometry(SubWindow2);
  ASSERT_EQ(demand.w, loading.w);
  struct Rest {
    const char* where;
    support::Geometry over;
    int column;
    bool in_demand;  // the demand chart follows its own pointer only
  };
  const Rest rests[] = {
      {"demand chart", demand, 120, true},
      {"demand chart, moved", demand, 170, true},
      {"loading chart", loading, 150, false},
      {"demand chart again", demand, 100, true},
  };
  int previous = -1;
  for (const Rest& r : rests) {
    SCOPED_TRACE(r.where);
    move_to(r.over.x + r.column, r.over.y + 60);
    // The line is there once the charts have redrawn, and still there while the pointer rests.
    ASSERT_TRUE(support::pump_until(
        [&] { return red_in_column(support::capture(SubWindow2), r.column) > kLineRows; }, 5000));
    for (int look = 0; look < 3; ++look) {
      support::pump_for(400);
      EXPECT_GT(red_in_column(support::capture(SubWindow2), r.column), kLineRows) << "look " << look;
      const int in_demand = red_in_column(support::capture(SubWindow1), r.column);
      if (r.in_demand)
        EXPECT_GT(in_demand, kLineRows) << "look " << look;
      else
        EXPECT_LT(in_demand, kLineRows) << "look " << look;
    }
    if (previous >= 0 && previous != r.column) {
      EXPECT_LT(red_in_column(support::capture(SubWindow1), previous), kLineRows) << "old line stays";
      EXPECT_LT(red_in_column(support::capture(SubWindow2), previous), kLineRows) << "old line stays";
    }
    previous = r.column;
  }

  // Leaving for the overview takes the line away from both charts; hour 0's cursor stays.
  support::Geometry overview = support::geometry(SubWindow3);
  move_to(overview.x + 300, overview.y + 200);
  EXPECT_TRUE(support::pump_until(
      [&] {
        return red_in_column(support::capture(SubWindow1), previous) < kLineRows &&
               red_in_column(support::capture(SubWindow2), previous) < kLineRows;
      },
      5000));
  EXPECT_GT(red_in_column(support::capture(SubWindow1), 36), kLineRows) << "hour 0's cursor";
}
