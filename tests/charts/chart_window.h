// Real GLUT windows for the chart tests: create, wait until shown, read back pixels.
#pragma once

#include <GL/freeglut.h>

#include <array>
#include <vector>

using Rgb = std::array<int, 3>;

// Starts GLUT once per test program (DISPLAY comes from the test runner's Xvfb).
void start_glut();

// A top-level double-buffered window of exactly w x h pixels, shown and current.
int open_window(int w, int h, int x, int y, void (*display)());

// Runs GLUT's event processing a few times, so posted redisplays and window mapping happen.
void pump_events();

// What the screen shows of the current window, row 0 at the bottom.
struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  Rgb at(int x, int y) const;
  // Pixels of this colour (each channel within 1) inside columns [x0, x1] and rows [y0, y1] (inclusive, clipped).
  int count(Rgb colour, int x0, int y0, int x1, int y1) const;
  int count(Rgb colour) const { return count(colour, 0, 0, w - 1, h - 1); }
  // Rows of column x (+-slack columns) holding this colour.
  int column_count(Rgb colour, int x, int slack = 1) const;
};
Picture read_front(int w, int h);

// Pixel column / row of a chart point, for a projection 0..side over w x h pixels.
int to_px(double chart, double side, int pixels);

constexpr Rgb WHITE{255, 255, 255}, BLACK{0, 0, 0}, RED{255, 0, 0}, BLUE{0, 0, 255},
    GREY{204, 204, 204};
// title_color (0, 0.5, 0.7) in 8 bits.
constexpr Rgb TITLE{0, 128, 179};
