// The detail window driven by real X input (xdotool): what the user sees and picks there.
#include <GL/freeglut.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "diagram/picture_cache.h"
#include "glui/glui.h"
#include "glui/internal.h"
#include "model/loader.h"
#include "ui/handles.h"
#include "model/state.h"
#include "tests/support/windows.h"
#include "tests/ui/ring_network.h"
#include "tests/ui/viewer_harness.h"
#include "ui/evolution_window.h"
#include "ui/view.h"
#include "ui/evolution_panels.h"

namespace {

// The screen pixel of diagram point (x, y) in a window, from the window's own matrices.
void screen_point(int window, float x, float y, int* sx, int* sy) {
  support::Geometry g = support::geometry(window);
  int vp[4];
  double pr[16], mv[16], X = 0, Y = 0, Z = 0;
  projection_of(window, pr, vp);
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  gluProject(x, y, 0, mv, pr, vp, &X, &Y, &Z);
  *sx = g.x + static_cast<int>(X);
  *sy = g.y + vp[3] - 1 - static_cast<int>(Y);
}

// Pixels of a row band that are not the white background.
int drawn_pixels(const support::Picture& img, int y0, int rows) {
  int n = 0;
  for (int y = y0; y < y0 + rows && y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const support::Rgb p = img.at(x, y);
      if (p.r < 200 || p.g < 200 || p.b < 200) ++n;
    }
  return n;
}

void shift_click(int x, int y) {
  support::xdo("mousemove " + std::to_string(x) + " " + std::to_string(y), 80);
  support::xdo("keydown shift", 60);
  support::xdo("mousedown 1", 60);
  support::xdo("mouseup 1", 60);
  support::xdo("keyup shift", 200);
}

// The detail window opened by a click in the overview on the middle of branch 0, at zoom 2.
void open_detail_on_branch_zero() {
  float mx, my;
  ring_branch_midpoint(0, &mx, &my);
  int sx, sy;
  screen_point(SubWindow3, mx, my, &sx, &sy);
  support::click(sx, sy);
  ASSERT_TRUE(support::pump_until([] { return DetailWindow != 0 && support::mapped(DetailWindow); }, 10000));
  support::pump_for(300);
}

// Shift+click on diagram point (x, y) of the detail view; true once a branch was picked.
bool pick_at(float x, float y) {
  int sx, sy;
  screen_point(DetailWindow, x, y, &sx, &sy);
  selected_branch = -1;
  shift_click(sx, sy);
  return support::pump_until([] { return selected_branch >= 0; }, 5000);
}

// Where X window w lies in the stacking order (bottom 0), -1 when it is gone.
int place_in(const std::vector<unsigned long>& v, unsigned long w) {
  for (std::size_t k = 0; k < v.size(); ++k)
    if (v[k] == w) return static_cast<int>(k);
  return -1;
}

// Clicks the "Close" button of the newest evolution window's panel.
void click_evolution_close() {
  for (const GLUI_Control* c : newest_evolution_panel().glui->get_controls()) {
    if (std::string(c->get_name()) != "Close" || !dynamic_cast<const GLUI_Button*>(c)) continue;
    support::Geometry g = support::geometry(newest_evolution_panel().glui->get_glut_window_id());
    const gluimpl::Rect r = gluimpl::control_rect(c);
    support::click(g.x + r.x + r.w / 2, g.y + r.y + r.h / 2);
    return;
  }
  ADD_FAILURE() << "no Close button";
}

}  // namespace

// Zoomed into the middle of a long line, the user saw empty white and Shift+click printed
// "hits = 0": the branch counted as out of view because both its ends were.
TEST(DetailInput, RegressionLongBranchCrossingTheZoomedViewIsDrawnAndPicked) {
  tiny_network();
  open_viewer();
  // A click in the overview on the middle of branch 0 (bus 1 at x 900 to bus 2 at x 1500).
  open_detail_on_branch_zero();
  ASSERT_FALSE(HasFatalFailure());
  float mx, my;
  ring_branch_midpoint(0, &mx, &my);

  // "=" twelve times: zoom 2 to 8, a view about 500 units wide about the line's middle, both
  // ends 300 units away outside it.
  support::Geometry d = support::geometry(DetailWindow);
  support::xdo("mousemove " + std::to_string(d.x + d.w / 2) + " " + std::to_string(d.y + 40));
  for (int k = 0; k < 12; ++k) support::xdo("key equal", 60);
  ASSERT_TRUE(support::pump_until([] { return zf == 8.0f; }, 5000)) << "zoom " << zf;
  support::pump_for(300);
  float view[4];
  detail_point(0, d.h - 1, &view[0], &view[1]);
  detail_point(d.w - 1, 0, &view[2], &view[3]);
  // Only branch 0 runs through the view: the ring's corners and its other sides lie outside.
  ASSERT_GT(view[0], 900);
  ASSERT_LT(view[2], 1500);
  ASSERT_LT(view[1], 700);
  ASSERT_LT(view[3], 1100);

  // The line runs across the whole view.
  int lx, ly;
  screen_point(DetailWindow, center[0], my, &lx, &ly);
  const int row = ly - d.y;
  ASSERT_TRUE(support::pump_until(
      [&] { return drawn_pixels(support::capture(DetailWindow), row - 2, 5) > d.w / 2; }, 5000))
      << "the crossing line is not drawn";

  // Shift+click on it picks it.
  testing::internal::CaptureStdout();
  shift_click(lx, ly);
  support::pump_until([] { return selected_branch == 0; }, 5000);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("hits = 1\n   Hit Branch 0 -- goes from bus 1 to 2\n"), std::string::npos)
      << out;
  EXPECT_EQ(selected_branch, 0);
}

// An imported network's buses show by the case file's numbers in the diagram and the evolution
// window; the console line of a pick printed the table's row numbers instead ("from bus 1 to 2").
TEST(DetailInput, PickLineNamesTheBusesAsTheDiagramShowsThem) {
  tiny_network();
  const char* const names[] = {"10011 North", "10001 East", "7 South", "20500 West"};
  for (int i = 0; i < 4; ++i) std::snprintf(bus[i].name, sizeof bus[i].name, "%s", names[i]);
  network_name = "imported.m";
  open_viewer();
  open_detail_on_branch_zero();
  ASSERT_FALSE(HasFatalFailure());
  for (const auto& pick : {std::make_pair(0, "10011 to 10001"), std::make_pair(2, "7 to 20500")}) {
    float mx, my;
    ring_branch_midpoint(pick.first, &mx, &my);
    center[0] = mx;
    center[1] = my;
    glutSetWindow(DetailWindow);
    reproject_detail_view();
    support::pump_for(300);
    testing::internal::CaptureStdout();
    const bool picked = pick_at(mx, my);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(picked) << out;
    EXPECT_NE(out.find("   Hit Branch " + std::to_string(pick.first) + " -- goes from bus " + pick.second + "\n"),
              std::string::npos)
        << out;
  }
}

// A branch without a capacity (an import with --estimate-ratings=none) is drawn grey, and a
// Shift+click on it opened nothing: its flows mean something all the same. Its window opens on
// them and says "no capacity" on the chart; a rated branch's window says nothing of the kind.
TEST(DetailInput, BranchWithoutCapacityShowsItsFlowsWhenPicked) {
  tiny_network();
  open_viewer();
  open_detail_on_branch_zero();
  ASSERT_FALSE(HasFatalFailure());
  float mx, my;
  ring_branch_midpoint(3, &mx, &my);
  center[0] = mx;
  center[1] = my;
  glutSetWindow(DetailWindow);
  reproject_detail_view();
  support::pump_for(300);
  // Grey where the user sees it.
  int sx, sy;
  screen_point(DetailWindow, mx, my, &sx, &sy);
  const support::Geometry d = support::geometry(DetailWindow);
  const support::Rgb grey{140, 140, 140};
  ASSERT_TRUE(support::pump_until(
      [&] { return support::capture(DetailWindow).count(grey, sx - d.x - 3, sy - d.y - 3, sx - d.x + 3, sy - d.y + 3, 4) > 0; },
      5000))
      << "branch 3 is not grey";
  // The chart's note, in the title colour, just inside the grid's top left corner.
  auto note_pixels = [](int window) {
    const support::Picture p = support::capture(window);
    return p.count(support::Rgb{0, 128, 179}, 40, 20, 180, 40, 2);
  };
  for (int pick = 0; pick < 2; ++pick) {  // twice: the second shows the open window again
    ASSERT_TRUE(pick_at(mx, my));
    EXPECT_EQ(selected_branch, 3);
    ASSERT_TRUE(support::pump_until([] { return newest_evolution_panel().window != 0 && support::mapped(newest_evolution_panel().window); }, 10000));
    EXPECT_EQ(evolution_window_branch(newest_evolution_panel().window), 3);
    const int window = newest_evolution_panel().window;
    EXPECT_TRUE(support::pump_until([&] { return note_pixels(window) > 20; }, 5000)) << "no \"no capacity\" note";
  }
  EXPECT_EQ(evolution_window_count(), 1);
  // Branch 0 has its rating: its chart has no note.
  ring_branch_midpoint(0, &mx, &my);
  center[0] = mx;
  center[1] = my;
  glutSetWindow(DetailWindow);
  reproject_detail_view();
  support::pump_for(300);
  ASSERT_TRUE(pick_at(mx, my));
  ASSERT_TRUE(support::pump_until([] { return evolution_window_count() == 2 && support::mapped(newest_evolution_panel().window); }, 10000));
  support::pump_for(300);
  EXPECT_EQ(note_pixels(newest_evolution_panel().window), 0);
}

// Every Shift+click built another "Branch Load Evolution" window (about 13 MB each) and "Close"
// only hid it: memory grew with the number of picks.
TEST(DetailInput, RegressionEveryPickLeakedAWindow) {
  tiny_network();
  open_viewer();
  open_detail_on_branch_zero();
  const std::size_t panels = GLUI_Master.get_guis().size();

  // Branch 0 picked three times: one window.
  ASSERT_TRUE(pick_at(1100, 700));
  ASSERT_TRUE(support::pump_until([] { return newest_evolution_panel().window != 0 && support::mapped(newest_evolution_panel().window); }, 10000));
  const int first = newest_evolution_panel().window;
  const unsigned long first_x = support::x_window(first);
  for (int again = 0; again < 2; ++again) {
    ASSERT_TRUE(pick_at(1100, 700));
    support::pump_for(200);
    EXPECT_EQ(evolution_window_count(), 1);
    EXPECT_EQ(newest_evolution_panel().window, first);
    EXPECT_EQ(GLUI_Master.get_guis().size(), panels + 1);
  }

  // Branch 1 gets a window of its own, over the first; picking branch 0 again raises the first.
  ASSERT_TRUE(pick_at(1500, 800));
  ASSERT_TRUE(support::pump_until([&] { return newest_evolution_panel().window != first && support::mapped(newest_evolution_panel().window); }, 10000));
  const int second = newest_evolution_panel().window;
  const unsigned long second_x = support::x_window(second);
  EXPECT_EQ(evolution_window_branch(second), 1);
  support::pump_for(200);
  EXPECT_GT(place_in(support::stacking(), second_x), place_in(support::stacking(), first_x));
  ASSERT_TRUE(pick_at(1100, 700));
  EXPECT_TRUE(support::pump_until(
      [&] { return place_in(support::stacking(), first_x) > place_in(support::stacking(), second_x); }, 5000))
      << "the first window was not raised";
  EXPECT_EQ(evolution_window_count(), 2);
  EXPECT_EQ(newest_evolution_panel().window, first);
  EXPECT_EQ(GLUI_Master.get_guis().size(), panels + 2);

  // Its "Close" releases it: the X window is gone and its panel with it.
  click_evolution_close();
  EXPECT_TRUE(support::pump_until([] { return evolution_window_count() == 1; }, 5000));
  EXPECT_TRUE(support::pump_until([&] { return place_in(support::stacking(), first_x) < 0; }, 5000));
  EXPECT_EQ(GLUI_Master.get_guis().size(), panels + 1);
  EXPECT_TRUE(support::mapped(second));

  // A later pick of the branch builds its window anew.
  ASSERT_TRUE(pick_at(1100, 700));
  ASSERT_TRUE(support::pump_until([&] { return newest_evolution_panel().window != 0 && newest_evolution_panel().window != second; }, 10000));
  EXPECT_EQ(evolution_window_branch(newest_evolution_panel().window), 0);
  EXPECT_EQ(evolution_window_count(), 2);
}

namespace {

// Between two lines of a bundle, 2 pixels apart, Shift+click printed "hits = 2" and picked
// nothing: now the nearer line is picked.
TEST(DetailInput, ShiftClickBetweenTwoCloseLinesPicksTheNearer) {
  tiny_network();
  open_viewer();
  open_detail_on_branch_zero();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FLOAT_EQ(zf, 2.0f);
  float mx, my;
  ring_branch_midpoint(0, &mx, &my);
  // Branch 3 (no capacity: picking it opens no window) laid along branch 0, 2.2 px above it at
  // zoom 2: both lie within the 5-pixel square a selection looked in.
  double m[16];
  int vp[4];
  projection_of(DetailWindow, m, vp);
  const float px_per_unit = static_cast<float>(m[5] * vp[3] / 2);
  Gbranch[3] = Gbranch[0];
  for (int j = 0; j < Gbranch[3].npoints; ++j) Gbranch[3].points[j][1] += 2.2f / px_per_unit;
  invalidate_diagrams();
  glutPostWindowRedisplay(DetailWindow);
  // The rows the two lines light in the column under the middle of branch 0.
  int lx, ly;
  screen_point(DetailWindow, mx, my, &lx, &ly);
  const support::Geometry d = support::geometry(DetailWindow);
  std::vector<int> rows;
  ASSERT_TRUE(support::pump_until([&] {
    const support::Picture p = support::capture(DetailWindow);
    rows.clear();
    for (int y = ly - d.y - 8; y <= ly - d.y + 8; ++y)
      if (p.at(lx - d.x, y) != support::WHITE) rows.push_back(y);
    return rows.size() == 2;
  }, 5000)) << "two lines, apart, near row " << ly - d.y;
  ASSERT_LE(rows[1] - rows[0], 4) << "both within the 5-pixel square of a selection";
  // The upper row on the screen is branch 3's.
  for (int k = 0; k < 2; ++k) {
    selected_branch = -1;
    shift_click(lx, d.y + rows[k]);
    EXPECT_TRUE(support::pump_until([] { return selected_branch >= 0; }, 5000)) << "row " << rows[k];
    EXPECT_EQ(selected_branch, k == 0 ? 3 : 0) << "row " << rows[k];
  }
}

}  // namespace
