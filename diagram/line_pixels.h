// The pixels that line strips light, read back from the renderer.
#pragma once

#include <vector>

#include "diagram/sector_pixels.h"

// Line strips as they were drawn on the screen: in drawing units, with these matrices and this
// viewport; box: the window pixels they may light (x0 y0 w h), where lit is filled in.
struct Line_Drawing {
  std::vector<std::vector<float>> strips;
  float projection[16], modelview[16];
  int viewport[4];
  int window_height;  // of the window drawn in, in pixels
  Lit_Pixels box;
};

// Draws each drawing's strips as lines of one pixel into a framebuffer of its own, with the
// drawing's own matrices and viewport, and reads back the pixels they light in its box; drawings
// whose boxes overlap go in separate passes (a few; a box left unread keeps no lit pixels). A window keeps its rows from the top, a framebuffer
// of our own from the bottom: this one is drawn upside down (clip origin at the upper left, the
// viewport mirrored), so that every vertex lands on the very window coordinates the window gave
// it and the lines light the same pixels, then read back the right way up. All state touched is
// put back. False, having read nothing, where no framebuffer could be made or the driver cannot
// turn one upside down (before OpenGL 4.5 without its clip-control extension).
bool read_line_pixels(std::vector<Line_Drawing>& drawings);
