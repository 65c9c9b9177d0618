// Real X input (xdotool) on the viewer's own windows and panels, for the interaction tests: clicks
// on a part of a panel control, typing into a spinner, keys over a window, dragging.
#pragma once

#include <string>

#include "glui/glui.h"
#include "glui/internal.h"

// Waits (generously) until the panel is on the screen and has drawn a frame.
void wait_panel_shown(GLUI* g);

// Screen point at fractions (fx, fy) of a rectangle given in the panel's own pixels.
void panel_point(GLUI* g, const gluimpl::Rect& r, double fx, double fy, int* x, int* y);
using gluimpl::control_rect;  // a whole control

// A click on a part of a panel control (press, hold a moment, release, with the loop running).
void click_panel(GLUI* g, const gluimpl::Rect& r, double fx = 0.5, double fy = 0.5);

// Clicks the spinner's text field, selects its text, types `text` and presses Return.
void type_into(GLUI* g, GLUI_Spinner* s, const std::string& text);

// Puts a top-level window above the others (no window manager here: the newest is on top).
void raise_window(int window);

// A click at window pixel (x, y) of a GLUT window (sub-windows included).
void click_window(int window, int x, int y, int button = 1);

// Moves the pointer over a GLUT window (the keyboard follows it) and presses the keys
// (xdotool key names, e.g. "Left", "i", "Escape").
void key_over(int window, const std::string& keys);

// Drags the left button from (x, y) by (dx, dy) screen pixels in small steps.
void drag(int x, int y, int dx, int dy);

// Pumps the GLUT loop until cond holds; false after the (generous) time is up.
bool wait_for(bool (*cond)(), int timeout_ms = 10000);
