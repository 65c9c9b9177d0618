// A pie's filled sector drawn as rectangles of whole pixels: the pixels its triangle fan covers.
#pragma once

#include <vector>

#include "diagram/disc_outline.h"

// fan: a pie's sector as a triangle fan, x y pairs, the centre first and then the arc (a whole
// disc when the arc ends where it starts). Returns triangles (x y pairs, drawing units) that
// light exactly the pixels the fan lights in the view t: the pixels whose centres lie clearly
// inside as rectangles of whole pixels, and for a pixel centre too near the sector's edge to
// say, the fan's own triangles around it. Empty when the sector is more than max_pixels across
// or the view is not a plain 2-D one: the fan is drawn then.
// also: pixels that other drawing in the same colour lights anyway (the pie's outline); they
// join the rectangles.
struct Lit_Pixels {
  int x0 = 0, y0 = 0, w = 0, h = 0;  // window pixels
  std::vector<unsigned char> lit;     // w x h, row by row from the bottom; non-zero: lit
};
std::vector<float> sector_triangles(const std::vector<float>& fan, const Window_Transform& t,
                                    double max_pixels, const Lit_Pixels* also = nullptr);
