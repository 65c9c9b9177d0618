// Saving a window as the user sees it: each of its GL windows is read just before it is presented,
// once it has drawn a whole new picture, and the pieces are put together into one PNG file.
#pragma once

#include <string>
#include <vector>

// A GLUT window that makes up part of the picture, at (x, y) of the first part's pixels.
struct Capture_Part {
  int window = 0;
  int x = 0, y = 0;
};

// Asks for a picture made of parts (the first one gives the picture's size; later ones are laid
// over it in order) and posts a redisplay of each. When every part has been drawn, the picture is
// written into the current folder as gridday-STEM-<time>.png and its path printed on stdout; a
// failure is printed on stderr. Every request gives its own file.
void request_capture(const std::string& stem, const std::vector<Capture_Part>& parts);

// The current GLUT window alone.
void capture_current_window(const std::string& stem);

// Presents the current window's picture (glutSwapBuffers), reading it first when a capture waits for
// it, and tells the latency log (runtime/latency_log.h). Whole-picture display callbacks call this
// in place of glutSwapBuffers.
void present_window();
