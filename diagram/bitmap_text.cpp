// Bitmap text drawn as the rectangles of its lit pixels, read once per font from the renderer.
#define GL_GLEXT_PROTOTYPES
#include "diagram/bitmap_text.h"

#include <GL/freeglut.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "diagram/disc_outline.h"
#include "diagram/scratch_framebuffer.h"

namespace {

struct Rect {
  int x0, y0, x1, y1;  // lit pixels [x0, x1) x [y0, y1), from the glyph's lower left corner
};

struct Glyph {
  int advance = 0;
  std::vector<Rect> rects;
};

struct Font_Glyphs {
  bool ok = false;
  Glyph glyph[256];
};

// Each glyph is drawn in a cell of its own with this much room on every side of its origin.
constexpr int kCell = 32, kGrid = 16, kSide = kCell * kGrid, kOrigin = 8;

// Lit pixels of one cell as rectangles: runs along a row, stretched upwards while the rows
// above repeat them (a digit's stems become one rectangle each).
std::vector<Rect> rectangles(std::vector<unsigned char> lit /* kCell x kCell, row 0 at the bottom */) {
  std::vector<Rect> out;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      if (!lit[y * kCell + x]) continue;
      int x1 = x;
      while (x1 < kCell && lit[y * kCell + x1]) ++x1;
      int y1 = y + 1;
      for (; y1 < kCell; ++y1) {
        bool whole = true;
        for (int k = x; k < x1 && whole; ++k) whole = lit[y1 * kCell + k] != 0;
        if (!whole) break;
      }
      for (int r = y; r < y1; ++r)
        for (int k = x; k < x1; ++k) lit[r * kCell + k] = 0;
      out.push_back({x - kOrigin, y - kOrigin, x1 - kOrigin, y1 - kOrigin});
    }
  return out;
}

// Draws every glyph of the font with glutBitmapCharacter into a framebuffer of its own and reads
// the lit pixels back: the glyphs are exactly what the renderer makes of the bitmaps. All state
// touched is put back.
void read_glyphs(void* font, Font_Glyphs& f) {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  Scratch_Framebuffer scratch;
  std::vector<unsigned char> px;
  if (open_scratch_framebuffer(kSide, kSide, &scratch)) {
    glViewport(0, 0, kSide, kSide);
    for (GLenum cap : {GL_BLEND, GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_ALPHA_TEST,
                       GL_COLOR_LOGIC_OP, GL_TEXTURE_2D, GL_LIGHTING, GL_FOG})
      glDisable(cap);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    for (int c = 1; c < 256; ++c) {
      glWindowPos2i((c % kGrid) * kCell + kOrigin, (c / kGrid) * kCell + kOrigin);
      glutBitmapCharacter(font, c);
    }
    px.resize(static_cast<size_t>(kSide) * kSide);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, kSide, kSide, GL_RED, GL_UNSIGNED_BYTE, px.data());
  }
  close_scratch_framebuffer(scratch);
  glPopClientAttrib();
  glPopAttrib();
  if (px.empty()) return;

  for (int c = 1; c < 256; ++c) {
    const int cx = (c % kGrid) * kCell, cy = (c / kGrid) * kCell;
    std::vector<unsigned char> lit(kCell * kCell);
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        const bool on = px[static_cast<size_t>(cy + y) * kSide + cx + x] != 0;
        // A glyph reaching the edge of its cell may have run into its neighbour's.
        if (on && (x == 0 || y == 0 || x == kCell - 1 || y == kCell - 1)) return;
        lit[y * kCell + x] = on;
      }
    f.glyph[c].rects = rectangles(std::move(lit));
    f.glyph[c].advance = glutBitmapWidth(font, c);
  }
  f.ok = true;
}

const Font_Glyphs* glyphs_of(void* font) {
  static std::map<void*, std::unique_ptr<Font_Glyphs>> fonts;
  std::unique_ptr<Font_Glyphs>& f = fonts[font];
  if (!f) {
    f.reset(new Font_Glyphs);
    read_glyphs(font, *f);
  }
  return f->ok ? f.get() : nullptr;
}

// Fragment state under which a rectangle of the raster colour lights the same pixels with the
// same colour as a bitmap does.
bool plain_state() {
  GLint mode = GL_RENDER;
  glGetIntegerv(GL_RENDER_MODE, &mode);
  if (mode != GL_RENDER) return false;
  for (GLenum cap : {GL_DEPTH_TEST, GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D, GL_LIGHTING,
                     GL_FOG, GL_CULL_FACE, GL_POLYGON_STIPPLE, GL_POLYGON_SMOOTH,
                     GL_POLYGON_OFFSET_FILL, GL_COLOR_SUM})
    if (glIsEnabled(cap)) return false;
  GLint polygon_mode[2];
  glGetIntegerv(GL_POLYGON_MODE, polygon_mode);
  return polygon_mode[0] == GL_FILL && polygon_mode[1] == GL_FILL;
}

}  // namespace

bool draw_text_as_rectangles(const char* text, void* font) {
  if (!text || !*text) return true;
  if (!plain_state()) return false;
  const Font_Glyphs* f = glyphs_of(font);
  if (!f) return false;
  GLint valid = 0;
  glGetIntegerv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
  if (!valid) return true;  // the bitmaps would draw nothing and not move the raster position
  GLfloat raster[4];
  glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);

  // Window pixels back to drawing units: the view must be a plain 2-D one.
  const Window_Transform t = current_window_transform();
  const double* m = t.m;
  if (m[3] != 0 || m[7] != 0 || m[11] != 0 || m[15] != 1) return false;
  const double sx = 0.5 * t.viewport[2], sy = 0.5 * t.viewport[3];
  const double a = m[0] * sx, b = m[4] * sx, c = m[1] * sy, d = m[5] * sy;  // window per unit
  const double ex = t.viewport[0] + (m[12] + 1.0) * sx, ey = t.viewport[1] + (m[13] + 1.0) * sy;
  const double det = a * d - b * c;
  if (!(std::fabs(det) > 0) || !std::isfinite(det)) return false;

  // Every corner is worked out before anything is drawn: a text that cannot be drawn exactly is
  // left wholly to the bitmaps.
  static std::vector<float> v;
  v.clear();
  float rx = raster[0];
  const float ry = raster[1];
  for (const char* p = text; *p; ++p) {
    const Glyph& g = f->glyph[static_cast<unsigned char>(*p)];
    // The renderer places a bitmap at the raster position plus a small epsilon, rounded down.
    const double ox = std::floor(rx + 0.0001f), oy = std::floor(ry + 0.0001f);
    for (const Rect& r : g.rects) {
      const double wx0 = ox + r.x0, wy0 = oy + r.y0, wx1 = ox + r.x1, wy1 = oy + r.y1;
      if (wx0 < t.viewport[0] || wy0 < t.viewport[1] || wx1 > t.viewport[0] + t.viewport[2] ||
          wy1 > t.viewport[1] + t.viewport[3])
        return false;  // a bitmap is not clipped by the viewport, a rectangle is
      const double corners[6][2] = {{wx0, wy0}, {wx1, wy0}, {wx1, wy1},
                                    {wx0, wy0}, {wx1, wy1}, {wx0, wy1}};
      for (const auto& w : corners) {
        const double px = w[0] - ex, py = w[1] - ey;
        const float ux = static_cast<float>((d * px - b * py) / det);
        const float uy = static_cast<float>((a * py - c * px) / det);
        // The corner must land within a small part of a pixel of where it is meant to be: the
        // pixel centres, half a pixel away, then fall on the same side of every edge.
        const double bx = a * ux + b * uy + ex, by = c * ux + d * uy + ey;
        const double z = m[2] * ux + m[6] * uy + m[14];
        if (!(std::fabs(bx - w[0]) < 0.05 && std::fabs(by - w[1]) < 0.05 && std::fabs(z) < 1.0))
          return false;
        v.push_back(ux);
        v.push_back(uy);
      }
    }
    rx += static_cast<float>(g.advance);
  }
  if (!v.empty()) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, v.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size() / 2));
    glDisableClientState(GL_VERTEX_ARRAY);
  }
  // The raster position moves on as after the bitmaps, one glyph at a time.
  for (const char* p = text; *p; ++p)
    glBitmap(0, 0, 0, 0, static_cast<float>(f->glyph[static_cast<unsigned char>(*p)].advance), 0,
             nullptr);
  return true;
}
