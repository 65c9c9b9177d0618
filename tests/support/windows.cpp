// In-process GUI tests: windows, the event loop, real X input, pixels.
#include "tests/support/windows.h"

#include <gtest/gtest.h>  // before Xlib, which defines None and Bool

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace support {

namespace {

// Puts back, when it goes, the window that was current when it was made.
struct Keep {
  // Zero here means that no window was current, and the destructor then leaves whichever window is
  // current by that time.
  int prev = glutGetWindow();
  ~Keep() {
    if (prev) glutSetWindow(prev);
  }
};

// Makes the GLUT window current and gives its X display and window.
Window x_window(int glut_window, Display** d) {
  // GLX's current display and drawable follow GLUT's current window, so the switch must come
  // first. It outlasts this call, which is why callers hold a Keep.
  glutSetWindow(glut_window);
  *d = glXGetCurrentDisplay();
  return glXGetCurrentDrawable();
}

// Waits until the X server has handled the requests sent so far. False leaves the queued events
// for GLUT's loop, and without a current context there is nothing to wait for.
void sync_x() {
  if (Display* d = glXGetCurrentDisplay()) XSync(d, False);
}

}  // namespace

bool init_glut() {
  static bool done = false;
  if (done) return true;
  // glutInit ends the whole process when it cannot open a display, so a missing one is caught here
  // as an ordinary test failure. As done stays false, the next call checks again.
  if (!std::getenv("DISPLAY")) {
    ADD_FAILURE() << "no DISPLAY: run GUI tests through ctest or scripts/with-xvfb.sh (an X server "
                     "of their own)";
    return false;
  }
  int argc = 1;
  char arg0[] = "gui-test";
  char* argv[] = {arg0, nullptr};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
  // By default freeglut exits the process when a window is closed, which would end the test run.
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  done = true;
  return true;
}

int open_window(const std::string& title, int x, int y, int w, int h, void (*display)()) {
  init_glut();
  glutInitWindowPosition(x, y);
  glutInitWindowSize(w, h);
  int id = glutCreateWindow(title.c_str());
  glutDisplayFunc(display);
  EXPECT_TRUE(pump_until([id] { return mapped(id); })) << "window \"" << title << "\" not shown";
  // The callbacks run while pumping may have left another window current.
  glutSetWindow(id);
  return id;
}

void pump(int rounds) {
  for (int k = 0; k < rounds; ++k) {
    glutMainLoopEvent();
    sync_x();
  }
}

void pump_for(int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // The body runs before the clock is read, so even 0 ms gives one round of events.
  do {
    glutMainLoopEvent();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (std::chrono::steady_clock::now() < end);
}

int wait_floor_ms() {
  const char* s = std::getenv("GUI_WAIT_SECONDS");
  // atoi gives 0 for text that is no number, so unset, "abc", "0" and "-5" all mean 60, while "90"
  // gives 90000 ms.
  int seconds = s && std::atoi(s) > 0 ? std::atoi(s) : 60;
  return seconds * 1000;
}

bool pump_until(const std::function<bool()>& cond, int timeout_ms) {
  // A caller's timeout can only lengthen the wait: with the 60 s floor, 5000 still waits up to
  // 60000 ms.
  int ms = timeout_ms > wait_floor_ms() ? timeout_ms : wait_floor_ms();
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // The condition is tested before the clock, so one that already holds returns without pumping,
  // and one met in the last round still counts.
  while (!cond()) {
    if (std::chrono::steady_clock::now() > end) return false;
    glutMainLoopEvent();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void xdo(const std::string& args, int pump_ms) {
  // xdotool talks to the server over its own connection, so our pending requests must be handled
  // before its input arrives.
  glFlush();
  sync_x();
  std::string cmd = "xdotool " + args;
  // system blocks until xdotool ends, so GLUT handles the resulting events only in the pump that
  // follows.
  if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "failed: " << cmd;
  pump_for(pump_ms);
}

void click(int screen_x, int screen_y, int button) {
  const std::string b = std::to_string(button);
  xdo("mousemove " + std::to_string(screen_x) + " " + std::to_string(screen_y) +
          " sleep 0.05 mousedown " + b + " sleep 0.05 mouseup " + b,
      250);
}

void click_window(int glut_window, int x, int y, int button) {
  Geometry at = geometry(glut_window);
  click(at.x + x, at.y + y, button);
}

void key_over(int glut_window, const std::string& keys) {
  Geometry at = geometry(glut_window);
  xdo("mousemove " + std::to_string(at.x + at.w / 2) + " " + std::to_string(at.y + 20), 80);
  xdo("key --delay 40 " + keys, 250);
}

void drag(int x, int y, int dx, int dy) {
  const int steps = 8;
  xdo("mousemove " + std::to_string(x) + " " + std::to_string(y), 60);
  xdo("mousedown 1", 80);
  // Multiplying before dividing keeps the steps even and the end exact: for dx = 20, step 3 moves
  // 20 * 3 / 8 = 7 pixels and step 8 the full 20.
  for (int i = 1; i <= steps; ++i)
    xdo("mousemove " + std::to_string(x + dx * i / steps) + " " + std::to_string(y + dy * i / steps),
        40);
  xdo("mouseup 1", 250);
}

void raise(int glut_window) {
  // The inner block restores the previous window before xdo pumps events.
  unsigned long id;
  {
    Keep keep;
    Display* d;
    id = x_window(glut_window, &d);
  }
  xdo("windowraise " + std::to_string(id), 150);
}

Geometry geometry(int glut_window) {
  Keep keep;
  Display* d;
  Window w = x_window(glut_window, &d);
  XWindowAttributes a;
  XGetWindowAttributes(d, w, &a);
  Geometry g;
  Window child;
  // The attributes' x and y are relative to the parent, so the window's origin is translated to
  // root coordinates instead.
  XTranslateCoordinates(d, w, a.root, 0, 0, &g.x, &g.y, &child);
  g.w = a.width;
  g.h = a.height;
  return g;
}

Geometry place_in_parent(int glut_window) {
  Keep keep;
  Display* d;
  Window w = x_window(glut_window, &d);
  XWindowAttributes a;
  XGetWindowAttributes(d, w, &a);
  return Geometry{a.x, a.y, a.width, a.height};
}

bool mapped(int glut_window) {
  Keep keep;
  Display* d;
  Window w = x_window(glut_window, &d);
  XWindowAttributes a;
  XGetWindowAttributes(d, w, &a);
  // A mapped window under an unmapped ancestor is IsUnviewable, which fails here but passes in
  // shown.
  return a.map_state == IsViewable;
}

bool shown(int glut_window) {
  Keep keep;
  Display* d;
  Window w = x_window(glut_window, &d);
  XWindowAttributes a;
  XGetWindowAttributes(d, w, &a);
  return a.map_state != IsUnmapped;
}

std::string title(int glut_window) {
  Keep keep;
  Display* d;
  Window w = x_window(glut_window, &d);
  char* name = nullptr;
  std::string t;
  // A window without a name gives an empty string. Xlib allocates the name, so it is copied and
  // then released with XFree.
  if (XFetchName(d, w, &name) && name) {
    t = name;
    XFree(name);
  }
  return t;
}

unsigned long x_window(int glut_window) {
  Keep keep;
  Display* d;
  return x_window(glut_window, &d);
}

std::vector<unsigned long> stacking() {
  std::vector<unsigned long> out;
  Display* d = glXGetCurrentDisplay();
  if (!d) return out;
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  // XQueryTree lists the children in stacking order, bottom first.
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
    out.assign(children, children + n);
    XFree(children);
  }
  return out;
}

Picture capture(int glut_window, Rows rows) {
  Keep keep;
  Display* d;
  Window w = x_window(glut_window, &d);
  // Finishes the GL drawing and then the X requests, so the image read below includes them.
  glFinish();
  XSync(d, False);
  XWindowAttributes a;
  XGetWindowAttributes(d, w, &a);
  Picture p;
  p.w = a.width;
  p.h = a.height;
  p.rows = rows;
  // Sized and zeroed before the read, so a failed one still returns a black picture of the
  // window's size.
  p.rgb.assign(static_cast<size_t>(p.w) * p.h * 3, 0);
  XImage* xi = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!xi) {
    ADD_FAILURE() << "could not read window " << glut_window << " from the X server";
    return p;
  }
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      // X counts rows from the top, so bottom-up output flips them: in a window 100 high, y = 0
      // reads row 99.
      unsigned long px = XGetPixel(xi, x, rows == Rows::top_down ? y : p.h - 1 - y);
      unsigned char* o = &p.rgb[(static_cast<size_t>(y) * p.w + x) * 3];
      // Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7: 0xff8000 gives 255,
      // 128, 0.
      o[0] = (px >> 16) & 0xff;
      o[1] = (px >> 8) & 0xff;
      o[2] = px & 0xff;
    }
  XDestroyImage(xi);
  return p;
}

Picture read_pixels(int x, int y, int w, int h) {
  glFinish();
  Picture p;
  p.w = w;
  p.h = h;
  p.rows = Rows::bottom_up;
  p.rgb.assign(static_cast<size_t>(w) * h * 3, 0);
  // The default alignment of 4 pads each row, so a 1-pixel row of 3 bytes would take 4 and rows
  // would no longer match the tightly packed buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, p.rgb.data());
  return p;
}

Rgb pixel_at(int x, int y) { return read_pixels(x, y, 1, 1).at(0, 0); }

}  // namespace support
