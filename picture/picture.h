// Pictures in memory: RGB pixels, top row first, read from a window's back buffer and pasted together.
#pragma once

#include <vector>

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;  // w * h * 3 bytes, the top row first
};

// The whole current GLUT window as drawn into its back buffer (call before the buffers are swapped).
Picture read_back_buffer();

// Copies src into dst with src's top-left corner at (x, y) of dst; what falls outside dst is dropped.
void paste(Picture& dst, const Picture& src, int x, int y);
