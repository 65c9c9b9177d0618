// The detail window: opened by a left click in the overview, its panel, re-showing, its mouse.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glui/glui.h"
#include "ui/handles.h"
#include "model/state.h"
#include "shell/callbacks.h"
#include "tests/support/panels.h"
#include "tests/ui/viewer_harness.h"
#include "ui/commands.h"
#include "ui/detail_window.h"
#include "ui/picking.h"

namespace {

// The diagram point under overview pixel (x, y) at start-up (the whole diagram on 620 x 412,
// under the N-1 legend's 24-row strip).
void overview_point(int x, int y, float* wx, float* wy) {
  *wx = x * 2444.0f / 620;
  *wy = (436 - y - 1) * 1764.0f / 412;
}

class Detail : public ::testing::Test {
 protected:
  void SetUp() override {
    tiny_network();
    open_viewer();
  }
};

}  // namespace

TEST_F(Detail, FirstLeftClickOpensTheWindowOnTheClickedPointAtZoomTwo) {
  processMouse3(GLUT_LEFT_BUTTON, GLUT_DOWN, 155, 109);
  support::pump();
  ASSERT_NE(DetailWindow, 0);
  EXPECT_EQ(detail_state, 1);
  EXPECT_EQ(support::title(DetailWindow), "176 Zar Ized Ozoz Odarura - DETAIL WINDOW");
  support::Geometry g = support::geometry(DetailWindow);
  EXPECT_EQ(g.x, 100);
  EXPECT_EQ(g.y, 100);
  EXPECT_EQ(g.w, 891);
  EXPECT_EQ(g.h, 630);
  float wx, wy;
  overview_point(155, 109, &wx, &wy);
  EXPECT_NEAR(center[0], wx, 0.01);
  EXPECT_NEAR(center[1], wy, 0.01);
  EXPECT_FLOAT_EQ(zf, 2);
  EXPECT_EQ(principal, 0);
  EXPECT_FLOAT_EQ(zoom->get_float_val(), 2);
  EXPECT_NEAR(detail_translation->get_x(), wx, 0.01);
  EXPECT_NEAR(detail_translation->get_y(), wy, 0.01);
}

TEST_F(Detail, PanelHoldsItsControlsInOrder) {
  processMouse3(GLUT_LEFT_BUTTON, GLUT_DOWN, 310, 218);
  support::pump();
  ASSERT_NE(glui_detail, nullptr);
  std::vector<std::string> named;
  for (const GLUI_Control* c : glui_detail->get_controls())
    if (*c->get_name()) named.push_back(c->get_name());
  const std::vector<std::string> expected = {"Show Info", "Navigation", "Zoom:",
                                             "Voltage Level:", "Simulate", "Close"};
  EXPECT_EQ(named, expected);
  EXPECT_EQ(checkbox->get_live(), &info);
  EXPECT_EQ(checkbox->get_id(), CB_SHOW_INFO);
  EXPECT_EQ(detail_translation->get_live(), center);
  EXPECT_EQ(zoom->get_live(), &zf);
  EXPECT_FLOAT_EQ(zoom->get_low(), 0.1f);
  EXPECT_FLOAT_EQ(zoom->get_high(), 30);
  EXPECT_EQ(zoom->get_limit_type(), GLUI_LIMIT_CLAMP);
  EXPECT_EQ(detail_circuit_list->get_live(), &current_circuit);
  EXPECT_EQ(detail_circuit_list->get_id(), CB_VOLTAGE_LEVEL);
  ASSERT_EQ(detail_circuit_list->get_items().size(), 3u);
  EXPECT_EQ(detail_circuit_list->get_items()[1].second, " 69 KV");
  EXPECT_EQ(simula_detail->get_id(), CB_SIMULATION);
  EXPECT_EQ(detail_panel->h, 230);
  for (const GLUI_Control* c : glui_detail->get_controls())
    if (std::string(c->get_name()) == "Close") {
      EXPECT_EQ(c->get_id(), CB_CLOSE_DETAIL);
    }
}

TEST_F(Detail, SimulateButtonIsUsableOnlyInIntervalMode) {
  for (int interval : {0, 1}) {
    SCOPED_TRACE(interval);
    show_interval = interval;
    processMouse3(GLUT_LEFT_BUTTON, GLUT_DOWN, 310, 218);
    support::pump();
    if (interval == 0) {
      EXPECT_FALSE(simula_detail->enabled());
    }
    // The first build decides; later Interval Mode changes switch it through control_show.
    glutSetWindow(MainWindow);
    control_show(SHOW_INTERVAL_MODE);
    EXPECT_EQ(simula_detail->enabled(), interval == 1);
  }
}

TEST_F(Detail, OtherButtonsAndReleasesOpenNothing) {
  const int ignored[][2] = {{GLUT_RIGHT_BUTTON, GLUT_DOWN},
                            {GLUT_MIDDLE_BUTTON, GLUT_DOWN},
                            {GLUT_LEFT_BUTTON, GLUT_UP},
                            {GLUT_RIGHT_BUTTON, GLUT_UP}};
  for (const auto& e : ignored) {
    processMouse3(e[0], e[1], 100, 100);
    support::pump();
    EXPECT_EQ(DetailWindow, 0);
    EXPECT_EQ(principal, 1);
    EXPECT_FLOAT_EQ(center[0], 1222);
  }
}

TEST_F(Detail, LaterClicksReshowTheSameWindowRecentredAtZoomTwo) {
  processMouse3(GLUT_LEFT_BUTTON, GLUT_DOWN, 310, 218);
  support::pump();
  const int first = DetailWindow;
  zf = 9;
  glutSetWindow(first);
  control_cb(CB_CLOSE_DETAIL);
  support::pump();
  ASSERT_FALSE(support::shown(first));

  processMouse3(GLUT_LEFT_BUTTON, GLUT_DOWN, 500, 50);
  support::pump();
  EXPECT_EQ(DetailWindow, first);
  EXPECT_TRUE(support::shown(first));
  float wx, wy;
  overview_point(500, 50, &wx, &wy);
  EXPECT_NEAR(center[0], wx, 0.01);
  EXPECT_NEAR(center[1], wy, 0.01);
  EXPECT_FLOAT_EQ(zf, 2);
  // The controls start from the view shown, so their next step does not jump.
  EXPECT_FLOAT_EQ(zoom->get_float_val(), 2);
  EXPECT_NEAR(detail_translation->get_x(), wx, 0.01);

  // Zoomed far in, a new click in the overview still sets zoom 2.
  zf = 17;
  processMouse3(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 300);
  EXPECT_FLOAT_EQ(zf, 2);
}

TEST_F(Detail, MouseZoomsInOutAndRecentres) {
  processMouse3(GLUT_LEFT_BUTTON, GLUT_DOWN, 310, 218);
  support::pump();
  struct Case {
    int button;
    float zf_before, zf_after;
  };
  // Called directly there are no modifier keys: right zooms in, a left or middle click re-centres.
  const Case cases[] = {{GLUT_RIGHT_BUTTON, 2, 2.5f}, {GLUT_RIGHT_BUTTON, 29.8f, 30},
                        {GLUT_LEFT_BUTTON, 4, 4},     {GLUT_MIDDLE_BUTTON, 4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    zf = c.zf_before;
    center[0] = 1222;
    center[1] = 882;
    glutSetWindow(DetailWindow);
    // The view of zf_before is what the click lands on.
    reshape(windW, windH);
    float wx, wy;
    detail_point(200, 150, &wx, &wy);
    principal = 1;
    processMouse(c.button, GLUT_DOWN, 200, 150);
    // Left and middle re-centre on a click: the release where the press was.
    if (c.button != GLUT_RIGHT_BUTTON) processMouse(c.button, GLUT_UP, 200, 150);
    EXPECT_EQ(principal, 0);
    EXPECT_FLOAT_EQ(zf, c.zf_after);
    EXPECT_NEAR(center[0], wx, 0.05);
    EXPECT_NEAR(center[1], wy, 0.05);
    EXPECT_FLOAT_EQ(zoom->get_float_val(), zf);
    EXPECT_NEAR(detail_translation->get_x(), wx, 0.05);
    // A later release moves nothing.
    processMouse(c.button, GLUT_UP, 10, 10);
    EXPECT_FLOAT_EQ(zf, c.zf_after);
    EXPECT_NEAR(center[0], wx, 0.05);
  }
}

// "Home" showed the whole diagram on the whole window, its lower part behind the panel: it fits
// into the part above the panel. Bus bars moved to the diagram's corners must all show there,
// "Home" pressed twice in a row and after other keys.
TEST_F(Detail, HomeFitsTheWholeNetworkAboveThePanel) {
  const float corners[4][2] = {{60, 40}, {2380, 40}, {2380, 1730}, {60, 1730}};
  for (int i = 0; i < 4; ++i) {
    Gbus[i].bar[0] = corners[i][0] - 30;
    Gbus[i].bar[2] = corners[i][0] + 30;
    Gbus[i].bar[1] = Gbus[i].bar[3] = corners[i][1];
  }
  processMouse3(GLUT_LEFT_BUTTON, GLUT_DOWN, 310, 218);
  support::wait_panel_shown(glui_detail);
  const char* keys[] = {"Home", "Home", "equal", "Right", "Home"};
  for (const char* key : keys) {
    SCOPED_TRACE(key);
    support::key_over(DetailWindow, key);
    support::pump_for(100);
    if (std::string(key) != "Home") continue;
    EXPECT_FLOAT_EQ(zf, 1);
    const support::Picture shot = detail_diagram();
    const int panel_top = glui_detail->y;
    ASSERT_GT(panel_top, 100);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      int x, y;
      detail_pixel(corners[i][0], corners[i][1], &x, &y);
      EXPECT_GE(x, 0);
      EXPECT_LT(x, shot.w);
      EXPECT_GE(y, 0);
      EXPECT_LT(y, panel_top) << "the bus is behind the panel";
      if (x < 0 || x >= shot.w || y < 0 || y >= panel_top) continue;
      const support::Rgb p = shot.at(x, y);
      EXPECT_TRUE(p.r < 200 || p.g < 200 || p.b < 200) << "no bus bar drawn at " << x << "," << y;
    }
  }
}
