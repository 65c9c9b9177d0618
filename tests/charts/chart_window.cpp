// Real GLUT windows for the chart tests.
#include "chart_window.h"

#include <GL/glx.h>
#include <X11/Xutil.h>

#include <cmath>
#include <cstdlib>

// Opens real GLUT windows and copies what the X server shows of them into a Picture, whose pixels
// can then be counted by colour. open_window starts GLUT on first use and leaves its window
// current, which read_front relies on, since it asks GLX for the current drawable. Pictures keep
// row 0 at the bottom, so a position from to_px indexes them directly.
void start_glut() {
  static bool started = false;
  if (started) return;
  started = true;
  int argc = 1;
  char name[] = "chart-tests";
  char* argv[] = {name, nullptr};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
  // By default freeglut ends the whole process when a window is closed.
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
}

int open_window(int w, int h, int x, int y, void (*display)()) {
  start_glut();
  glutInitWindowSize(w, h);
  glutInitWindowPosition(x, y);
  int id = glutCreateWindow("chart test");
  glutDisplayFunc(display);
  pump_events();
  glutSetWindow(id);
  return id;
}

void pump_events() {
  int current = glutGetWindow();
  for (int i = 0; i < 5; i++) {
    glutMainLoopEvent();
    glFinish();
  }
  // Callbacks run above may have made another window current.
  if (current) glutSetWindow(current);
}

// The screen's pixels, taken from the X server: reading GL_FRONT through Mesa here gives zeros.
Picture read_front(int w, int h) {
  Picture p;
  p.w = w;
  p.h = h;
  p.rgb.assign(static_cast<size_t>(w) * h * 3, 0);
  glFinish();
  Display* dpy = glXGetCurrentDisplay();
  Window win = glXGetCurrentDrawable();
  // Make sure no other test's window covers this one.
  XRaiseWindow(dpy, win);
  XSync(dpy, False);
  XImage* image = XGetImage(dpy, win, 0, 0, w, h, AllPlanes, ZPixmap);
  // A failed read gives an all-black picture of the full size.
  if (!image) return p;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      unsigned long px = XGetPixel(image, x, h - 1 - y);  // X rows run top-down
      unsigned char* c = &p.rgb[(static_cast<size_t>(y) * w + x) * 3];
      // Takes pixels as 0xRRGGBB: 0x0080b3 gives 0, 128, 179.
      c[0] = (px >> 16) & 0xff;
      c[1] = (px >> 8) & 0xff;
      c[2] = px & 0xff;
    }
  XDestroyImage(image);
  return p;
}

// Does no range check; count clips before calling it.
Rgb Picture::at(int x, int y) const {
  const unsigned char* c = &rgb[(static_cast<size_t>(y) * w + x) * 3];
  return {c[0], c[1], c[2]};
}

int Picture::count(Rgb colour, int x0, int y0, int x1, int y1) const {
  int n = 0;
  for (int y = y0 < 0 ? 0 : y0; y <= y1 && y < h; y++)
    for (int x = x0 < 0 ? 0 : x0; x <= x1 && x < w; x++)
      {
        Rgb c = at(x, y);
        if (std::abs(c[0] - colour[0]) <= 1 && std::abs(c[1] - colour[1]) <= 1 &&
            std::abs(c[2] - colour[2]) <= 1)
          n++;
      }
  return n;
}

int Picture::column_count(Rgb colour, int x, int slack) const {
  return count(colour, x - slack, 0, x + slack, h - 1);
}

int to_px(double chart, double side, int pixels) {
  // floor keeps points left of the chart outside it: -0.5 becomes -1, where a plain cast would
  // give 0.
  return static_cast<int>(std::floor(chart / side * pixels));
}
