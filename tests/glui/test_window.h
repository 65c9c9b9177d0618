// A top-level test window with a graphics sub-window and one control panel, for the layer's tests.
#pragma once

#include <GL/freeglut.h>

#include <algorithm>
#include <string>
#include <vector>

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
  // The panel leaves the master's list with its test: sync_live_all in a later test must not
  // reach the live variables of a finished test body.
  ~TestWindow() {
    if (gui) {
      gui->hide();
      std::vector<GLUI*>& all = GLUI_Master.guis;
      all.erase(std::remove(all.begin(), all.end(), gui), all.end());
    }
    glutSetWindow(top);
    glutHideWindow();
    support::pump_for(30);
  }

  gluimpl::PanelSurface* surface() const { return gluimpl::panel_of(gui); }
};

}  // namespace gluitest
