// Helpers for in-process GUI tests: real GLUT windows on the X server in $DISPLAY, the GLUT event
// loop pumped by hand, real X input through xdotool, and the pixels a window shows on screen.
#pragma once

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace gui {

// Starts GLUT once per process; a test without an X server fails with a clear message.
inline bool init_glut() {
  static bool done = false;
  if (done) return true;
  if (!std::getenv("DISPLAY")) {
    ADD_FAILURE() << "no DISPLAY: run the tests through scripts/test.sh (it starts Xvfb)";
    return false;
  }
  int argc = 1;
  char arg0[] = "gui-test";
  char* argv[] = {arg0, nullptr};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  done = true;
  return true;
}

// Runs GLUT's event processing for a while (redisplays, input, timers).
inline void pump(int ms = 150) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    glutMainLoopEvent();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (std::chrono::steady_clock::now() < end);
}

// The least time any wait gives its event (GUI_WAIT_SECONDS, 60 s when unset): a wait ends as soon
// as its condition holds, so only a failing test pays for it, and a loaded machine fails none.
inline int wait_floor_ms() {
  const char* s = std::getenv("GUI_WAIT_SECONDS");
  int seconds = s && std::atoi(s) > 0 ? std::atoi(s) : 60;
  return seconds * 1000;
}

// Pumps until the condition holds or the time is up (at least wait_floor_ms); returns the condition.
inline bool pump_until(const std::function<bool()>& cond, int timeout_ms = 0) {
  int ms = timeout_ms > wait_floor_ms() ? timeout_ms : wait_floor_ms();
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!cond()) {
    if (std::chrono::steady_clock::now() > end) return false;
    glutMainLoopEvent();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Real X input: runs xdotool with the arguments, then pumps so the events are handled.
inline void xdo(const std::string& args, int pump_ms = 120) {
  glFlush();
  XSync(glXGetCurrentDisplay() ? glXGetCurrentDisplay() : nullptr, False);
  std::string cmd = "xdotool " + args;
  if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "failed: " << cmd;
  pump(pump_ms);
}

// A click the way a person makes it: press, hold a moment, release, with the loop running.
inline void click(int screen_x, int screen_y, int button = 1) {
  xdo("mousemove " + std::to_string(screen_x) + " " + std::to_string(screen_y), 60);
  xdo("mousedown " + std::to_string(button), 60);
  xdo("mouseup " + std::to_string(button), 150);
}

struct Geometry {
  int x = 0, y = 0, w = 0, h = 0;  // x, y: on the screen (absolute)
};

// Where a GLUT window is on screen and how big it is, as the X server has it now.
inline Geometry geometry(int glut_window) {
  int prev = glutGetWindow();
  glutSetWindow(glut_window);
  Display* d = glXGetCurrentDisplay();
  Window w = glXGetCurrentDrawable();
  Geometry g;
  XWindowAttributes a;
  XGetWindowAttributes(d, w, &a);
  Window child;
  XTranslateCoordinates(d, w, a.root, 0, 0, &g.x, &g.y, &child);
  g.w = a.width;
  g.h = a.height;
  if (prev) glutSetWindow(prev);
  return g;
}

// Position of a GLUT sub-window inside its parent, as the X server has it now.
inline Geometry place_in_parent(int glut_window) {
  int prev = glutGetWindow();
  glutSetWindow(glut_window);
  Display* d = glXGetCurrentDisplay();
  XWindowAttributes a;
  XGetWindowAttributes(d, glXGetCurrentDrawable(), &a);
  if (prev) glutSetWindow(prev);
  return Geometry{a.x, a.y, a.width, a.height};
}

inline bool mapped(int glut_window) {
  int prev = glutGetWindow();
  glutSetWindow(glut_window);
  XWindowAttributes a;
  XGetWindowAttributes(glXGetCurrentDisplay(), glXGetCurrentDrawable(), &a);
  if (prev) glutSetWindow(prev);
  return a.map_state == IsViewable;
}

struct Image {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;  // rows from the top
  const unsigned char* at(int x, int y) const { return &rgb[3 * (y * w + x)]; }
  bool operator==(const Image& o) const { return w == o.w && h == o.h && rgb == o.rgb; }
  // Pixels in the rectangle darker than level in every channel (text, lines).
  int dark_pixels(int x0, int y0, int rw, int rh, int level = 100) const {
    int n = 0;
    for (int y = y0; y < y0 + rh && y < h; ++y)
      for (int x = x0; x < x0 + rw && x < w; ++x) {
        const unsigned char* p = at(x, y);
        if (p[0] < level && p[1] < level && p[2] < level) ++n;
      }
    return n;
  }
  bool same_region(const Image& o, int x0, int y0, int rw, int rh) const {
    for (int y = y0; y < y0 + rh; ++y)
      for (int x = x0; x < x0 + rw; ++x)
        for (int c = 0; c < 3; ++c)
          if (at(x, y)[c] != o.at(x, y)[c]) return false;
    return true;
  }
};

// What the window shows on screen now (read back from the X server, not from GL).
inline Image capture(int glut_window) {
  int prev = glutGetWindow();
  glutSetWindow(glut_window);
  Display* d = glXGetCurrentDisplay();
  Window w = glXGetCurrentDrawable();
  XSync(d, False);
  XWindowAttributes a;
  XGetWindowAttributes(d, w, &a);
  Image img;
  img.w = a.width;
  img.h = a.height;
  img.rgb.resize(3 * img.w * img.h);
  XImage* xi = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (xi) {
    for (int y = 0; y < img.h; ++y)
      for (int x = 0; x < img.w; ++x) {
        unsigned long p = XGetPixel(xi, x, y);
        unsigned char* o = &img.rgb[3 * (y * img.w + x)];
        o[0] = (p >> 16) & 0xff;
        o[1] = (p >> 8) & 0xff;
        o[2] = p & 0xff;
      }
    XDestroyImage(xi);
  }
  if (prev) glutSetWindow(prev);
  return img;
}

}  // namespace gui
