// In-process GUI tests: GLUT started once, real windows on the test's X server, the event loop
// pumped by hand, real X input through xdotool, and what a window shows read back as a Picture.
//
//   start    init_glut, open_window
//   loop     pump (rounds), pump_for (time), pump_until (a condition), wait_floor_ms
//   input    xdo, click, click_window, key_over, drag, raise
//   X facts  geometry, place_in_parent, mapped, shown, title, x_window, stacking
//   pixels   capture (the screen), read_pixels and pixel_at (the current window's back buffer)
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/support/picture.h"

namespace support {

// Starts GLUT once per process (double-buffered RGB; closing a window returns from the main
// loop); a test without an X server fails with a clear message and gets false.
bool init_glut();

// A top-level window titled `title`, at (x, y), w x h pixels, with the display callback; returns
// its id once the X server shows it, with the window current.
int open_window(const std::string& title, int x, int y, int w, int h, void (*display)());

// Runs GLUT's event processing `rounds` times (posted redisplays, mapping, panel frames),
// syncing with the X server after each.
void pump(int rounds = 6);
// The same for `ms` milliseconds.
void pump_for(int ms);
// The least time any wait gives its event (GUI_WAIT_SECONDS, 60 s when unset): a wait ends as
// soon as its condition holds, so only a failing test pays for it and a loaded machine fails none.
int wait_floor_ms();
// Pumps until the condition holds or the time is up (at least wait_floor_ms); returns the condition.
bool pump_until(const std::function<bool()>& cond, int timeout_ms = 0);

// Real X input: runs xdotool with the arguments, then pumps for `pump_ms`.
void xdo(const std::string& args, int pump_ms = 120);
// A click at a screen point in one xdotool run: move, press, hold 50 ms, release. The program
// sees a click of that length however slowly a loaded machine starts processes.
void click(int screen_x, int screen_y, int button = 1);
// A click at window pixel (x, y) of a GLUT window (sub-windows included).
void click_window(int glut_window, int x, int y, int button = 1);
// Moves the pointer over a GLUT window (the keyboard follows it: no window manager) and presses
// the keys (xdotool key names, e.g. "Left", "i", "Escape").
void key_over(int glut_window, const std::string& keys);
// Drags the left button from screen point (x, y) by (dx, dy) pixels in small steps.
void drag(int x, int y, int dx, int dy);
// Puts a top-level window above the others (no window manager: the newest lies on top).
void raise(int glut_window);

struct Geometry {
  int x = 0, y = 0, w = 0, h = 0;
};
// Screen position of the window's top-left corner and its size, as the X server has them now
// (GLUT's own values lag until the loop runs).
Geometry geometry(int glut_window);
// Position of a sub-window inside its parent, and its size, as the X server has them now.
Geometry place_in_parent(int glut_window);
// Viewable: mapped, and so are all its ancestors.
bool mapped(int glut_window);
// Mapped itself (an unmapped ancestor may still hide it).
bool shown(int glut_window);
std::string title(int glut_window);
// The X window id of a GLUT window (it stays known after GLUT destroyed the window).
unsigned long x_window(int glut_window);
// The top-level X windows on the screen, bottom to top (no window manager: the newest on top).
std::vector<unsigned long> stacking();

// What the window shows on the screen now, read from the X server (GL_FRONT reads zeros here).
Picture capture(int glut_window, Rows rows = Rows::top_down);
// The current window's back buffer, the w x h block at GL window pixel (x, y), rows bottom-up.
Picture read_pixels(int x, int y, int w, int h);
// The colour of GL window pixel (x, y) of the current window's back buffer.
Rgb pixel_at(int x, int y);

}  // namespace support
