// The viewer's own windows, in-process, under the test's X server: the main window with its three
// sub-windows and its control strip on the ring network. Windows, the event loop, X facts and
// input come from tests/support/windows.h.
//
//   network    tiny_network
//   windows    open_viewer
//   GL facts   projection_of
//   detail     detail_diagram, detail_diagram_redrawn, same_detail_diagram
#pragma once

#include "tests/support/windows.h"

// The ring network (tests/ui/ring_network.h) with a day computed by the real profile and load
// flow; horario -1 as at start-up.
void tiny_network();

// Starts GLUT (once per process) and builds the main window, its three sub-windows and its
// control strip exactly as the program does; returns with horario 0 and events pumped.
void open_viewer();

// The window's projection matrix and viewport.
void projection_of(int window, double m[16], int viewport[4]);

// The detail window as the screen shows it, after the events of the last steps are handled.
support::Picture detail_diagram();

// The detail window drawn afresh from the state (reshaped and redisplayed): what the screen must
// already show.
support::Picture detail_diagram_redrawn();

// Two pictures of the detail window show the same diagram: equal above its panel.
bool same_detail_diagram(const support::Picture& a, const support::Picture& b);
