// Real X input on the viewer's windows and panels (xdotool), for the interaction tests.
#include "tests/ui/real_input.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>  // before Xlib, which defines None and Bool

#include "tests/gui/gui_inprocess.h"

namespace {

// One xdotool run moves, presses, holds 50 ms and releases: the program sees a click of that
// length however slowly a loaded machine starts processes (separate runs could hold the button
// long enough for a spinner's repeat).
void click_screen(int x, int y, int button = 1) {
  const std::string b = std::to_string(button);
  gui::xdo("mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.05 mousedown " +
               b + " sleep 0.05 mouseup " + b,
           250);
}

}  // namespace

void wait_panel_shown(GLUI* g) {
  ASSERT_NE(g, nullptr);
  gluimpl::PanelSurface* ps = gluimpl::panel_of(g);
  EXPECT_TRUE(gui::pump_until([&] { return gui::mapped(g->window) && ps->frames_drawn > 0; },
                              15000))
      << "the panel did not show";
  gui::pump(100);
}


void panel_point(GLUI* g, const gluimpl::Rect& r, double fx, double fy, int* x, int* y) {
  gui::Geometry at = gui::geometry(g->window);
  *x = at.x + r.x + (int)(r.w * fx);
  *y = at.y + r.y + (int)(r.h * fy);
}

void click_panel(GLUI* g, const gluimpl::Rect& r, double fx, double fy) {
  int x, y;
  panel_point(g, r, fx, fy, &x, &y);
  click_screen(x, y);
}

void type_into(GLUI* g, GLUI_Spinner* s, const std::string& text) {
  click_panel(g, gluimpl::spinner_field(s));
  gui::xdo("key --delay 30 ctrl+a", 100);
  gui::xdo("type --delay 30 -- '" + text + "'", 150);
  gui::xdo("key Return", 250);
}

void raise_window(int window) {
  glutSetWindow(window);
  gui::xdo("windowraise " + std::to_string((unsigned long)glXGetCurrentDrawable()), 150);
}

void click_window(int window, int x, int y, int button) {
  gui::Geometry at = gui::geometry(window);
  click_screen(at.x + x, at.y + y, button);
}

void key_over(int window, const std::string& keys) {
  gui::Geometry at = gui::geometry(window);
  gui::xdo("mousemove " + std::to_string(at.x + at.w / 2) + " " + std::to_string(at.y + 20), 80);
  gui::xdo("key --delay 40 " + keys, 250);
}

void drag(int x, int y, int dx, int dy) {
  const int steps = 8;
  gui::xdo("mousemove " + std::to_string(x) + " " + std::to_string(y), 60);
  gui::xdo("mousedown 1", 80);
  for (int i = 1; i <= steps; ++i)
    gui::xdo("mousemove " + std::to_string(x + dx * i / steps) + " " +
                 std::to_string(y + dy * i / steps),
             40);
  gui::xdo("mouseup 1", 250);
}

bool wait_for(bool (*cond)(), int timeout_ms) { return gui::pump_until(cond, timeout_ms); }
