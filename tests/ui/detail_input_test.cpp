// The detail window driven by real X input (xdotool): what the user sees and picks there.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>

#include "model/state.h"
#include "tests/gui/gui_inprocess.h"
#include "tests/ui/ring_network.h"
#include "tests/ui/viewer_harness.h"

namespace {

// The screen pixel of diagram point (x, y) in a window showing view x1, y1, x2, y2.
void screen_point(int window, const float view[4], float x, float y, int* sx, int* sy) {
  gui::Geometry g = gui::geometry(window);
  *sx = g.x + static_cast<int>((x - view[0]) / (view[2] - view[0]) * g.w);
  *sy = g.y + g.h - 1 - static_cast<int>((y - view[1]) / (view[3] - view[1]) * g.h);
}

// Pixels of a row band that are not the white background.
int drawn_pixels(const gui::Image& img, int y0, int rows) {
  int n = 0;
  for (int y = y0; y < y0 + rows && y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const unsigned char* p = img.at(x, y);
      if (p[0] < 200 || p[1] < 200 || p[2] < 200) ++n;
    }
  return n;
}

void shift_click(int x, int y) {
  gui::xdo("mousemove " + std::to_string(x) + " " + std::to_string(y), 80);
  gui::xdo("keydown shift", 60);
  gui::xdo("mousedown 1", 60);
  gui::xdo("mouseup 1", 60);
  gui::xdo("keyup shift", 200);
}

}  // namespace

// Zoomed into the middle of a long line, the user saw empty white and Shift+click printed
// "hits = 0": the branch counted as out of view because both its ends were.
TEST(DetailInput, RegressionLongBranchCrossingTheZoomedViewIsDrawnAndPicked) {
  tiny_network();
  open_viewer();
  // A click in the overview on the middle of branch 0 (bus 1 at x 900 to bus 2 at x 1500).
  float mx, my;
  ring_branch_midpoint(0, &mx, &my);
  const float whole[4] = {0, 0, max_coord[0], max_coord[1]};
  int sx, sy;
  screen_point(SubWindow3, whole, mx, my, &sx, &sy);
  gui::click(sx, sy);
  ASSERT_TRUE(gui::pump_until([] { return DetailWindow != 0 && gui::mapped(DetailWindow); }, 10000));

  // "=" eight times: zoom 2 to 6, a view 407 units wide about the line's middle, both ends
  // 300 units away outside it.
  gui::Geometry d = gui::geometry(DetailWindow);
  gui::xdo("mousemove " + std::to_string(d.x + d.w / 2) + " " + std::to_string(d.y + 40));
  for (int k = 0; k < 8; ++k) gui::xdo("key equal", 60);
  ASSERT_TRUE(gui::pump_until([] { return zf == 6.0f; }, 5000)) << "zoom " << zf;
  gui::pump(300);
  const float half_w = max_coord[0] / (2 * zf), half_h = max_coord[1] / (2 * zf);
  const float view[4] = {center[0] - half_w, center[1] - half_h, center[0] + half_w,
                         center[1] + half_h};
  // Only branch 0 runs through the view: the ring's corners and its other sides lie outside.
  ASSERT_GT(view[0], 900);
  ASSERT_LT(view[2], 1500);
  ASSERT_LT(view[1], 700);
  ASSERT_LT(view[3], 1100);

  // The line runs across the whole view.
  int lx, ly;
  screen_point(DetailWindow, view, center[0], my, &lx, &ly);
  const int row = ly - d.y;
  ASSERT_TRUE(gui::pump_until(
      [&] { return drawn_pixels(gui::capture(DetailWindow), row - 2, 5) > d.w / 2; }, 5000))
      << "the crossing line is not drawn";

  // Shift+click on it picks it.
  testing::internal::CaptureStdout();
  shift_click(lx, ly);
  gui::pump_until([] { return selected_branch == 0; }, 5000);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("hits = 1\n   Hit Branch 0 -- goes from bus 1 to 2\n"), std::string::npos)
      << out;
  EXPECT_EQ(selected_branch, 0);
}
