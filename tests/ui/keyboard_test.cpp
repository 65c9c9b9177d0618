// The keys: zoom and label keys, Escape, detail-window arrows, chart arrows, overview Escape.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include "glui/glui.h"
#include "ui/handles.h"
#include "model/state.h"
#include "tests/ui/viewer_harness.h"
#include "ui/commands.h"
#include "ui/detail_window.h"
#include "ui/keyboard.h"

namespace {

// Calls the key callback directly, with its window made current first as GLUT does for a real
// event. What the key changes can be checked on return; hiding and redrawing still need a pump.
void press(unsigned char key, int window) {
  glutSetWindow(window);
  keyboard(key, 0, 0);
}

void press_special(int key, int window) {
  glutSetWindow(window);
  SpecialKey(key, 0, 0);
}

// The chart has a special-key callback of its own, so its arrows bypass SpecialKey.
void press_chart(int key) {
  glutSetWindow(SubWindow1);
  SpecialKey1(key, 0, 0);
}

class Keys : public ::testing::Test {
 protected:
  void SetUp() override {
    tiny_network();
    open_viewer();
  }
  // Tests that read zoom, checkbox or detail_translation call this first, since the first click
  // builds those controls. It leaves zf at 2. The ASSERT returns only from this helper, not from
  // the test that called it.
  void open_detail() {
    processMouse3(GLUT_LEFT_BUTTON, GLUT_DOWN, 310, 218);
    support::pump();
    ASSERT_NE(DetailWindow, 0);
  }
};

}  // namespace

TEST_F(Keys, ZoomKeysStepByHalfAndClamp) {
  open_detail();
  struct Case {
    float from;
    unsigned char key;
    float to;
  };
  // The step is 0.5 and the result is held in 0.1 to 30: 0.5 - 0.5 would be 0 and gives 0.1, 29.8
  // + 0.5 would be 30.3 and gives 30. Stepping up from the lower limit gives 0.6, not 0.5.
  const Case cases[] = {{1, '-', 0.5f}, {0.5f, '-', 0.1f}, {0.1f, '-', 0.1f},
                        {0.1f, '=', 0.6f}, {0.6f, '=', 1.1f}, {29.8f, '=', 30},
                        {30, '=', 30},    {2, 'x', 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " " << c.key);
    zf = c.from;
    press(c.key, DetailWindow);
    EXPECT_FLOAT_EQ(zf, c.to);
    // zf is written here without telling the control, so after a key that does nothing the control
    // may still show an earlier value.
    if (c.key != 'x') {
      EXPECT_FLOAT_EQ(zoom->get_float_val(), c.to);
    }
  }
}

TEST_F(Keys, FiftyEightPressesOfEqualsReachThirtyAndStay) {
  open_detail();
  zf = 1;
  // 1 + 57 * 0.5 = 29.5, one step short of the limit. Halves are exact in a float, so no rounding
  // builds up over the presses.
  for (int k = 0; k < 57; ++k) press('=', DetailWindow);
  EXPECT_FLOAT_EQ(zf, 29.5f);
  press('=', DetailWindow);
  EXPECT_FLOAT_EQ(zf, 30);
  for (int k = 0; k < 5; ++k) press('=', DetailWindow);
  EXPECT_FLOAT_EQ(zf, 30);
  EXPECT_FLOAT_EQ(zoom->get_float_val(), 30);
}

TEST_F(Keys, InfoKeyTogglesAndTheCheckboxFollows) {
  open_detail();
  const int start = info;
  press('i', DetailWindow);
  EXPECT_EQ(info, 1 - start);
  EXPECT_EQ(checkbox->get_int_val(), info);
  press('i', DetailWindow);
  EXPECT_EQ(info, start);
  EXPECT_EQ(checkbox->get_int_val(), start);
}

TEST_F(Keys, EscapeLeavesTheDetailWindowButKeepsSelectionAndMarker) {
  open_detail();
  // Values unlike those Escape must leave, so that each reset shows. The opening click also put
  // center[1] near 929, away from the middle at 882.
  zf = 5;
  info = 1;
  selected_branch = 1;
  line = 1;
  press(27, DetailWindow);
  support::pump();
  EXPECT_FALSE(support::shown(DetailWindow));
  EXPECT_TRUE(support::shown(MainWindow));
  EXPECT_FLOAT_EQ(zf, 1);
  EXPECT_FLOAT_EQ(center[0], 1222);
  EXPECT_FLOAT_EQ(center[1], 882);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(principal, 1);
  EXPECT_EQ(selected_branch, 1);
  EXPECT_EQ(line, 1);
}

// The window Escape hides got the redraw posted with its hiding, and drew the whole network for
// nothing (a second on 13,659 buses): it draws nothing now. Its back buffer, painted magenta just
// before, keeps the paint.
TEST_F(Keys, RegressionEscapeDrewTheHiddenDetailWindow) {
  open_detail();
  // Lets the redraws of the opening finish, or a late one would paint over the magenta.
  support::pump_for(200);
  glutSetWindow(DetailWindow);
  glClearColor(1, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
  press(27, DetailWindow);
  ASSERT_TRUE(support::pump_until([] { return !support::shown(DetailWindow); }));
  // The window is hidden by now; these further rounds give a redraw still posted the chance to run
  // before the pixels are read.
  support::pump(5);
  glutSetWindow(DetailWindow);
  const support::Picture back = support::read_pixels(0, 0, 200, 200);
  EXPECT_EQ(back.count(support::Rgb{255, 0, 255}), 200 * 200) << "the hidden window was drawn";
}

TEST_F(Keys, MainWindowKeysBeforeTheDetailWindowExistsChangeNothingAndDoNotCrash) {
  ASSERT_EQ(DetailWindow, 0);
  ASSERT_EQ(zoom, nullptr);
  // The int() casts give the braced list a single element type, which the loop needs beside the
  // plain 27.
  for (int key : {int('-'), int('='), int('i'), 27, int('q')}) {
    SCOPED_TRACE(key);
    press((unsigned char)key, MainWindow);
    support::pump();
    EXPECT_FLOAT_EQ(zf, 1);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(DetailWindow, 0);
  }
  // The first opening still shows zoom 2.
  processMouse3(GLUT_LEFT_BUTTON, GLUT_DOWN, 310, 218);
  EXPECT_FLOAT_EQ(zf, 2);
}

TEST_F(Keys, EveryMainOrDetailKeyGivesTheOverviewTheWholeDiagramBack) {
  open_detail();
  for (unsigned char key : {'-', '=', 'i', 'z', 'n', 'a'}) {
    SCOPED_TRACE(key);
    // Spoil the overview's projection the way reshape with a zoomed view would.
    glutSetWindow(SubWindow3);
    // Leaves a view 100 units wide, whose m[0] would be 0.02, so the values checked below can only
    // come from the key restoring the projection.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(100, 200, 100, 200, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    press(key, DetailWindow);
    double m[16];
    int vp[4];
    projection_of(SubWindow3, m, vp);
    EXPECT_EQ(vp[2], 623);
    EXPECT_EQ(vp[3], 440);
    EXPECT_NEAR(m[0], 2.0 / 2444, 1e-9);
    // The 1764 units fill the 416 rows below the strip, so all 440 rows span 1764 * 440 / 416,
    // about 1866 units. The two -1 translations below put the diagram's origin at the lower left
    // corner.
    EXPECT_NEAR(m[5], 2.0 / (1764.0 * 440 / (440 - 24)), 1e-9);  // under the N-1 legend's strip
    EXPECT_NEAR(m[12], -1, 1e-9);
    EXPECT_NEAR(m[13], -1, 1e-9);
  }
}

TEST_F(Keys, DetailArrowsPanTwentyUnitsHomeAndEndRecentre) {
  open_detail();
  struct Case {
    int key;
    float zf_before;
    float dx, dy;  // change of center
    bool to_middle;
    float zf_after;
  };
  // Arrows are tried at zoom 2 and 30 because the step is 20 diagram units whatever the zoom. Home
  // and End both go to the middle (1222, 882), but only Home resets the zoom to 1. The page keys
  // change nothing.
  const Case cases[] = {
      {GLUT_KEY_LEFT, 2, -20, 0, false, 2},  {GLUT_KEY_RIGHT, 2, 20, 0, false, 2},
      {GLUT_KEY_UP, 30, 0, 20, false, 30},   {GLUT_KEY_DOWN, 30, 0, -20, false, 30},
      {GLUT_KEY_PAGE_UP, 3, 0, 0, false, 3}, {GLUT_KEY_PAGE_DOWN, 3, 0, 0, false, 3},
      {GLUT_KEY_HOME, 7, 0, 0, true, 1},     {GLUT_KEY_END, 7, 0, 0, true, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    center[0] = 500;
    center[1] = 600;
    zf = c.zf_before;
    press_special(c.key, DetailWindow);
    EXPECT_FLOAT_EQ(zf, c.zf_after);
    EXPECT_FLOAT_EQ(center[0], c.to_middle ? 1222 : 500 + c.dx);
    EXPECT_FLOAT_EQ(center[1], c.to_middle ? 882 : 600 + c.dy);
    EXPECT_FLOAT_EQ(detail_translation->get_x(), center[0]);
    EXPECT_FLOAT_EQ(detail_translation->get_y(), center[1]);
    EXPECT_FLOAT_EQ(zoom->get_float_val(), zf);
    // The detail view is re-projected around the new centre.
    double m[16];
    int vp[4];
    projection_of(DetailWindow, m, vp);
    EXPECT_NEAR(m[0], detail_x_scale(), 1e-7);
    // For an orthographic projection m[0] is 2 / (right - left) and m[12] is -(right + left) /
    // (right - left), so this quotient is the middle of the visible x range.
    EXPECT_NEAR(-m[12] / m[0], center[0], 1e-2);
  }
}

TEST_F(Keys, ChartArrowsStepTheHourWithWrapOnlyInIntervalMode) {
  struct Case {
    int interval;
    int key;
    int from, line_from;
    int to, line_to;
  };
  // In interval mode 23 steps right to 0 and 0 steps left to 23; from -1, right gives 0 and left
  // gives 23. A step also sets line to 1. Outside interval mode the arrows leave both values
  // alone, while Home clears line in either mode and keeps the hour.
  const Case cases[] = {
      {1, GLUT_KEY_RIGHT, 23, 0, 0, 1}, {1, GLUT_KEY_LEFT, 0, 0, 23, 1},
      {1, GLUT_KEY_RIGHT, 5, 1, 6, 1},  {1, GLUT_KEY_LEFT, 5, 1, 4, 1},
      {1, GLUT_KEY_RIGHT, -1, 0, 0, 1}, {1, GLUT_KEY_LEFT, -1, 0, 23, 1},
      {0, GLUT_KEY_RIGHT, 23, 0, 23, 0}, {0, GLUT_KEY_LEFT, 0, 1, 0, 1},
      {0, GLUT_KEY_HOME, 4, 1, 4, 0},   {1, GLUT_KEY_HOME, 4, 1, 4, 0},
      {1, GLUT_KEY_UP, 4, 1, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.interval << " " << c.key << " from " << c.from);
    show_interval = c.interval;
    horario = c.from;
    line = c.line_from;
    press_chart(c.key);
    EXPECT_EQ(horario, c.to);
    EXPECT_EQ(line, c.line_to);
  }
}

TEST_F(Keys, ChartArrowsStepTheHourWhileTheAnimationRuns) {
  glutSetWindow(MainWindow);
  control_cb(CB_ANIMATION);
  // Nothing is pumped between here and the checks, so the animation cannot advance the hour
  // itself: 11 comes from the key alone.
  horario = 10;
  press_chart(GLUT_KEY_RIGHT);
  EXPECT_EQ(horario, 11);
  EXPECT_EQ(animation, 1);
}

TEST_F(Keys, NAndAToggleTheN1ViewAndTheArrowsInTheMainOverviewAndDetailWindows) {
  open_detail();
  // Set once for all three windows, so a key that disturbed the view in one of them would show in
  // the checks after it.
  zf = 3;
  center[0] = 700;
  center[1] = 500;
  auto press_overview = [](unsigned char key) {
    glutSetWindow(SubWindow3);
    keyboard3(key, 0, 0);
  };
  for (int window : {MainWindow, DetailWindow, SubWindow3}) {
    SCOPED_TRACE(window);
    // The overview has its own key callback, keyboard3; the other two windows share keyboard. Each
    // toggle is pressed twice, so the next window starts with both switched off.
    auto key = [&](unsigned char k) { window == SubWindow3 ? press_overview(k) : press(k, window); };
    key('n');
    EXPECT_EQ(n1_view, 1);
    EXPECT_EQ(flow_arrows, 0);
    key('n');
    EXPECT_EQ(n1_view, 0);
    key('a');
    EXPECT_EQ(flow_arrows, 1);
    EXPECT_EQ(n1_view, 0);
    key('a');
    EXPECT_EQ(flow_arrows, 0);
    // The view in use and its zoom stay as they were.
    EXPECT_FLOAT_EQ(zf, 3);
    EXPECT_FLOAT_EQ(center[0], 700);
    EXPECT_FLOAT_EQ(center[1], 500);
  }
}

// A plain TEST, because the Keys fixture would open the viewer in the parent process too; here it
// opens inside the statement that EXPECT_EXIT runs in a child. The "a" before Escape shows that an
// ordinary key returns, and status 3 would tell a return from Escape apart from a quit with 0.
TEST(OverviewKeys, EscapeInTheOverviewEndsTheProgramWithStatusZero) {
  EXPECT_EXIT(
      {
        tiny_network();
        open_viewer();
        glutSetWindow(SubWindow3);
        keyboard3('a', 0, 0);
        keyboard3(27, 0, 0);
        std::exit(3);  // not reached when Escape quits
      },
      ::testing::ExitedWithCode(0), "");
}
