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

void pie_label_place(float x, float y, float radius, const float along[2], float width_px,
                     float* left, float* baseline) {
  const float unit = 1.0f / pixels_per_unit();
  const float gap = look::label_gap_px * unit;
  const bool across = along && std::fabs(along[0]) >= std::fabs(along[1]);
  if (across) {  // centred above the pie
    *left = x - 0.5f * width_px * unit;
    *baseline = y + radius + gap;
  } else {  // right of the pie, its digits centred on the pie's middle
    *left = x + radius + gap;
    *baseline = y - 0.5f * look::digit_height_px * unit;
  }
}

void pie_chart(float x, float y, float radius, const float rgb[3], float percent,
               const float along[2]) {
  add_pie(rgb, radius, x, y, percent);
  // whole_part, not a cast to int: a corrupt percentage must not overflow the conversion
  const std::string label = gcvt_text(whole_part(percent), 6) + "%";
  void* font = look::text_font();
  const float width = static_cast<float>(
      glutBitmapLength(font, reinterpret_cast<const unsigned char*>(label.c_str())));
  float left, baseline;
  pie_label_place(x, y, radius, along, width, &left, &baseline);
  add_text(look::black, left, baseline, label.c_str(), font);
}
