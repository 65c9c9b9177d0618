// Real X input on control panels (the layer's own test windows and the viewer's panels): where a
// part of a control is on the screen, clicks on it, typing into a spinner, waiting for a panel.
#pragma once

#include <string>

#include "glui/glui.h"
#include "glui/internal.h"

namespace support {

// Waits (generously) until the panel is on the screen and has drawn a frame.
void wait_panel_shown(GLUI* g);

// Screen point at fractions (fx, fy) of a rectangle given in the panel's own pixels.
void panel_point(GLUI* g, const gluimpl::Rect& r, double fx, double fy, int* x, int* y);
using gluimpl::control_rect;  // a whole control

// A click on a part of a panel control (press, hold a moment, release, with the loop running).
void click_panel(GLUI* g, const gluimpl::Rect& r, double fx = 0.5, double fy = 0.5);

// Clicks the spinner's text field, selects its text, types `text` and presses Return.
void type_into(GLUI* g, GLUI_Spinner* s, const std::string& text);

}  // namespace support
