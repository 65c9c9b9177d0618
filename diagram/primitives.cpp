// Text and shape primitives shared by the diagrams and the charts: bitmap text, circles, pie charts.
#include "diagram/primitives.h"

#include <GL/freeglut.h>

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

void pie_chart(float x, float y, float radius, const float rgb[3], float percent) {
  add_pie(rgb, radius, x, y, percent);
  // whole_part, not a cast to int: a corrupt percentage must not overflow the conversion
  const std::string label = gcvt_text(whole_part(percent), 6) + "%";
  add_text(look::black, x - 2.0f, y - 1.0f, label.c_str(), look::text_font());
}
