// Real GLUT windows for the diagram tests: a window per size, a 2-D view, pixel reads, and
// OpenGL feedback captures that list what a drawing call put on the screen.
//
//   windows    use_window, set_view, clear_white
//   pixels     pixel_at, count_pixels
//   feedback   capture (segments, polygons, points, bitmaps with their colours)
#pragma once

#include <functional>
#include <vector>

// Makes a window of w x h pixels current (created on first use, reused after) with a view of
// diagram x0..x0+w, y0..y0+h, so that one diagram unit is one pixel and the window pixel
// (i, j) covers diagram (x0 + i .. x0 + i + 1, y0 + j .. y0 + j + 1).
void use_window(int w, int h, float x0 = 0.0f, float y0 = 0.0f);

// Sets an orthographic view of the given diagram rectangle on the whole current window.
void set_view(float left, float right, float bottom, float top);

// Clears the back buffer to white and loads the identity modelview matrix.
void clear_white();

struct Rgb {
  int r, g, b;  // 0..255
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
const Rgb WHITE{255, 255, 255}, BLACK{0, 0, 0}, RED{255, 0, 0}, GREEN{0, 255, 0},
    BLUE{0, 0, 255};

// The colour of window pixel (i, j) of the back buffer, after glFinish.
Rgb pixel_at(int i, int j);

// How many pixels of the window rectangle [i0, i1) x [j0, j1) have colour c.
int count_pixels(int i0, int j0, int i1, int j1, Rgb c);

// The window rectangle as raw RGB bytes (for comparing two drawings of the same area).
std::vector<unsigned char> read_block(int i0, int j0, int w, int h);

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

// Segments whose both ends lie in the diagram rectangle.
std::vector<Segment> segments_in(const Captured& c, float x0, float y0, float x1, float y1);

// True when the colour of v is (r, g, b).
bool colour_is(const Vertex& v, const float rgb[3]);
