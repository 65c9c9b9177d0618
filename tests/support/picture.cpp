// Pixels read from a window.
#include "tests/support/picture.h"

#include <algorithm>
#include <cstdlib>

namespace support {

Rgb Picture::at(int x, int y) const {
  // No pixel read from a window has a channel of -1, so this colour never equals a real one.
  if (x < 0 || y < 0 || x >= w || y >= h) return Rgb{-1, -1, -1};  // off the picture: no colour
  // Pixels lie row after row, three bytes each: in a picture 3 wide, (2, 1) starts at byte (1 * 3
  // + 2) * 3 = 15.
  const unsigned char* c = &rgb[(static_cast<size_t>(y) * w + x) * 3];
  return {c[0], c[1], c[2]};
}

int Picture::count(Rgb c, int x0, int y0, int x1, int y1, int tolerance) const {
  int n = 0;
  // Both ends are inclusive, and a rectangle wholly outside the picture or with its ends reversed
  // counts 0.
  for (int y = std::max(y0, 0); y <= y1 && y < h; ++y)
    for (int x = std::max(x0, 0); x <= x1 && x < w; ++x) {
      Rgb p = at(x, y);
      if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
          std::abs(p.b - c.b) <= tolerance)
        ++n;
    }
  return n;
}

int Picture::column_count(Rgb c, int x, int slack) const {
  return count(c, x - slack, 0, x + slack, h - 1);
}

int Picture::dark_pixels(int x0, int y0, int rw, int rh, int level) const {
  int n = 0;
  // The far edges are exclusive here, unlike in count, since the rectangle comes as a size.
  for (int y = std::max(y0, 0); y < y0 + rh && y < h; ++y)
    for (int x = std::max(x0, 0); x < x0 + rw && x < w; ++x) {
      Rgb p = at(x, y);
      if (p.r < level && p.g < level && p.b < level) ++n;
    }
  return n;
}

bool Picture::same_region(const Picture& o, int x0, int y0, int rw, int rh) const {
  // A rectangle reaching past either picture is no agreement.
  if (x0 < 0 || y0 < 0 || x0 + rw > std::min(w, o.w) || y0 + rh > std::min(h, o.h)) return false;
  // Past the check above, at() cannot return its off-picture colour, which would otherwise compare
  // equal on both sides.
  for (int y = y0; y < y0 + rh; ++y)
    for (int x = x0; x < x0 + rw; ++x)
      if (at(x, y) != o.at(x, y)) return false;
  return true;
}

}  // namespace support
