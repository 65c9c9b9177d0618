/*
 * Asks OpenGL for its line and point size limits on the first call in a GLUT window, keeps them in
 * a map by window number, and checks requested sizes against them.
 */
#include "diagram/gl_context.h"

#include <GL/freeglut.h>

#include <map>

const Gl_Facts& gl_context_facts() {
  static std::map<int, Gl_Facts> facts;  // GLUT window -> its context's facts
  static int last_window = -1;
  static const Gl_Facts* last = nullptr;
  const int window = glutGetWindow();
  // last stays valid as the map grows, because std::map never moves its elements.
  if (last && window == last_window) return *last;
  auto it = facts.find(window);
  if (it == facts.end()) {
    GLfloat lines[2] = {1, 1}, points[2] = {1, 1};
    glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, lines);
    glGetFloatv(GL_SMOOTH_POINT_SIZE_RANGE, points);
    it = facts.emplace(window, Gl_Facts{lines[1], points[1]}).first;
  }
  last_window = window;
  last = &it->second;
  return *last;
}

bool line_fits_driver(float width_px) { return width_px <= gl_context_facts().max_line_width; }
bool point_fits_driver(float size_px) { return size_px <= gl_context_facts().max_point_size; }
