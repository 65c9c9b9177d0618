// A top-level test window with a graphics sub-window and one control panel, for the layer's tests.
#pragma once

#include <GL/freeglut.h>

#include <gtest/gtest.h>

#include <string>

#include "glui/glui.h"
#include "glui/internal.h"
#include "tests/support/windows.h"

namespace gluitest {

inline void clear_black() {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glutSwapBuffers();
}

inline void clear_white() {
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glutSwapBuffers();
}

struct TestWindow {
  int top = 0;  // the top-level window
  int gfx = 0;  // a graphics sub-window: the panel's main graphics window
  GLUI* gui = nullptr;

  TestWindow(int x, int y, int w, int h, int side = GLUI_SUBWINDOW_BOTTOM) {
    static int n = 0;
    top = support::open_window("glui test " + std::to_string(++n), x, y, w, h, clear_black);
    gfx = glutCreateSubWindow(top, 2, side == GLUI_SUBWINDOW_BOTTOM ? 2 : h - 62, 100, 60);
    glutDisplayFunc(clear_white);
    gui = GLUI_Master.create_glui_subwindow(top, side);
    gui->set_main_gfx_window(gfx);
  }
  // The window goes with its test, and its panel with it (GLUT destroys the sub-windows and the
  // layer deletes each panel there): a later test's sync_live_all must not reach the live
  // variables of a finished test body, and nothing the test built outlives it.
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;
  ~TestWindow() {
    const int panel_window = gui->window;
    glutDestroyWindow(top);
    EXPECT_TRUE(support::pump_until([&] { return gluimpl::surface_of_window(panel_window) == nullptr; }))
        << "the panel outlived its window";
    gui = nullptr;
  }

  gluimpl::PanelSurface* surface() const { return gluimpl::panel_of(gui); }
};

}  // namespace gluitest
