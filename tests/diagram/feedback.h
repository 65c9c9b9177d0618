// The diagram tests' drawing surface: a window per size with a 2-D view of the diagram (pixels
// are read with tests/support/windows.h), and OpenGL feedback captures that list what a drawing
// call put on the screen.
//
//   windows    use_window, set_view, clear_white
//   feedback   capture (segments, polygons, points, bitmaps with their colours)
#pragma once

#include <functional>
#include <vector>

#include "tests/support/picture.h"
#include "tests/support/windows.h"

// Makes a window of w x h pixels current (created on first use, reused after) with a view of
// diagram x0..x0+w, y0..y0+h, so that one diagram unit is one pixel and the window pixel
// (i, j) covers diagram (x0 + i .. x0 + i + 1, y0 + j .. y0 + j + 1).
void use_window(int w, int h, float x0 = 0.0f, float y0 = 0.0f);

// Sets an orthographic view of the given diagram rectangle on the whole current window.
void set_view(float left, float right, float bottom, float top);

// Clears the back buffer to white and loads the identity modelview matrix.
void clear_white();

// What a drawing call produced, in diagram units (feedback window coordinates mapped back
// through the current window's view) with the colour of each primitive.
struct Vertex {
  float x, y;
  float r, g, b;
};
struct Segment {
  Vertex a, b;
};
struct Captured {
  std::vector<Segment> segments;
  std::vector<std::vector<Vertex>> polygons;  // a driver may split a polygon into triangles
  std::vector<Vertex> points;
  std::vector<Vertex> bitmaps;  // raster position of each bitmap (one per glyph)
};
Captured capture(const std::function<void()>& draw);

// True when the two points are within tol of each other.
bool near(float x1, float y1, float x2, float y2, float tol = 1e-3f);

// True when some captured segment joins (x1, y1) and (x2, y2), in either direction.
bool has_segment(const Captured& c, float x1, float y1, float x2, float y2, float tol = 1e-3f);
// The first vertex (its colour is the line's) of a captured segment joining (x1, y1) and (x2, y2), in
// either direction; null when there is none.
const Vertex* segment_joining(const Captured& c, float x1, float y1, float x2, float y2, float tol = 1e-3f);

// Segments whose both ends lie in the diagram rectangle.
std::vector<Segment> segments_in(const Captured& c, float x0, float y0, float x1, float y1);

// True when the colour of v is (r, g, b).
bool colour_is(const Vertex& v, const float rgb[3]);
