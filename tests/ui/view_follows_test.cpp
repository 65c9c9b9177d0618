// Views that follow their controls, with real input (xdotool) on the real windows: the detail
// view follows every "Zoom:" and "Navigation" change, and each window keeps its own projection
// whatever control changed (an evolution window's "Hour" spinner leaves its chart drawn).
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include "glui/glui.h"
#include "ui/handles.h"
#include "model/state.h"
#include "shell/callbacks.h"
#include "tests/support/panels.h"
#include "tests/support/windows.h"
#include "tests/ui/viewer_harness.h"
#include "ui/evolution_panels.h"

namespace {

// The detail view as its projection has it: zoom and centre (x) in diagram units.
double shown_zoom() {
  double m[16];
  int vp[4];
  projection_of(DetailWindow, m, vp);
  return m[0] / detail_x_scale() * zf;  // the x scale, as a multiple of zoom 1's
}
double shown_centre_x() {
  double m[16];
  int vp[4];
  projection_of(DetailWindow, m, vp);
  return -m[12] / m[0];
}

// Pixels of a window's picture above row `rows` that are not white: grid, curve, texts.
int ink(const support::Picture& img, int rows) {
  int n = 0;
  for (int y = 0; y < rows && y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const support::Rgb p = img.at(x, y);
      if (p.r < 200 || p.g < 200 || p.b < 200) ++n;
    }
  return n;
}

class ViewFollows : public ::testing::Test {
 protected:
  void SetUp() override {
    tiny_network();
    open_viewer();
    support::pump_for(200);
  }
  // A real click in the middle of the overview opens the detail window there, at zoom 2.
  void open_detail_by_click() {
    support::click_window(SubWindow3, 310, 218);
    ASSERT_TRUE(support::pump_until([] { return DetailWindow != 0 && support::mapped(DetailWindow); }));
    support::wait_panel_shown(glui_detail);
  }
};

}  // namespace

TEST_F(ViewFollows, RegressionDetailViewStopsFollowingZoomAndNavigation) {
  open_detail_by_click();
  ASSERT_NEAR(shown_zoom(), 2, 1e-4);
  // Typed zoom 4 then 1: the second change used to leave the view at 4 while the field said 1.
  for (float z : {4.0f, 1.0f, 3.0f}) {
    SCOPED_TRACE(z);
    support::type_into(glui_detail, zoom, z == 4 ? "4" : z == 1 ? "1" : "3");
    EXPECT_FLOAT_EQ(zf, z);
    EXPECT_NEAR(shown_zoom(), z, 1e-4);
    EXPECT_TRUE(same_detail_diagram(detail_diagram(), detail_diagram_redrawn()));
  }
  // Dragging "Navigation" 40 pixels to the right moves the centre 40 units, and the view with it.
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const float before = center[0];
    int x, y;
    support::panel_point(glui_detail, gluimpl::translation_pad(detail_translation), 0.5, 0.5, &x, &y);
    support::drag(x, y, 40, 0);
    EXPECT_NEAR(center[0], before + 40, 1);
    EXPECT_NEAR(shown_centre_x(), center[0], 0.01);
    EXPECT_TRUE(same_detail_diagram(detail_diagram(), detail_diagram_redrawn()));
  }
}

TEST_F(ViewFollows, RegressionEvolutionChartBlankAfterItsHourSpinner) {
  open_detail_by_click();
  // Shift+click on the middle of branch 2 (bus 3 to bus 4, y = 1100) picks it.
  int px, py;
  detail_pixel(1200, 1100, &px, &py);
  support::Geometry d = support::geometry(DetailWindow);
  support::xdo("mousemove " + std::to_string(d.x + px) + " " + std::to_string(d.y + py), 80);
  support::xdo("keydown shift", 60);
  support::xdo("mousedown 1", 80);
  support::xdo("mouseup 1", 80);
  support::xdo("keyup shift", 200);
  ASSERT_TRUE(support::pump_until([] { return newest_evolution_panel().window != 0 && support::mapped(newest_evolution_panel().window); }));
  ASSERT_EQ(selected_branch, 2);
  support::wait_panel_shown(newest_evolution_panel().glui);
  GLUI* panel = newest_evolution_panel().glui;
  const int chart = newest_evolution_panel().window;

  double before[16], after[16];
  int vp_before[4], vp_after[4];
  projection_of(chart, before, vp_before);
  support::pump_for(200);
  const int chart_h = panel->y;  // the chart lies above the panel
  const int drawn = ink(support::capture(chart), chart_h);
  ASSERT_GT(drawn, 500) << "grid, curve and labels";

  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    support::click_panel(panel, gluimpl::spinner_arrows(newest_evolution_panel().hour), 0.5, 0.25);
    EXPECT_EQ(horario, k);
    projection_of(chart, after, vp_after);
    for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(after[i], before[i]) << "projection entry " << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(vp_after[i], vp_before[i]) << "viewport entry " << i;
    support::pump_for(200);
    EXPECT_GT(ink(support::capture(chart), chart_h), drawn / 2) << "the chart went blank";
  }
  // A click in the middle of the chart selects an hour in the middle of the day.
  support::click_window(chart, support::geometry(chart).w / 2, 60);
  EXPECT_GE(horario, 10);
  EXPECT_LE(horario, 13);
}
