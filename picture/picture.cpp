// Pictures in memory: reading a window's back buffer, pasting one picture into another.
#include "picture/picture.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cstring>

Picture read_back_buffer() {
  Picture p;
  p.w = std::max(0, glutGet(GLUT_WINDOW_WIDTH));
  p.h = std::max(0, glutGet(GLUT_WINDOW_HEIGHT));
  p.rgb.assign(static_cast<size_t>(p.w) * p.h * 3, 0);
  if (p.w == 0 || p.h == 0) return p;

  std::vector<unsigned char> bottom_up(p.rgb.size());
  GLint pack = 4;
  glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, p.w, p.h, GL_RGB, GL_UNSIGNED_BYTE, bottom_up.data());
  glPixelStorei(GL_PACK_ALIGNMENT, pack);

  // OpenGL counts rows from the bottom; pictures and files from the top.
  const size_t row = static_cast<size_t>(p.w) * 3;
  for (int y = 0; y < p.h; ++y)
    std::memcpy(&p.rgb[y * row], &bottom_up[(p.h - 1 - y) * row], row);
  return p;
}

void paste(Picture& dst, const Picture& src, int x, int y) {
  const int x0 = std::max(0, x), x1 = std::min(dst.w, x + src.w);
  if (x0 >= x1) return;
  for (int sy = 0; sy < src.h; ++sy) {
    const int dy = y + sy;
    if (dy < 0 || dy >= dst.h) continue;
    std::memcpy(&dst.rgb[(static_cast<size_t>(dy) * dst.w + x0) * 3],
                &src.rgb[(static_cast<size_t>(sy) * src.w + (x0 - x)) * 3],
                static_cast<size_t>(x1 - x0) * 3);
  }
}
