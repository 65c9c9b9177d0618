// The viewer's own windows, in-process, under the test run's X server: the main window with its
// three sub-windows and its control strip on a tiny network, event pumping, and window facts
// read back from the X server.
//
//   network    tiny_network
//   windows    open_viewer, pump
//   X facts    geometry_of, title_of, is_mapped
#pragma once

#include <string>

// The ring network (tests/ui/ring_network.h) with a day computed by the real profile and load
// flow; horario -1 as at start-up.
void tiny_network();

// Starts GLUT (once per process) and builds the main window, its three sub-windows and its
// control strip exactly as the program does; returns with horario 0 and events pumped.
void open_viewer();

// Runs GLUT's event processing `rounds` times (posted redisplays, mapping, panel frames).
void pump(int rounds = 6);

struct Geometry {
  int x, y, w, h;  // screen position of the top-left corner, size in pixels
};
Geometry geometry_of(int window);
std::string title_of(int window);
bool is_mapped(int window);  // shown on the screen (not hidden)

// The current window's projection matrix and viewport.
void projection_of(int window, double m[16], int viewport[4]);
