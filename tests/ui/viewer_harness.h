// The viewer's own windows, in-process, under the test's X server: the main window with its three
// sub-windows and its control strip on the ring network. Windows, the event loop, X facts and
// input come from tests/support/windows.h.
//
//   network    tiny_network
//   windows    open_viewer
//   GL facts   projection_of, detail_point, detail_pixel, detail_x_scale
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

// The diagram point under detail window pixel (x, y) (y counted down from the top), and the
// pixel showing diagram point (wx, wy), from the detail window's own matrices.
void detail_point(int x, int y, float* wx, float* wy);
void detail_pixel(float wx, float wy, int* x, int* y);

// The x entry of the detail projection at zoom zf: 2 / the units its width shows, where zoom 1
// shows the whole 2444 x 1764 diagram in proportion in the part above the panel.
double detail_x_scale();

// The detail window as the screen shows it, after the events of the last steps are handled.
support::Picture detail_diagram();

// The detail window drawn afresh from the state (reshaped and redisplayed): what the screen must
// already show.
support::Picture detail_diagram_redrawn();

// Two pictures of the detail window show the same diagram: equal above its panel.
bool same_detail_diagram(const support::Picture& a, const support::Picture& b);
