// Bus and equipment symbols of the one-line diagram, in diagram units.
//
//   buses         Plot_Bus1, Plot_Bus (bar or smooth dot, number label)
//   equipment     generator (with its optional MW/MVAR texts), load arrow, susceptance cap
//   branch lines  Plot_Branch with the transformer zigzags
#include "diagram/symbols.h"

#include <GL/freeglut.h>

#include <cmath>
#include <string>

#include "diagram/number_text.h"
#include "diagram/primitives.h"
#include "diagram/table_guards.h"
#include "model/state.h"

// ---------------------------------------------------------------- buses

namespace {

// restore: put the line width and point size back to 1 afterwards. A pair of buses drawn one
// after the other changes them once: the sizes touch only the bars and dots, nothing else is
// drawn in between, so the pixels are the same.
void draw_bus(int k, float line_width, float point_size, float label_offset, bool restore) {
  if (!valid_bus(k)) return;  // a branch end naming a bus that is not in the table
  // Only the size that the bar or the dot uses is changed: every state change costs the
  // software renderer a validation, and a redraw draws thousands of buses.
  glColor3fv(bus_color);
  const float* b = Gbus[k].bar;
  if (b[0] != b[2] || b[1] != b[3]) {
    glLineWidth(line_width);
    glBegin(GL_LINES);
    glVertex2f(b[0], b[1]);
    glVertex2f(b[2], b[3]);
    glEnd();
  } else {
    glPointSize(point_size);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glBegin(GL_POINTS);
    glVertex2f(b[0], b[1]);
    glEnd();
    glDisable(GL_POINT_SMOOTH);
  }
  if (info) {
    std::string label = gcvt_text(bus[k].number, 3);
    glColor3fv(text_color);
    OutputString(b[0] - label_offset, b[1] - 2.0f, label.c_str(), fonte1);
    glColor3fv(bus_color);
  }
  if (!restore) return;
  glLineWidth(1.0f);
  glPointSize(1.0f);
}

void bus_pair(int tap, int z, float line_width, float point_size, float label_offset) {
  draw_bus(tap, line_width, point_size, label_offset, false);
  draw_bus(z, line_width, point_size, label_offset, false);
  glLineWidth(1.0f);
  glPointSize(1.0f);
}

}  // namespace

void Plot_Bus1(int k) { draw_bus(k, 3.0f, 2.5f, 5.0f / zf, true); }

void Plot_Bus(int k) { draw_bus(k, 3.0f * zf, 2.0f * zf, 60.0f / zf, true); }

void Plot_Bus_Pair1(int tap, int z) {
  if (!retained_geometry()) {
    Plot_Bus1(tap);
    Plot_Bus1(z);
    return;
  }
  bus_pair(tap, z, 3.0f, 2.5f, 5.0f / zf);
}

void Plot_Bus_Pair(int tap, int z) {
  if (!retained_geometry()) {
    Plot_Bus(tap);
    Plot_Bus(z);
    return;
  }
  bus_pair(tap, z, 3.0f * zf, 2.0f * zf, 60.0f / zf);
}

// ---------------------------------------------------------------- equipment

namespace {

float generator_text_scale = 0.0f;  // pixels per diagram unit of the diagram being drawn; 0 = off

// The symbol's local frame points up (+y); the orientation code turns it.
void turn_to(int dir) {
  switch (dir) {
    case 2: glRotatef(180.0f, 0.0f, 0.0f, 1.0f); break;
    case 3: glRotatef(-90.0f, 0.0f, 0.0f, 1.0f); break;
    case 4: glRotatef(90.0f, 0.0f, 0.0f, 1.0f); break;
    default: break;
  }
}

void segment(float x1, float y1, float x2, float y2) {
  glBegin(GL_LINES);
  glVertex2f(x1, y1);
  glVertex2f(x2, y2);
  glEnd();
}

// MW over MVAR, beside the generator's circle: right of it when the symbol stands upright or
// hangs down; above it when it lies on its side, kept off the bus bar, so the texts cross
// neither the symbol nor its bus.
void draw_generator_texts(int dir, float x, float y, const char* mw, const char* mvar) {
  const float to_circle = 20.5f;  // anchor to circle centre, along the symbol
  float cx = x, cy = y;
  switch (dir) {
    case 2: cy -= to_circle; break;
    case 3: cx += to_circle; break;
    case 4: cx -= to_circle; break;
    default: cy += to_circle; break;
  }
  // Offsets are whole pixels on the screen, turned into diagram units at the current scale.
  const float unit = 1.0f / generator_text_scale;
  const float gap = 5.5f + 4.0f * unit;  // circle radius plus 4 pixels
  const float line_step = 12.0f * unit;
  glColor3fv(text_color);
  const char* lines[2] = {mw, mvar};
  for (int n = 0; n < 2; ++n) {
    if (!lines[n]) continue;
    if (dir == 3 || dir == 4) {
      float w = static_cast<float>(
          glutBitmapLength(fonte1, reinterpret_cast<const unsigned char*>(lines[n])));
      // flush with the circle's edge nearer the bus, running out over the earth side
      float left = dir == 3 ? cx - 5.5f : cx + 5.5f - w * unit;
      OutputString(left, cy + gap + (1 - n) * line_step, lines[n], fonte1);
    } else {
      OutputString(cx + gap, cy + 2.0f * unit - n * line_step, lines[n], fonte1);
    }
  }
  glColor3fv(bus_color);
}

}  // namespace

const float generator_text_min_scale = 1.25f;

void Show_Generator_Texts(float pixels_per_unit) {
  generator_text_scale = pixels_per_unit >= generator_text_min_scale ? pixels_per_unit : 0.0f;
}

void Plot_Generator(int dir, float x, float y, const char* mw_text, const char* mvar_text) {
  static const GLfloat wave[4][3] = {{-4, 20.5f, 0}, {0, 29, 0}, {0, 12, 0}, {4, 20.5f, 0}};

  glPushMatrix();
  glTranslatef(x, y, 0.0f);
  turn_to(dir);
  segment(0, 0, 0, 15);
  circunference(5.5, 0, 20.5, 0);
  glMap1f(GL_MAP1_VERTEX_3, 0.0f, 1.0f, 3, 4, &wave[0][0]);
  glEnable(GL_MAP1_VERTEX_3);
  glBegin(GL_LINE_STRIP);
  for (int i = 0; i <= 30; ++i) glEvalCoord1f(static_cast<GLfloat>(i) / 30.0f);
  glEnd();
  segment(0, 26, 0, 32);
  segment(-5, 32, 5, 32);
  glBegin(GL_LINES);
  for (float t = -6.5f; t <= 2.5f; t += 1.0f) {
    glVertex2f(t, 34.5f);
    glVertex2f(t + 2.0f, 32.0f);
  }
  glEnd();
  glPopMatrix();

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
  glPushMatrix();
  glTranslatef(x, y, 0.0f);
  turn_to(dir);
  segment(0, 0, 0, 20);
  glBegin(GL_POLYGON);
  glVertex2f(0, 20);
  glVertex2f(-1.5f, 14);
  glVertex2f(1.5f, 14);
  glEnd();
  glPopMatrix();
}

void Plot_Bus_Load(int k) {
  if (!valid_bus(k) || !(bus[k].load_mw > 0.0f)) return;
  Plot_Load(Gbus[k].load_dir, Gbus[k].load_x, Gbus[k].load_y);
}

void Plot_Suscep(int dir, float x, float y) {
  glPushMatrix();
  glTranslatef(x, y, 0.0f);
  turn_to(dir);
  segment(0, 0, 0, 20);
  glBegin(GL_LINE_STRIP);
  glVertex2f(-1.5f, 14);
  glVertex2f(-1.5f, 21.5f);
  glVertex2f(1.5f, 21.5f);
  glVertex2f(1.5f, 14);
  glEnd();
  glPopMatrix();
}

void Plot_Bus_Suscep(int k) {
  if (!valid_bus(k) || !(bus[k].shunt_b > 0.0f)) return;
  Plot_Suscep(Gbus[k].shunt_dir, Gbus[k].shunt_x, Gbus[k].shunt_y);
}

void Plot_End_Equipment(int tap, int z) {
  Plot_Bus_Generator(tap);
  Plot_Bus_Generator(z);
  Plot_Bus_Load(tap);
  Plot_Bus_Load(z);
  Plot_Bus_Suscep(tap);
  Plot_Bus_Suscep(z);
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
const float symbol_length = 10.0f;

void symbol_vertex(int code, float px, float py, float u, float v, float* x, float* y) {
  switch (code) {
    case -1: *x = px + u; *y = py + v; break;  // up
    case -2: *x = px + u; *y = py - v; break;  // down
    case -3: *x = px + v; *y = py - u; break;  // right
    default: *x = px - v; *y = py - u; break;  // -4, left
  }
}

// Called inside an open line strip; leaves a new strip open whose first vertex is the far end
// of the symbol, which it also returns in (px, py).
void draw_transformer(int code, float* px, float* py) {
  float x, y;
  for (const Zigzag_Vertex* zig : {first_zigzag, second_zigzag}) {
    for (int n = 0; n < 7; ++n) {
      symbol_vertex(code, *px, *py, zig[n].u, zig[n].v, &x, &y);
      glVertex2f(x, y);
    }
    glEnd();
    glBegin(GL_LINE_STRIP);
  }
  symbol_vertex(code, *px, *py, 0.0f, symbol_length, &x, &y);
  glVertex2f(x, y);
  *px = x;
  *py = y;
}

}  // namespace

void Plot_Branch(int i) {
  if (!valid_branch(i)) return;
  const int n = point_count(i);
  if (n == 0) return;
  const float(*p)[2] = Gbranch[i].points;

  glBegin(GL_LINE_STRIP);
  if (branch[i].type == 0) {
    for (int j = 0; j < n; ++j) glVertex2f(p[j][0], p[j][1]);
    glEnd();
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
      glVertex2f(x, p[j][1]);
      px = x;
      py = p[j][1];
      have_end = true;
      continue;
    }
    glEnd();
    glBegin(GL_LINE_STRIP);
    const int code = x > -5.0f ? static_cast<int>(x) : 0;  // truncation; huge or NaN: unknown
    if (code >= -4 && code <= -1 && have_end) {
      draw_transformer(code, &px, &py);
    } else {
      have_end = false;
    }
  }
  glEnd();
}
