// The picture key of top-level windows: the window, its sub-windows and its panels as one picture.
#include "ui/window_picture.h"

#include <GL/freeglut.h>

#include <vector>

#include "glui/glui.h"
#include "model/state.h"
#include "picture/window_capture.h"

namespace {

// A sub-window's place in its parent (GLUT gives sub-window positions relative to the parent).
void add_child(std::vector<Capture_Part>& parts, int window) {
  if (window <= 0) return;
  glutSetWindow(window);
  parts.push_back(Capture_Part{window, glutGet(GLUT_WINDOW_X), glutGet(GLUT_WINDOW_Y)});
}

}  // namespace

void save_window_picture(const std::string& stem) {
  const int top = glutGetWindow();
  if (top <= 0) return;
  std::vector<Capture_Part> parts{Capture_Part{top, 0, 0}};
  if (top == MainWindow)
    for (int sub : {SubWindow1, SubWindow2, SubWindow3}) add_child(parts, sub);
  for (int panel : GLUI_Master.visible_panel_windows(top)) add_child(parts, panel);
  glutSetWindow(top);
  request_capture(stem, parts);
}
