// Mouse pixels to drawing units, shared by the charts and the diagram windows.
#include "diagram/pointer.h"

#include <GL/gl.h>
#include <GL/glu.h>

bool pointer_position(int x, int y, double* wx, double* wy) {
  GLint viewport[4];
  GLdouble modelview[16], projection[16];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  GLdouble X = 0, Y = 0, Z = 0;
  if (gluUnProject(x, viewport[3] - y - 1, 0.0, modelview, projection, viewport, &X, &Y, &Z) !=
      GL_TRUE)
    return false;
  *wx = X;
  *wy = Y;
  return true;
}
