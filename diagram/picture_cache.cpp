// Kept pictures of the diagrams, one per window, and the scene key that says when one is stale.
#define GL_GLEXT_PROTOTYPES
#include "diagram/picture_cache.h"

#include <GL/freeglut.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "diagram/primitives.h"
#include "model/state.h"
#include "security/n1_background.h"

namespace {

bool caching = true;
std::uint64_t generation = 0;

struct Dependency {
  const void* data;
  std::size_t bytes;
};
std::vector<Dependency>& dependencies() {
  static std::vector<Dependency> d;
  return d;
}

struct Picture {
  std::uint64_t key = 0;
  bool valid = false;
  bool pending = false;  // replay_picture said "draw": keep_picture may keep the result
  std::uint64_t pending_key = 0;
  GLint viewport[4] = {0, 0, 0, 0};
  std::vector<unsigned char> pixels;
};

std::map<int, Picture>& pictures() {  // GLUT window -> its picture
  static std::map<int, Picture> p;
  return p;
}

// 64-bit hash over bytes, a word at a time.
struct Hash {
  std::uint64_t h = 0x9e3779b97f4a7c15ull;
  void bytes(const void* p, std::size_t n) {
    const unsigned char* c = static_cast<const unsigned char*>(p);
    while (n >= 8) {
      std::uint64_t w;
      std::memcpy(&w, c, 8);
      mix(w);
      c += 8;
      n -= 8;
    }
    std::uint64_t w = 0;
    if (n > 0) std::memcpy(&w, c, n);  // an empty table has no bytes, and maybe no address
    mix(w ^ (static_cast<std::uint64_t>(n) << 56));
  }
  template <class T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
  void mix(std::uint64_t w) {
    h ^= w + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 32;
  }
};

// Everything the overview and the detail diagram draw from.
std::uint64_t scene_key(int diagram) {
  Hash k;
  k.value(diagram);
  k.value(generation);
  k.value(bus_num);
  k.value(branch_num);
  k.value(bus.size());
  k.value(branch.size());
  k.bytes(bus.data(), bus.size() * sizeof(Bus_Record));
  k.bytes(Gbus.data(), Gbus.size() * sizeof(Bus_Graphic));
  // A branch's colour is what drawing writes, not what it reads: left out, so the key taken
  // before drawing holds after it.
  for (const Branch_Record& b : branch) k.bytes(&b, offsetof(Branch_Record, color));
  k.bytes(Gbranch.data(), Gbranch.size() * sizeof(Branch_Graphic));
  k.bytes(branch_dsp.data(), branch_dsp.size() * sizeof(Branch_Hourly));
  k.value(timeframe);
  k.value(carregamento_overload);
  k.value(max_coord);
  k.value(bus_color);
  k.value(branch_color);
  k.value(problem_branch_color);
  k.value(text_color);
  k.value(horario);
  k.value(current_circuit);
  // The overview shows the selection in normal mode only: a pick in interval mode keeps its picture.
  if (diagram != PICTURE_OVERVIEW || !show_interval) k.value(selected_branch);
  k.value(show_interval);
  k.value(info);
  k.value(n1_view);      // N-1 colours and legend
  if (n1_view) k.value(n1_shown_stamp());  // results stored, progress and failures since
  k.value(flow_arrows);
  // The detail view's zoom and extent are the detail's; the overview reads the zoom only for the
  // bus numbers' offset.
  if (diagram != PICTURE_OVERVIEW || info) k.value(zf);
  k.value(fonte1);
  for (const Dependency& d : dependencies()) k.bytes(d.data, d.bytes);
  const bool has_view = diagram != PICTURE_OVERVIEW && detail_visible_coords != nullptr;
  k.value(has_view);
  if (has_view) k.bytes(detail_visible_coords, 4 * sizeof(float));
  GLint viewport[4];
  GLfloat modelview[16], projection[16], clear[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  k.value(viewport);
  k.value(modelview);
  k.value(projection);
  k.value(clear);
  return k.h;
}

bool plain_rendering() {
  GLint mode = GL_RENDER;
  glGetIntegerv(GL_RENDER_MODE, &mode);
  return mode == GL_RENDER;
}

}  // namespace

bool replay_picture(int diagram) {
  if (!caching || !plain_rendering()) return false;
  Picture& p = pictures()[glutGetWindow()];
  const std::uint64_t key = scene_key(diagram);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (!p.valid || p.key != key || std::memcmp(viewport, p.viewport, sizeof viewport) != 0) {
    p.pending = true;
    p.pending_key = key;
    return false;
  }
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_PIXEL_MODE_BIT);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_TEXTURE_2D);
  glPixelZoom(1.0f, 1.0f);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glWindowPos2i(viewport[0], viewport[1]);
  glDrawPixels(viewport[2], viewport[3], GL_BGRA, GL_UNSIGNED_BYTE, p.pixels.data());
  glPopClientAttrib();
  glPopAttrib();
  return true;
}

void keep_picture(int /*diagram: its key was taken in replay_picture*/) {
  if (!caching || !plain_rendering()) return;
  Picture& p = pictures()[glutGetWindow()];
  if (!p.pending) return;
  p.pending = false;
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (viewport[2] <= 0 || viewport[3] <= 0) {
    p.valid = false;
    return;
  }
  // BGRA is the software renderer's own layout: read and written back without conversion.
  p.pixels.resize(static_cast<std::size_t>(viewport[2]) * viewport[3] * 4);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_BGRA, GL_UNSIGNED_BYTE,
               p.pixels.data());
  glPopClientAttrib();
  std::memcpy(p.viewport, viewport, sizeof viewport);
  p.key = p.pending_key;
  p.valid = true;
}

void invalidate_diagrams() { ++generation; }

void picture_depends_on(const void* data, std::size_t bytes) {
  for (const Dependency& d : dependencies())
    if (d.data == data && d.bytes == bytes) return;
  dependencies().push_back({data, bytes});
}

void set_picture_caching(bool on) {
  caching = on;
  if (!on) pictures().clear();
}

bool picture_caching() { return caching; }
