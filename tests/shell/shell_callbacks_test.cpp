// The window callbacks in a real GLUT window: projections of the reshape callbacks, the main
// window's display, and the detail view's visible rectangle.
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <GL/glu.h>

#include "model/state.h"
#include "shell/callbacks.h"
#include "tests/support/network.h"
#include "tests/support/windows.h"

namespace {

void no_display() {}

int test_window() {
  static int id = support::open_window("shell test", 700, 880, 200, 100, no_display);
  glutSetWindow(id);
  return id;
}

// The chart or diagram point shown at window pixel (x, y), y counted up from the bottom.
void shown_at(double x, double y, double* X, double* Y) {
  GLint vp[4];
  GLdouble mv[16], pr[16], z;
  glGetIntegerv(GL_VIEWPORT, vp);
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  gluUnProject(x, y, 0, mv, pr, vp, X, Y, &z);
}

class ShellCallbacks : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_state();
    test_window();
    glLoadIdentity();
  }
  // Expect the window's corners to show (x0, y0) and (x1, y1).
  void expect_range(double x0, double y0, double x1, double y1, int w = 200, int h = 100) {
    double X, Y;
    shown_at(0, 0, &X, &Y);
    EXPECT_NEAR(X, x0, 1e-3 * (x1 - x0));
    EXPECT_NEAR(Y, y0, 1e-3 * (y1 - y0));
    shown_at(w, h, &X, &Y);
    EXPECT_NEAR(X, x1, 1e-3 * (x1 - x0));
    EXPECT_NEAR(Y, y1, 1e-3 * (y1 - y0));
  }
};

TEST_F(ShellCallbacks, ChartProjections) {
  max_demanda_L = 1000;
  reshape1(200, 100);
  expect_range(0, 0, 1400, 1400);
  reshape2(200, 100);
  expect_range(0, 0, 140, 140);
  size_network(bus_num, 3);
  branch_dsp[1].capacity = 250;
  reshape_ev(200, 100, 1);
  expect_range(0, 0, 350, 350);
}

TEST_F(ShellCallbacks, DegenerateScalesStillGiveAProjection) {
  max_demanda_L = 0;
  reshape1(200, 100);
  expect_range(0, 0, 1.4, 1.4);
  reshape_ev(200, 100, -1);  // no branch picked
  expect_range(0, 0, 1.4, 1.4);
}

TEST_F(ShellCallbacks, DiagramViewFollowsZoomAndCentre) {
  center[0] = 1222;
  center[1] = 882;
  zf = 1;
  // Zoom 1 fits the whole diagram in proportion: its 1764 units fill the 100 rows, and the 200
  // columns show 3528 units about the middle.
  reshape(200, 100);
  expect_range(1222 - 1764, 0, 1222 + 1764, 1764);
  zf = 2;
  center[0] = 1000;
  center[1] = 500;
  reshape(200, 100);
  expect_range(1000 - 882, 500 - 441, 1000 + 882, 500 + 441);
  reshape3(200, 100);
  expect_range(0, 0, 2444, 1764.0 * 100 / 76);  // a 24-pixel strip on top for the N-1 legend
}

TEST_F(ShellCallbacks, InitSetsTheChartLayout) {
  max_demanda_L = 1000;
  init();
  EXPECT_NEAR(step1, 41.6667, 1e-3);
  EXPECT_FLOAT_EQ(shift1, 150);
  EXPECT_NEAR(step2, 4.16667, 1e-4);
  EXPECT_FLOAT_EQ(shift2, 15);
  EXPECT_FLOAT_EQ(center[0], 1222);
  EXPECT_FLOAT_EQ(center[1], 882);
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_FLOAT_EQ(clear[0], 1) << "graphic windows clear to white";
}

// The colour the screen shows at window pixel (x, y), y counted down from the top.
support::Rgb screen_pixel(int x, int y) { return support::capture(test_window()).at(x, y); }

TEST_F(ShellCallbacks, MainWindowDisplayClearsBlackAndClaimsPrincipal) {
  MainWindow = test_window();
  glClearColor(1, 1, 1, 1);  // start from a white window
  glClear(GL_COLOR_BUFFER_BIT);
  glutSwapBuffers();
  ASSERT_EQ(screen_pixel(100, 50), support::WHITE);
  init1();
  principal = 0;
  display0();
  EXPECT_EQ(principal, 1);
  EXPECT_EQ(screen_pixel(100, 50), support::BLACK);
}

TEST_F(ShellCallbacks, DetailDisplayRecordsWhatTheViewShows) {
  zf = 2;
  center[0] = 1000;
  center[1] = 500;
  detail_shown = 1;  // a detail window on the screen
  reshape(200, 100);
  display();
  ASSERT_NE(detail_visible_coords, nullptr);
  EXPECT_NEAR(detail_visible_coords[0], 118, 0.5);
  EXPECT_NEAR(detail_visible_coords[1], 59, 0.5);
  EXPECT_NEAR(detail_visible_coords[2], 1882, 0.5);
  EXPECT_NEAR(detail_visible_coords[3], 941, 0.5);
}

// The N-1 legend takes a strip at the top of the overview, which the whole network stays below:
// a bus bar near the top of the diagram shows in full under the legend.
TEST_F(ShellCallbacks, OverviewKeepsItsTopBusesBelowTheN1Legend) {
  support::new_network();
  const float top = max_coord[1] - 250;  // 14 pixels from the top without the strip
  support::add_bus(800, top, 1600, top);
  support::add_bus(800, 100, 1600, 100);
  support::set_polyline(support::add_branch(1, 2, 0.1f), {{1200, top}, {1200, 100}}, 1200, 500);
  for (int legend : {0, 1}) {
    n1_view = legend;
    glClearColor(1, 1, 1, 1);
    reshape3(200, 100);
    display3();
    const support::Picture shown = support::capture(test_window());
    int bar_rows = 0;
    for (int y = 0; y < 50; ++y)  // the upper bus only
      if (shown.at(100, y) == support::BLUE && shown.at(70, y) == support::BLUE) ++bar_rows;
    EXPECT_EQ(bar_rows, 3) << "the 3-pixel bar in full, legend " << legend;
  }
  n1_view = 0;
}

}  // namespace
