// Pasting one picture into another: panels and sub-windows laid over their window, clipped at its edges.
#include <gtest/gtest.h>

#include "picture/picture.h"

namespace {

// A w x h picture whose every pixel is (v, v, v).
Picture filled(int w, int h, unsigned char v) {
  Picture p;
  p.w = w;
  p.h = h;
  p.rgb.assign(static_cast<size_t>(w) * h * 3, v);
  return p;
}

// The 4 x 3 destination after pasting a 2 x 2 picture of 9s at (x, y), as rows of grey levels.
std::vector<std::string> paste_at(int x, int y) {
  Picture dst = filled(4, 3, 0);
  paste(dst, filled(2, 2, 9), x, y);
  std::vector<std::string> rows;
  for (int r = 0; r < dst.h; ++r) {
    std::string row;
    for (int c = 0; c < dst.w; ++c) row += static_cast<char>('0' + dst.rgb[(r * dst.w + c) * 3]);
    rows.push_back(row);
  }
  return rows;
}

TEST(Paste, PlacesAndClips) {
  struct Case {
    int x, y;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {0, 0, {"9900", "9900", "0000"}},
      {2, 1, {"0000", "0099", "0099"}},     // bottom-right corner
      {3, 2, {"0000", "0000", "0009"}},     // mostly outside right and below
      {-1, -1, {"9000", "0000", "0000"}},   // mostly outside left and above
      {4, 0, {"0000", "0000", "0000"}},     // wholly outside
      {0, -2, {"0000", "0000", "0000"}},
  };
  for (const Case& c : cases) EXPECT_EQ(paste_at(c.x, c.y), c.rows) << "at " << c.x << "," << c.y;
}

}  // namespace
