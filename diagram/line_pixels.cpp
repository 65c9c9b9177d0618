// Lit pixels of line strips, drawn again into a framebuffer of their own and read back.
#define GL_GLEXT_PROTOTYPES
#include "diagram/line_pixels.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "diagram/scratch_framebuffer.h"

namespace {

// glGetStringi needs OpenGL 3 or later, so the caller checks the major version before calling
// this.
bool has_extension(const char* name) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint k = 0; k < count; ++k) {
    const GLubyte* e = glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(k));
    if (e && std::strcmp(reinterpret_cast<const char*>(e), name) == 0) return true;
  }
  return false;
}

// Clip control (OpenGL 4.5, or its extension) is what turns the framebuffer upside down; without
// it the lines would be read back mirrored. One driver serves every window of the process.
bool can_turn_upside_down() {
  // Worked out on the first call and kept, so a context must be current by then.
  static const bool can = [] {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);  // stays 0 before OpenGL 3
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major > 4 || (major == 4 && minor >= 5)) return true;
    return major >= 3 && has_extension("GL_ARB_clip_control");
  }();
  return can;
}

}  // namespace

bool read_line_pixels(std::vector<Line_Drawing>& drawings) {
  if (drawings.empty()) return true;
  if (!can_turn_upside_down()) return false;
  int fw = 0, fh = 0;
  // The framebuffer reaches from the window's corner to the farthest viewport edge, and is at
  // least a window high because rows are mirrored about window_height.
  for (const Line_Drawing& d : drawings) {
    fw = std::max(fw, d.viewport[0] + d.viewport[2]);
    fh = std::max(fh, std::max(d.window_height, d.viewport[1] + d.viewport[3]));
  }
  if (fw <= 0 || fh <= 0 || fw > 16384 || fh > 16384) return false;
  GLint matrix_mode = GL_MODELVIEW;
  GLint clip_origin = GL_LOWER_LEFT, clip_depth = GL_NEGATIVE_ONE_TO_ONE;
  // These two queries are valid only because can_turn_upside_down has already found clip control
  // present.
  glGetIntegerv(GL_CLIP_ORIGIN, &clip_origin);
  glGetIntegerv(GL_CLIP_DEPTH_MODE, &clip_depth);
  glGetIntegerv(GL_MATRIX_MODE, &matrix_mode);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  Scratch_Framebuffer scratch;
  const bool ok = open_scratch_framebuffer(fw, fh, &scratch);
  if (ok) {
    // Whatever could discard, blend or recolour a fragment is switched off, so a lit pixel reads
    // back with full red and an unlit one with the clear value 0.
    for (GLenum cap : {GL_BLEND, GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_ALPHA_TEST,
                       GL_COLOR_LOGIC_OP, GL_TEXTURE_1D, GL_TEXTURE_2D, GL_LIGHTING, GL_FOG,
                       GL_LINE_SMOOTH, GL_LINE_STIPPLE})
      glDisable(cap);
    for (GLenum array : {GL_COLOR_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_INDEX_ARRAY,
                         GL_EDGE_FLAG_ARRAY, GL_FOG_COORD_ARRAY, GL_SECONDARY_COLOR_ARRAY})
      glDisableClientState(array);
    glEnableClientState(GL_VERTEX_ARRAY);
    // Only the origin changes; the depth mode is passed on as it was found.
    glClipControl(GL_UPPER_LEFT, static_cast<GLenum>(clip_depth));
    glLineWidth(1.0f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glColor4f(1, 1, 1, 1);
    glClearColor(0, 0, 0, 0);
    // Rows must arrive packed at fw bytes each, as the copying below assumes. With the default
    // alignment of 4, a width of 1001 would be padded to 1004.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    std::vector<char> done(drawings.size(), 0);
    std::vector<unsigned char> taken, rows;
    std::size_t left = drawings.size();
    // Pies piled on one another take a pass each: past a few, the rest stay unread.
    for (int passes = 0; left > 0 && passes < 16; ++passes) {
      // One pass: drawings whose boxes share no pixel, each read only in its own box.
      taken.assign(static_cast<std::size_t>(fw) * fh, 0);
      std::vector<std::size_t> pass;
      // The first drawing still waiting always finds taken empty, so each pass finishes at least
      // one. Boxes must lie inside the fw x fh area, since taken is indexed without a range check.
      for (std::size_t k = 0; k < drawings.size(); ++k) {
        if (done[k]) continue;
        const Lit_Pixels& b = drawings[k].box;
        bool free = true;
        for (int y = b.y0; y < b.y0 + b.h && free; ++y)
          for (int x = b.x0; x < b.x0 + b.w && free; ++x) free = !taken[static_cast<std::size_t>(y) * fw + x];
        if (!free) continue;
        for (int y = b.y0; y < b.y0 + b.h; ++y)
          for (int x = b.x0; x < b.x0 + b.w; ++x) taken[static_cast<std::size_t>(y) * fw + x] = 1;
        pass.push_back(k);
      }
      glClear(GL_COLOR_BUFFER_BIT);
      for (std::size_t k : pass) {
        const Line_Drawing& d = drawings[k];
        // Mirrors the viewport's place in the window: with a window 600 high, a viewport at y 50
        // and 400 high goes to 600 - 50 - 400 = 150.
        glViewport(d.viewport[0], d.window_height - d.viewport[1] - d.viewport[3], d.viewport[2],
                   d.viewport[3]);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(d.projection);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(d.modelview);
        for (const std::vector<float>& s : d.strips) {
          glVertexPointer(2, GL_FLOAT, 0, s.data());
          glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(s.size() / 2));
        }
      }
      // One read of the rows the pass covers, each box taken from it the right way up: window
      // row y is row window_height - 1 - y here.
      int low = fh, high = 0;
      for (std::size_t k : pass) {
        const Line_Drawing& d = drawings[k];
        // For a window 600 high and a box at y0 100, 20 high, low is 480 and high is 500, one past
        // the last row. Window row 100 is then found at 599 - 100 - 480 = 19 in rows.
        low = std::min(low, d.window_height - d.box.y0 - d.box.h);
        high = std::max(high, d.window_height - d.box.y0);
      }
      low = std::max(low, 0);
      high = std::min(high, fh);
      if (high > low) {
        rows.resize(static_cast<std::size_t>(fw) * (high - low));
        glReadPixels(0, low, fw, high - low, GL_RED, GL_UNSIGNED_BYTE, rows.data());
      }
      for (std::size_t k : pass) {
        Lit_Pixels& b = drawings[k].box;
        // Starts all dark, so box rows that fall outside the rows read stay 0.
        b.lit.assign(static_cast<std::size_t>(b.w) * b.h, 0);
        for (int r = 0; r < b.h; ++r) {
          const int y = drawings[k].window_height - 1 - (b.y0 + r) - low;
          // When nothing was read, high - low is not positive and this skips every row, so bytes
          // left in rows by an earlier pass are never copied.
          if (y < 0 || y >= high - low) continue;
          std::copy_n(rows.begin() + static_cast<std::size_t>(y) * fw + b.x0, b.w,
                      b.lit.begin() + static_cast<std::size_t>(r) * b.w);
        }
        done[k] = 1;
        --left;
      }
    }
  }
  // Reached even when the framebuffer did not open, because the pushes above were already made and
  // each needs its pop. glPopMatrix works on the current matrix mode, so the mode is set before
  // each one.
  glClipControl(static_cast<GLenum>(clip_origin), static_cast<GLenum>(clip_depth));
  close_scratch_framebuffer(scratch);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(matrix_mode);
  glPopClientAttrib();
  glPopAttrib();
  // Tells only whether the framebuffer opened: drawings still waiting after sixteen passes do not
  // make it false.
  return ok;
}
