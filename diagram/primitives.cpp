// Text and shape primitives shared by the diagrams and the charts: bitmap text, circles, pie charts.
#include "diagram/primitives.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "diagram/bitmap_text.h"
#include "diagram/disc_outline.h"
#include "diagram/line_pixels.h"
#include "diagram/number_text.h"
#include "diagram/pie_geometry.h"
#include "diagram/sector_pixels.h"

void* fonte1 = GLUT_BITMAP_HELVETICA_10;
void* fonte2 = GLUT_BITMAP_HELVETICA_12;

void OutputString(float x, float y, const char* text, void* font) {
  glRasterPos2f(x, y);
  if (!text) return;
  if (retained_geometry() && draw_text_as_rectangles(text, font)) return;
  for (const char* c = text; *c; ++c) glutBitmapCharacter(font, static_cast<unsigned char>(*c));
}

void OutputVerticalString(float x, float y, float spacing, const char* text, void* font) {
  if (!text) return;
  for (int i = 0; text[i]; ++i) {
    glRasterPos2f(x, y - spacing * i);
    glutBitmapCharacter(font, static_cast<unsigned char>(text[i]));
  }
}

namespace {

// 0, 0.5, ... 360 degrees: the first and last vertex coincide.
constexpr int CIRCLE_VERTICES = 721;

struct Unit_Circle {
  double c[CIRCLE_VERTICES];
  double s[CIRCLE_VERTICES];
  Unit_Circle() {
    const double pi = 3.141592653589793;
    int n = 0;
    for (double a = 0.0; a <= 360.0; a += 0.5, ++n) {
      double theta = a * pi / 180.0;
      c[n] = std::cos(theta);
      s[n] = std::sin(theta);
    }
  }
};

// Circles are drawn by the thousand per redraw: the cosines are worked out once.
const Unit_Circle& unit_circle() {
  static const Unit_Circle table;
  return table;
}

// A circle's vertices, worked out once per centre and radius: a disc marks the same branch at
// every redraw. They are the very floats a vertex-by-vertex drawing would send, so the pixels do
// not change; an array is only handed over in one call, three times faster than 721 calls.
const std::vector<float>& circle_vertices(double radius, double cx, double cy) {
  static std::map<std::tuple<double, double, double>, std::vector<float>> circles;
  auto key = std::make_tuple(radius, cx, cy);
  auto it = circles.find(key);
  if (it != circles.end()) return it->second;
  if (circles.size() >= 8192) circles.clear();  // a network has at most a few thousand
  const Unit_Circle& u = unit_circle();
  std::vector<float> v(2 * CIRCLE_VERTICES);
  for (int n = 0; n < CIRCLE_VERTICES; ++n) {
    v[2 * n] = static_cast<float>(cx + radius * u.c[n]);
    v[2 * n + 1] = static_cast<float>(cy + radius * u.s[n]);
  }
  return circles.emplace(key, std::move(v)).first->second;
}

bool retained = true;

// Vertices worked out once per shape and view (the current window transform): the same disc or
// pie is drawn at every redraw, and what decides its pixels depends on where the view puts it.
template <class Shape, class Make>
const std::vector<float>& once_per_view(
    std::map<std::pair<Shape, std::string>, std::vector<float>>& kept, const Shape& shape,
    Make make) {
  const Window_Transform t = current_window_transform();
  std::pair<Shape, std::string> key(shape, std::string(reinterpret_cast<const char*>(&t), sizeof t));
  auto it = kept.find(key);
  if (it != kept.end()) return it->second;
  if (kept.size() >= 8192) kept.clear();  // a few views' worth of a network's shapes
  return kept.emplace(std::move(key), make(t)).first->second;
}

using Circle_Key = std::tuple<double, double, double>;  // radius, centre

// A filled disc's vertices that decide its pixels in the current view (see pixel_outline): an
// overload disc of the overview needs a few dozen of its 721.
const std::vector<float>& disc_vertices(double radius, double cx, double cy,
                                        const std::vector<float>& all) {
  static std::map<std::pair<Circle_Key, std::string>, std::vector<float>> discs;
  return once_per_view(discs, Circle_Key(radius, cx, cy), [&](const Window_Transform& t) {
    return pixel_outline(all.data(), CIRCLE_VERTICES, t, 24.0);
  });
}

// The same disc in pieces: whole-pixel rectangles and a few of its own triangles (see
// pixel_rectangles); empty where that cannot be said exactly.
const std::vector<float>& disc_rectangles(double radius, double cx, double cy,
                                          const std::vector<float>& all) {
  static std::map<std::pair<Circle_Key, std::string>, std::vector<float>> discs;
  return once_per_view(discs, Circle_Key(radius, cx, cy), [&](const Window_Transform& t) {
    const std::vector<float>& outline = disc_vertices(radius, cx, cy, all);
    return pixel_rectangles(outline.data(), static_cast<int>(outline.size() / 2), t, 24.0);
  });
}

// Where only whole-pixel rectangles fall in a tile of the window, the software renderer fills
// them by a path of its own, which turns a colour into 8-bit levels otherwise than polygons do:
// measured, a channel from 127.5 to 127.97 levels, and even 178/255 exactly, came out one level
// lower; translucency adds its own rounding. Only opaque channels of exactly 0 or 1 (as the
// program's colours are) are drawn in pieces; any other colour keeps the polygon.
bool pieces_look_as_polygon() {
  GLfloat c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  for (float channel : c)
    if (channel != 0.0f && channel != 1.0f) return false;
  if (!glIsEnabled(GL_BLEND)) return true;
  GLint source = 0, destination = 0;
  glGetIntegerv(GL_BLEND_SRC_RGB, &source);
  glGetIntegerv(GL_BLEND_DST_RGB, &destination);
  return c[3] == 1.0f && source == GL_SRC_ALPHA && destination == GL_ONE_MINUS_SRC_ALPHA;
}

bool plain_rendering() {
  GLint mode = GL_RENDER;
  glGetIntegerv(GL_RENDER_MODE, &mode);
  return mode == GL_RENDER;
}

}  // namespace

void set_retained_geometry(bool on) { retained = on; }
bool retained_geometry() { return retained; }

void circunference(double radius, double cx, double cy, int filled) {
  if (!retained) {  // vertex by vertex, as before the arrays
    const Unit_Circle& u = unit_circle();
    glBegin(filled ? GL_POLYGON : GL_LINE_LOOP);
    for (int n = 0; n < CIRCLE_VERTICES; ++n)
      glVertex2f(static_cast<float>(cx + radius * u.c[n]),
                 static_cast<float>(cy + radius * u.s[n]));
    glEnd();
    return;
  }
  const std::vector<float>& all = circle_vertices(radius, cx, cy);
  // Picking and feedback get every vertex: they report vertices, not pixels.
  const bool plain_fill = filled && plain_rendering();
  if (plain_fill && pieces_look_as_polygon()) {
    const std::vector<float>& r = disc_rectangles(radius, cx, cy, all);
    if (!r.empty()) {
      glEnableClientState(GL_VERTEX_ARRAY);
      glVertexPointer(2, GL_FLOAT, 0, r.data());
      glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(r.size() / 2));
      glDisableClientState(GL_VERTEX_ARRAY);
      return;
    }
  }
  const std::vector<float>& v = plain_fill ? disc_vertices(radius, cx, cy, all) : all;
  // Only the vertex array is switched on, and off again after (no other array is on while the
  // diagrams draw); saving and restoring all client state costs more than the circle.
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, v.data());
  glDrawArrays(filled ? GL_POLYGON : GL_LINE_LOOP, 0, static_cast<GLsizei>(v.size() / 2));
  glDisableClientState(GL_VERTEX_ARRAY);
}

namespace {

// A pie's two disks as GLU sends them, worked out once per radius, slice count and sweep.
struct Pie_Shape {
  std::vector<std::vector<float>> outline;  // the rest of the circle, in outline
  std::vector<float> fan;                   // the loading's sector, filled
};

const Pie_Shape& pie_shape(float radius, int slices, float sweep) {
  static std::map<std::tuple<float, int, float>, Pie_Shape> shapes;
  auto key = std::make_tuple(radius, slices, sweep);
  auto it = shapes.find(key);
  if (it != shapes.end()) return it->second;
  if (shapes.size() >= 4096) shapes.clear();  // a few sweeps per branch
  Pie_Shape p;
  // Lines all on one point light no pixel (the inner arc of a disk without a hole).
  for (std::vector<float>& strip : partial_disk_silhouette(radius, slices, 90.0, 360.0f - sweep))
    if (!zero_length_strip(strip)) p.outline.push_back(std::move(strip));
  p.fan = partial_disk_fan(radius, slices, 90.0, -sweep);
  return shapes.emplace(key, std::move(p)).first->second;
}

using Sector_Key = std::tuple<float, int, float>;  // radius, slices, sweep

// The sector's vertices that decide its pixels at this place in the current view (see
// pixel_outline).
const std::vector<float>& sector_vertices(float radius, int slices, float sweep,
                                          const std::vector<float>& fan) {
  static std::map<std::pair<Sector_Key, std::string>, std::vector<float>> sectors;
  return once_per_view(sectors, Sector_Key(radius, slices, sweep), [&](const Window_Transform& t) {
    return pixel_outline(fan.data(), static_cast<int>(fan.size() / 2), t, 24.0);
  });
}

// The same sector as whole-pixel rectangles and the few triangles of the fan that decide a
// doubtful pixel (see sector_triangles): a pie of the detail view covers a few dozen pixels,
// which take a dozen rectangles in place of a hundred slivers of triangles.
const std::vector<float>& sector_pixels(float radius, int slices, float sweep,
                                        const std::vector<float>& fan) {
  static std::map<std::pair<Sector_Key, std::string>, std::vector<float>> sectors;
  return once_per_view(sectors, Sector_Key(radius, slices, sweep), [&](const Window_Transform& t) {
    return sector_triangles(fan, t, 48.0);
  });
}

using Pie_Key = std::pair<Sector_Key, std::string>;  // shape, view (as once_per_view)

// A whole pie, outline and sector, drawn by its pixels. No rule worked out here tells exactly
// which pixels the outline's lines light, so they are drawn once more into a framebuffer of
// their own and read back (see read_line_pixels). That waits until the pie is drawn a second time
// at the same place in the same view; then every pie still waiting is read in one go: a redraw of
// a new hour or view costs no more than before, and the redraws after it far less.
struct Waiting_Pie {
  Line_Drawing outline;  // its strips are filled in when read
  Window_Transform t;
  int window;  // read only while it is current: its height is asked once, when read
};
struct Pie_Pixels {
  std::map<Pie_Key, std::vector<float>> triangles;  // empty: drawn as lines and sector
  std::map<Pie_Key, Waiting_Pie> waiting;
};

Pie_Pixels& pie_pixels() {
  static Pie_Pixels p;
  return p;
}

// Reads the pies waiting in the current window.
void read_waiting_pies() {
  Pie_Pixels& pp = pie_pixels();
  if (pp.triangles.size() + pp.waiting.size() > 8192) pp.triangles.clear();  // a few views' worth
  const int window = glutGetWindow(), height = glutGet(GLUT_WINDOW_HEIGHT);
  std::vector<Line_Drawing> drawings;
  std::vector<std::map<Pie_Key, Waiting_Pie>::iterator> read;
  for (auto it = pp.waiting.begin(); it != pp.waiting.end();) {
    Waiting_Pie& w = it->second;
    if (w.window != window) {
      ++it;
    } else if (w.outline.box.y0 + w.outline.box.h > height) {
      pp.triangles[it->first];  // only what lies inside the window reads the same
      it = pp.waiting.erase(it);
    } else {
      w.outline.window_height = height;
      const Sector_Key& shape = it->first.first;
      w.outline.strips = pie_shape(std::get<0>(shape), std::get<1>(shape), std::get<2>(shape)).outline;
      drawings.push_back(std::move(w.outline));
      read.push_back(it++);
    }
  }
  const bool ok = read_line_pixels(drawings);
  for (std::size_t k = 0; k < read.size(); ++k) {
    const Sector_Key& shape = read[k]->first.first;
    const Pie_Shape& p = pie_shape(std::get<0>(shape), std::get<1>(shape), std::get<2>(shape));
    pp.triangles[read[k]->first] = ok ? sector_triangles(p.fan, read[k]->second.t, 48.0, &drawings[k].box)
                                      : std::vector<float>();
    pp.waiting.erase(read[k]);
  }
}

// The pie's triangles (rectangles of whole pixels and the few of the fan's own that settle a
// pixel in doubt), or nullptr while they are not known.
const std::vector<float>* pie_triangles(float radius, int slices, float sweep) {
  // Held only until pies are read (which may drop the kept shapes).
  const Pie_Shape& p = pie_shape(radius, slices, sweep);
  if (p.fan.empty() || p.outline.empty()) return nullptr;
  // Lines of one plain pixel, as the framebuffer draws them.
  GLfloat width = 0;
  glGetFloatv(GL_LINE_WIDTH, &width);
  if (width != 1.0f || glIsEnabled(GL_LINE_SMOOTH) || glIsEnabled(GL_LINE_STIPPLE)) return nullptr;
  // Where lines light pixels depends on the window too (its height: it keeps its rows from the
  // top), which its viewport follows whenever it is resized; the key holds both.
  const int window = glutGetWindow();
  if (window == 0) return nullptr;
  const Window_Transform t = current_window_transform();
  std::string view(reinterpret_cast<const char*>(&t), sizeof t);
  view.append(reinterpret_cast<const char*>(&window), sizeof window);
  Pie_Key key(Sector_Key(radius, slices, sweep), std::move(view));
  Pie_Pixels& pp = pie_pixels();
  auto done = pp.triangles.find(key);
  if (done != pp.triangles.end()) return &done->second;
  if (pp.waiting.count(key)) {  // drawn again: everything waiting in this window is read now
    read_waiting_pies();
    return &pp.triangles[key];  // empty where it could not be read: lines and sector
  }
  // The window pixels the outline may light: its box and a pixel more all round, inside the
  // viewport (the framebuffer has no pixels outside).
  const double* m = t.m;
  if (m[3] != 0 || m[7] != 0 || m[11] != 0 || m[15] != 1) return nullptr;
  const double sx = 0.5 * t.viewport[2], sy = 0.5 * t.viewport[3];
  double min_x = 1e300, max_x = -1e300, min_y = 1e300, max_y = -1e300;
  for (const std::vector<float>& strip : p.outline)
    for (std::size_t k = 0; k + 1 < strip.size(); k += 2) {
      const double wx = t.viewport[0] + (m[0] * strip[k] + m[4] * strip[k + 1] + m[12] + 1.0) * sx;
      const double wy = t.viewport[1] + (m[1] * strip[k] + m[5] * strip[k + 1] + m[13] + 1.0) * sy;
      min_x = std::min(min_x, wx);
      max_x = std::max(max_x, wx);
      min_y = std::min(min_y, wy);
      max_y = std::max(max_y, wy);
    }
  if (!(max_x - min_x <= 48.0 && max_y - min_y <= 48.0)) return nullptr;
  Waiting_Pie w;
  Lit_Pixels& box = w.outline.box;
  box.x0 = static_cast<int>(std::floor(min_x)) - 2;
  box.y0 = static_cast<int>(std::floor(min_y)) - 2;
  box.w = static_cast<int>(std::ceil(max_x)) + 3 - box.x0;
  box.h = static_cast<int>(std::ceil(max_y)) + 3 - box.y0;
  if (box.x0 < std::max(t.viewport[0], 0) || box.y0 < std::max(t.viewport[1], 0) ||
      box.x0 + box.w > t.viewport[0] + t.viewport[2] || box.y0 + box.h > t.viewport[1] + t.viewport[3])
    return nullptr;
  w.window = window;
  if (pp.waiting.size() >= 8192) pp.waiting.clear();
  glGetFloatv(GL_PROJECTION_MATRIX, w.outline.projection);
  glGetFloatv(GL_MODELVIEW_MATRIX, w.outline.modelview);
  for (int k = 0; k < 4; ++k) w.outline.viewport[k] = t.viewport[k];
  w.t = t;
  pp.waiting.emplace(std::move(key), std::move(w));
  return nullptr;
}

void draw_pie_disks(float radius, int slices, float sweep, bool by_pixels) {
  glEnableClientState(GL_VERTEX_ARRAY);
  if (by_pixels) {
    const std::vector<float>* whole = pie_triangles(radius, slices, sweep);
    if (whole && !whole->empty()) {
      glVertexPointer(2, GL_FLOAT, 0, whole->data());
      glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(whole->size() / 2));
      glDisableClientState(GL_VERTEX_ARRAY);
      return;
    }
  }
  const Pie_Shape& p = pie_shape(radius, slices, sweep);
  for (const std::vector<float>& strip : p.outline) {
    glVertexPointer(2, GL_FLOAT, 0, strip.data());
    glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(strip.size() / 2));
  }
  if (!p.fan.empty()) {
    static const std::vector<float> none;
    const std::vector<float>& r = by_pixels ? sector_pixels(radius, slices, sweep, p.fan) : none;
    if (!r.empty()) {
      glVertexPointer(2, GL_FLOAT, 0, r.data());
      glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(r.size() / 2));
    } else {
      const std::vector<float>& v = sector_vertices(radius, slices, sweep, p.fan);
      glVertexPointer(2, GL_FLOAT, 0, v.data());
      glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(v.size() / 2));
    }
  }
  glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace

void pie_chart(float x, float y, float radius, float r, float g, float b, float percent,
               int slices) {
  float sweep = percent / 100.0f * 360.0f;
  // whole_part, not a cast to int: a corrupt percentage must not overflow the conversion
  std::string label = gcvt_text(whole_part(percent), 6) + "%";

  glColor3f(r, g, b);
  // Pushed and popped rather than translated back: far from the origin a translation there and
  // back in single precision does not always land where it started.
  glPushMatrix();
  glTranslatef(x, y, 0.0f);
  // A sweep that is not a number cannot be looked up: it goes to GLU, as before.
  if (retained && std::isfinite(sweep) && plain_rendering()) {
    // By its pixels only where rectangles look as the fan does (see pieces_look_as_polygon).
    draw_pie_disks(radius, slices, sweep, pieces_look_as_polygon());
  } else if (GLUquadric* q = gluNewQuadric()) {
    // Without a quadric there is no disc to draw; the label and the colour still come out as
    // usual.
    gluQuadricDrawStyle(q, GLU_SILHOUETTE);
    gluQuadricNormals(q, GLU_NONE);
    gluPartialDisk(q, 0.0, radius, slices, 1, 90.0, 360.0f - sweep);
    gluQuadricDrawStyle(q, GLU_FILL);
    gluPartialDisk(q, 0.0, radius, slices, 1, 90.0, -sweep);
    gluDeleteQuadric(q);
  }
  glPopMatrix();

  // No glFlush here: the window's buffer swap pushes the frame out anyway, and with a software
  // renderer a flush per pie made a thousand pies three times slower.
  glColor3f(0.0f, 0.0f, 0.0f);
  OutputString(x - 2.0f, y - 1.0f, label.c_str(), GLUT_BITMAP_HELVETICA_10);
}
