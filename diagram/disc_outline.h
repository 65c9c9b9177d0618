// The vertices of a small filled convex polygon that decide its pixels in the current view.
#pragma once

#include <vector>

// Where drawing units land in the window: projection x modelview, then the viewport.
struct Window_Transform {
  double m[16];  // column-major, as OpenGL keeps it
  int viewport[4];
};

// The current matrices and viewport.
Window_Transform current_window_transform();

// A filled polygon covers the pixels whose centres lie inside it. Of the convex polygon v
// (n vertices, x y pairs; or a fan whose first vertex is a pie's centre and the rest its arc,
// drawn as a fan from that centre) this keeps the vertices that matter: a run of vertices is left out when
// no pixel centre lies within 1/64 pixel of the sliver its chord cuts off, so the same pixels
// are covered (the renderer rounds vertices to 1/256 pixel and finer). The first and last vertex
// always stay. All are kept when the polygon is larger than max_pixels across or the view is
// not a plain 2-D one.
std::vector<float> pixel_outline(const float* v, int n, const Window_Transform& t,
                                 double max_pixels);

// The cells of a w x h grid of window pixels (from x0, y0, row by row from the bottom) that hold
// lit, appended to out as rectangles of whole pixels, in triangles of drawing units of the view t:
// runs along a row, stretched over the rows above that repeat them. Each cell drawn is set to
// taken. False where the view cannot be turned back or a corner would not land on its pixel's
// corner in drawing units (what was appended is then of no use).
bool append_pixel_rectangles(std::vector<unsigned char>& cells, int x0, int y0, int w, int h,
                             unsigned char lit, unsigned char taken, const Window_Transform& t,
                             std::vector<float>* out);

// The pixels a small convex polygon covers, in pieces that light each of them once: rectangles of
// whole pixels (two triangles each) where a pixel centre lies clear inside, and the polygon's own
// fan triangles (0, k, k + 1) that decide the pixels too near its outline to say; as triangles in
// drawing units (x y pairs), far cheaper to draw than the polygon. Empty where pixel_outline would
// keep every vertex, or where a rectangle's corners would not land on whole pixels.
std::vector<float> pixel_rectangles(const float* v, int n, const Window_Transform& t,
                                    double max_pixels);
