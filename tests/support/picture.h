// Pixels read from a window: one colour type and one picture type for every GUI test.
#pragma once

#include <ostream>
#include <vector>

namespace support {

struct Rgb {
  int r = 0, g = 0, b = 0;  // 0..255
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Rgb& o) const { return !(*this == o); }
};
inline std::ostream& operator<<(std::ostream& o, const Rgb& c) {
  return o << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}
constexpr Rgb WHITE{255, 255, 255}, BLACK{0, 0, 0}, RED{255, 0, 0}, GREEN{0, 255, 0},
    BLUE{0, 0, 255}, GREY{204, 204, 204};

// Which way the rows of a picture run: from the top as on the screen (X, xdotool), or from the
// bottom as in OpenGL window coordinates.
enum class Rows { top_down, bottom_up };

// w x h pixels, three bytes each, rows in the order the read that made it asked for.
struct Picture {
  int w = 0, h = 0;
  Rows rows = Rows::top_down;
  std::vector<unsigned char> rgb;

  Rgb at(int x, int y) const;
  bool operator==(const Picture& o) const { return w == o.w && h == o.h && rgb == o.rgb; }
  bool operator!=(const Picture& o) const { return !(*this == o); }

  // Pixels within `tolerance` of c in every channel, in columns x0..x1 and rows y0..y1 (inclusive,
  // clipped to the picture).
  int count(Rgb c, int x0, int y0, int x1, int y1, int tolerance = 1) const;
  int count(Rgb c, int tolerance = 1) const { return count(c, 0, 0, w - 1, h - 1, tolerance); }
  // Pixels of colour c in column x (and `slack` columns either side).
  int column_count(Rgb c, int x, int slack = 1) const;
  // Pixels of the w x h rectangle at (x0, y0) darker than `level` in every channel (text, lines).
  int dark_pixels(int x0, int y0, int rw, int rh, int level = 100) const;
  // Whether both pictures agree on the rw x rh rectangle at (x0, y0); false when it reaches past
  // either picture.
  bool same_region(const Picture& o, int x0, int y0, int rw, int rh) const;
};

}  // namespace support
