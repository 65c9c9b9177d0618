// What the drawing needs to know about the driver, asked once per OpenGL context (every GLUT
// window has its own) and decided here only.
#pragma once

struct Gl_Facts {
  float max_line_width;  // widest aliased line the driver draws
  float max_point_size;  // largest smooth point
};

// The current window's facts.
const Gl_Facts& gl_context_facts();

// A bus bar wider than the driver's widest line, or a dot larger than its largest point, is drawn
// as the polygon the line or point would have covered.
bool line_fits_driver(float width_px);
bool point_fits_driver(float size_px);
