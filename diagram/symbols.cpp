// Bus and equipment symbols of the one-line diagram, in diagram units, gathered into the frame.
//
//   buses         Plot_Bus1, Plot_Bus (bar or smooth dot, number label)
//   equipment     generator (with its optional MW/MVAR texts), load arrow, susceptance cap
//   branch lines  Plot_Branch with the transformer zigzags
#include "diagram/symbols.h"

#include <GL/freeglut.h>

#include <cmath>
#include <string>
#include <vector>

#include "diagram/frame.h"
#include "diagram/look.h"
#include "diagram/number_text.h"
#include "diagram/shapes.h"
#include "diagram/table_guards.h"
#include "model/bus_numbers.h"
#include "model/state.h"
#include "model/symbol_scale.h"

// ---------------------------------------------------------------- buses

namespace {

bool buses_faint = false;

// The colour of buses and their equipment.
const float* bus_colour() {
  static float faint[3];
  if (!buses_faint) return look::bus();
  look::faint(look::bus(), faint);
  return faint;
}

float number_width_px(const std::string& label) {
  return static_cast<float>(glutBitmapLength(look::text_font(), reinterpret_cast<const unsigned char*>(label.c_str())));
}

// The detail view's number of width w_px before bar ends b: a number wider than its offset ends
// where the bar begins instead of running into it.
float detail_number_left(const float* b, float w_px) {
  const float ppu = pixels_per_unit();
  const float offset = look::detail_number_offset_px / zf;
  return b[0] - (ppu > 0 ? std::max(offset, w_px / ppu) : offset);
}

// Level of detail: a bar shorter than a pixel on the screen is drawn as a dot as wide as the bar,
// and a bar shorter than can be read gets no number, nor one whose number would overlap another.
void draw_bus(int k, float width_px, float dot_px, bool detail) {
  if (!valid_bus(k)) return;  // a branch end naming a bus that is not in the table
  const float* b = Gbus[k].bar;
  const float length_px = std::hypot(b[2] - b[0], b[3] - b[1]) * pixels_per_unit();
  float size_px = look::smallest_readable_px;  // a dot is drawn at a readable size
  if (b[0] != b[2] || b[1] != b[3]) {
    size_px = length_px;
    if (length_px >= 1.0f) add_bar(bus_colour(), width_px, b);
    else add_dot(bus_colour(), width_px, 0.5f * (b[0] + b[2]), 0.5f * (b[1] + b[3]));
  } else {
    add_dot(bus_colour(), dot_px, b[0], b[1]);
  }
  if (info && size_px >= look::smallest_readable_px) {
    const std::string label = bus_number_text(k);  // the file's own number for an imported network
    const char* lines[1] = {label.c_str()};
    const float w = number_width_px(label), ppu = pixels_per_unit();
    const float x = detail ? detail_number_left(b, w) : b[0] - look::number_offset_px / zf;
    // Left of the bar's first end, its baseline a little below the bar; where that is taken,
    // right of the bar's other end, then above or below its first end, clear of the bar.
    const float drop = -look::number_drop * symbol_scale * ppu, half = 0.5f * width_px + 1;
    const float right = std::max(b[0], b[2]), top = std::max(b[1], b[3]), bottom = std::min(b[1], b[3]);
    const Label_Place places[4] = {{b[0], b[1], (x - b[0]) * ppu, drop},
                                   {right, b[1], half + look::label_gap_px, drop},
                                   {b[0], top, 0, half + 1},
                                   {b[0], bottom, 0, -half - 1 - look::digit_height_px - 2}};
    add_label(look::text(), look::rank_bus_number, lines, 1, 0, false, places, 4, look::text_font());
  }
}

}  // namespace

void Show_Buses_Faint(bool on) { buses_faint = on; }

float detail_number_left(int k) {
  return valid_bus(k) ? detail_number_left(Gbus[k].bar, number_width_px(bus_number_text(k))) : 0;
}

void Plot_Bus1(int k) {
  draw_bus(k, look::bar_width_px, look::dot_size_px, false);
}

void Plot_Bus(int k) {
  const float zoom = zf * symbol_scale;  // a dense network's bars are thinner, as its symbols are smaller
  draw_bus(k, look::bar_width_px * zoom, look::detail_dot_size_px * zoom, true);
}

// ---------------------------------------------------------------- equipment

namespace {

float generator_text_scale = 0.0f;  // pixels per diagram unit of the diagram being drawn; 0 = off

// A symbol's local frame points up (+y); the orientation code turns it about its anchor.
struct Placed {
  int dir;
  float x, y;
  void at(float u, float v, float* out) const {
    u *= symbol_scale;
    v *= symbol_scale;
    switch (dir) {
      case 2: out[0] = x - u; out[1] = y - v; break;  // turned 180 degrees
      case 3: out[0] = x + v; out[1] = y - u; break;  // a quarter turn clockwise
      case 4: out[0] = x - v; out[1] = y + u; break;  // a quarter turn counter-clockwise
      default: out[0] = x + u; out[1] = y + v; break;
    }
  }
  void segment(float u1, float v1, float u2, float v2) const {
    float xy[4];
    at(u1, v1, xy);
    at(u2, v2, xy + 2);
    add_strip(LAYER_SYMBOLS, bus_colour(), xy, 2);
  }
  // n local points (u v pairs) as one strip, or as triangles.
  void strip(const float* uv, int n) const { add_strip(LAYER_SYMBOLS, bus_colour(), turned(uv, n), n); }
  void triangles(const float* uv, int n) const {
    add_triangles(LAYER_SYMBOLS, bus_colour(), turned(uv, n), n);
  }
  const float* turned(const float* uv, int n) const {
    static std::vector<float> xy;
    xy.resize(2 * n);
    for (int k = 0; k < n; ++k) at(uv[2 * k], uv[2 * k + 1], &xy[2 * k]);
    return xy.data();
  }
};

// MW over MVAR, beside the generator's circle: right of it when the symbol stands upright or
// hangs down; above it when it lies on its side, kept off the bus bar, so the texts cross
// neither the symbol nor its bus.
void draw_generator_texts(int dir, float x, float y, const char* mw, const char* mvar) {
  const float to_circle = look::generator_circle_y * symbol_scale;
  const float radius = look::generator_circle_radius * symbol_scale;
  float cx = x, cy = y;
  switch (dir) {
    case 2: cy -= to_circle; break;
    case 3: cx += to_circle; break;
    case 4: cx -= to_circle; break;
    default: cy += to_circle; break;
  }
  // Offsets are whole pixels on the screen from the circle's centre; where the first place is
  // taken the texts stand on the other side of the circle.
  const float r = radius * pixels_per_unit(), gap = look::generator_text_gap_px;
  const char* lines[2] = {mw, mvar};
  float w, h;
  label_size(lines, 2, look::label_line_px, look::text_font(), &w, &h);
  Label_Place places[2];
  if (dir == 3 || dir == 4) {
    // flush with the circle's edge nearer the bus, running out over the earth side
    const float left = dir == 3 ? -r : r - w;
    places[0] = {cx, cy, left, r + gap};
    places[1] = {cx, cy, left, -r - gap - h};
  } else {
    places[0] = {cx, cy, r + gap, 2 - look::label_line_px};
    places[1] = {cx, cy, -r - gap - w, 2 - look::label_line_px};
  }
  add_label(look::text(), look::rank_generator_texts, lines, 2, look::label_line_px, dir == 4, places, 2,
            look::text_font());
}

// The generator's wave: the cubic Bezier curve through these control points, in 30 steps.
const float wave_control[4][2] = {{-4, 20.5f}, {0, 29}, {0, 12}, {4, 20.5f}};

struct Wave {
  float uv[62];
  Wave() {
    for (int i = 0; i <= 30; ++i) {
      const float t = i / 30.0f, s = 1 - t;
      const float w[4] = {s * s * s, 3 * s * s * t, 3 * s * t * t, t * t * t};
      uv[2 * i] = uv[2 * i + 1] = 0;
      for (int k = 0; k < 4; ++k) {
        uv[2 * i] += w[k] * wave_control[k][0];
        uv[2 * i + 1] += w[k] * wave_control[k][1];
      }
    }
  }
};

}  // namespace

const float generator_text_min_scale = look::generator_text_min_scale;

void Show_Generator_Texts(float pixels_per_unit) {
  // The texts show once the symbol is as large on the screen as the threshold says at full size.
  generator_text_scale = pixels_per_unit * symbol_scale >= generator_text_min_scale ? pixels_per_unit : 0.0f;
}

void Plot_Generator(int dir, float x, float y, const char* mw_text, const char* mvar_text) {
  static const Wave wave;
  const Placed p{dir, x, y};
  p.segment(0, 0, 0, look::generator_circle_y - look::generator_circle_radius);
  float c[2];
  p.at(0, look::generator_circle_y, c);
  add_circle_outline(LAYER_SYMBOLS, bus_colour(), look::generator_circle_radius * symbol_scale, c[0], c[1]);
  p.strip(wave.uv, 31);
  p.segment(0, 26, 0, 32);
  p.segment(-5, 32, 5, 32);
  for (float t = -6.5f; t <= 2.5f; t += 1.0f) p.segment(t, 34.5f, t + 2.0f, 32.0f);
  if (generator_text_scale > 0.0f) draw_generator_texts(dir, x, y, mw_text, mvar_text);
}

void Plot_Bus_Generator(int k) {
  if (!valid_bus(k)) return;
  if (bus[k].type != 2 && bus[k].type != 3) return;
  const Bus_Graphic& g = Gbus[k];
  if (generator_text_scale > 0.0f) {
    // whole_part, not a cast to int: a corrupt value must not overflow the conversion
    std::string mw = cut_number_text(whole_part(bus[k].gen_mw), 7, " MW");
    std::string mvar = cut_number_text(whole_part(bus[k].gen_mvar), 7, " MVAR");
    Plot_Generator(g.gen_dir, g.gen_x, g.gen_y, mw.c_str(), mvar.c_str());
  } else {
    Plot_Generator(g.gen_dir, g.gen_x, g.gen_y, nullptr, nullptr);
  }
}

void Plot_Load(int dir, float x, float y) {
  static const float head[6] = {0, 20, -1.5f, 14, 1.5f, 14};
  const Placed p{dir, x, y};
  p.segment(0, 0, 0, 20);
  p.triangles(head, 3);
}

void Plot_Bus_Load(int k) {
  if (!valid_bus(k) || !(bus[k].load_mw > 0.0f)) return;
  Plot_Load(Gbus[k].load_dir, Gbus[k].load_x, Gbus[k].load_y);
}

void Plot_Suscep(int dir, float x, float y) {
  static const float cap[8] = {-1.5f, 14, -1.5f, 21.5f, 1.5f, 21.5f, 1.5f, 14};
  const Placed p{dir, x, y};
  p.segment(0, 0, 0, 20);
  p.strip(cap, 4);
}

void Plot_Bus_Suscep(int k) {
  if (!valid_bus(k) || !(bus[k].shunt_b > 0.0f)) return;
  Plot_Suscep(Gbus[k].shunt_dir, Gbus[k].shunt_x, Gbus[k].shunt_y);
}

// Equipment symbols are 20 to 35 diagram units long: where that is smaller than can be read on
// the screen, they are left out.
void Plot_Bus_Equipment(int k) {
  if (look::equipment_length * symbol_scale * pixels_per_unit() < look::smallest_readable_px) return;
  Plot_Bus_Generator(k);
  Plot_Bus_Load(k);
  Plot_Bus_Suscep(k);
}

// ---------------------------------------------------------------- branch lines

namespace {

// Transformer zigzags in a frame whose v axis runs along the branch and u across it; the
// symbol code says which way v points in the diagram.
struct Zigzag_Vertex {
  float u, v;
};
const Zigzag_Vertex first_zigzag[7] = {{-6, 4}, {-4, 0}, {-2, 4}, {0, 0}, {2, 4}, {4, 0}, {6, 4}};
const Zigzag_Vertex second_zigzag[7] = {{-6, 6},  {-4, 10}, {-2, 6}, {0, 10},
                                        {2, 6},   {4, 10},  {6, 6}};
const float symbol_length = look::transformer_length;

void symbol_vertex(int code, float px, float py, float u, float v, float* x, float* y) {
  u *= symbol_scale;
  v *= symbol_scale;
  switch (code) {
    case -1: *x = px + u; *y = py + v; break;  // up
    case -2: *x = px + u; *y = py - v; break;  // down
    case -3: *x = px + v; *y = py - u; break;  // right
    default: *x = px - v; *y = py - u; break;  // -4, left
  }
}

// The strips of one branch, gathered as they are drawn.
struct Strips {
  Layer layer;
  const float* rgb;
  std::vector<float> xy;
  void vertex(float x, float y) {
    xy.push_back(x);
    xy.push_back(y);
  }
  void end() {  // a strip of fewer than two vertices draws nothing
    add_strip(layer, rgb, xy.data(), static_cast<int>(xy.size() / 2));
    xy.clear();
  }
};

// Ends the incoming strip, draws the two zigzags and leaves a new strip open whose first
// vertex is the far end of the symbol, which it also returns in (px, py).
void draw_transformer(Strips& s, int code, float* px, float* py) {
  float x, y;
  // The symbol's box, which labels keep off as they do other symbols.
  float box[4];
  symbol_vertex(code, *px, *py, -6, 0, &box[0], &box[1]);
  symbol_vertex(code, *px, *py, 6, symbol_length, &box[2], &box[3]);
  add_symbol_box(box, 2);
  for (const Zigzag_Vertex* zig : {first_zigzag, second_zigzag}) {
    s.end();
    for (int n = 0; n < 7; ++n) {
      symbol_vertex(code, *px, *py, zig[n].u, zig[n].v, &x, &y);
      s.vertex(x, y);
    }
  }
  s.end();
  symbol_vertex(code, *px, *py, 0.0f, symbol_length, &x, &y);
  s.vertex(x, y);
  *px = x;
  *py = y;
}

}  // namespace

void Plot_Branch_Line(int i, const float rgb[3], bool over_buses) {
  if (!valid_branch(i)) return;
  const int n = point_count(i);
  if (n == 0) return;
  const float(*p)[2] = Gbranch[i].points;
  static Strips s;
  s.layer = over_buses ? LAYER_LINES_OVER_BUSES : LAYER_LINES;
  s.rgb = rgb;
  s.xy.clear();
  if (branch[i].type == 0) {
    add_strip(s.layer, rgb, &p[0][0], n);
    return;
  }
  // A symbol hangs on the point where the incoming line ended: an ordinary vertex or the far
  // end of the symbol before it. Where there is none (a code first, or after a break) the
  // symbol is left out and the line only breaks.
  bool have_end = false;
  float px = 0.0f, py = 0.0f;
  for (int j = 0; j < n; ++j) {
    const float x = p[j][0];
    if (x > 0.0f) {
      s.vertex(x, p[j][1]);
      px = x;
      py = p[j][1];
      have_end = true;
      continue;
    }
    const int code = x > -5.0f ? static_cast<int>(x) : 0;  // truncation; huge or NaN: unknown
    if (code >= -4 && code <= -1 && have_end) {
      draw_transformer(s, code, &px, &py);
    } else {
      s.end();
      have_end = false;
    }
  }
  s.end();
}

void Plot_Branch(int i) {
  GLfloat c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  Plot_Branch_Line(i, c);
}
