// Text and shape primitives shared by the diagrams and the charts: bitmap text, circles, pie charts.
#include "diagram/primitives.h"

#include <GL/freeglut.h>

#include <cmath>
#include <string>

#include "diagram/frame.h"
#include "diagram/look.h"
#include "diagram/number_text.h"
#include "diagram/shapes.h"

void* fonte1 = GLUT_BITMAP_HELVETICA_10;
void* fonte2 = GLUT_BITMAP_HELVETICA_12;

void* look::text_font() { return fonte1; }

void OutputString(float x, float y, const char* text, void* font) {
  if (frame_open()) {
    GLfloat c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    add_text(c, x, y, text, font);
    return;
  }
  glRasterPos2f(x, y);
  if (text) glutBitmapString(font, reinterpret_cast<const unsigned char*>(text));
}

void OutputVerticalString(float x, float y, float spacing, const char* text, void* font) {
  if (!text) return;
  for (int i = 0; text[i]; ++i) {
    glRasterPos2f(x, y - spacing * i);
    glutBitmapCharacter(font, static_cast<unsigned char>(text[i]));
  }
}

void circunference(double radius, double cx, double cy, int filled) {
  GLfloat c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  const float r = static_cast<float>(radius), x = static_cast<float>(cx), y = static_cast<float>(cy);
  if (filled) add_disc(LAYER_MARKERS, c, r, x, y);
  else add_circle_outline(LAYER_SYMBOLS, c, r, x, y);
}

void pie_chart(float x, float y, float radius, const float rgb[3], float percent, const float along[2],
               const char* second_line, float rank) {
  add_pie(rgb, radius, x, y, percent);
  // whole_part, not a cast to int: a corrupt percentage must not overflow the conversion
  const std::string label = gcvt_text(whole_part(percent), 6) + "%";
  const char* lines[2] = {label.c_str(), second_line};
  const int count = second_line ? 2 : 1;
  void* font = look::text_font();
  float w, h;
  label_size(lines, count, look::label_line_px, font, &w, &h);
  // Round the pie, clear of it and of its own branch: first where the branch does not run (above
  // or below a branch running across, beside one running up), then the corners the branch does
  // not pass through; with no direction known, every side and corner.
  const float r = radius * pixels_per_unit(), g = look::label_gap_px, d = 0.7071f * r + g;
  const float middle = -0.5f * look::digit_height_px - 0.5f * (count - 1) * look::label_line_px;
  const Label_Place above{x, y, -0.5f * w, r + g}, below{x, y, -0.5f * w, -r - g - h};
  const Label_Place right{x, y, r + g, middle}, left{x, y, -r - g - w, middle};
  const Label_Place up_right{x, y, d, d}, up_left{x, y, -d - w, d}, down_right{x, y, d, -d - h},
      down_left{x, y, -d - w, -d - h};
  Label_Place places[8];
  int n = 0;
  if (!along) {
    for (const Label_Place& p : {right, above, left, below, up_right, up_left, down_right, down_left}) places[n++] = p;
  } else {
    const bool across = std::fabs(along[0]) >= std::fabs(along[1]);
    places[n++] = across ? above : right;
    places[n++] = across ? below : left;
    const float slope = along[0] * along[1];
    if (!(slope > 0)) {
      places[n++] = up_right;
      places[n++] = down_left;
    }
    if (!(slope < 0)) {
      places[n++] = up_left;
      places[n++] = down_right;
    }
  }
  add_label(look::black, rank, lines, count, look::label_line_px, false, places, n, font);
}
