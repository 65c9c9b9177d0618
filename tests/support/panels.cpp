// Real X input on control panels.
#include "tests/support/panels.h"

#include <gtest/gtest.h>  // before Xlib, which defines None and Bool

#include "tests/support/windows.h"

namespace support {

void wait_panel_shown(GLUI* g) {
  ASSERT_NE(g, nullptr);
  gluimpl::PanelSurface* ps = gluimpl::panel_of(g);
  const int window = g->get_glut_window_id();
  // Being mapped is not enough: the window can be on the screen before its first frame is drawn.
  EXPECT_TRUE(pump_until([&] { return mapped(window) && ps->frames_drawn > 0; }, 15000))
      << "the panel did not show";
  pump_for(100);
}

void panel_point(GLUI* g, const gluimpl::Rect& r, double fx, double fy, int* x, int* y) {
  // The window's position is asked for at each call, so the point stays right after a panel has
  // moved.
  Geometry at = geometry(g->get_glut_window_id());
  *x = at.x + r.x + (int)(r.w * fx);
  *y = at.y + r.y + (int)(r.h * fy);
}

void click_panel(GLUI* g, const gluimpl::Rect& r, double fx, double fy) {
  int x, y;
  panel_point(g, r, fx, fy, &x, &y);
  click(x, y);
}

void type_into(GLUI* g, GLUI_Spinner* s, const std::string& text) {
  click_panel(g, gluimpl::spinner_field(s));
  xdo("key --delay 30 ctrl+a", 100);
  // The selected text is replaced by the typing; the -- ends the options, so that a negative
  // number such as -5 is typed and not read as one.
  xdo("type --delay 30 -- '" + text + "'", 150);
  xdo("key Return", 250);
}

}  // namespace support
