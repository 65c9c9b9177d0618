// Pies drawn from arrays send GLU's own vertices and light the same pixels as GLU's disks.
#define GL_GLEXT_PROTOTYPES
#include "diagram/pie_geometry.h"

#include <GL/freeglut.h>
#include <GL/glext.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "diagram/disc_outline.h"
#include "diagram/line_pixels.h"
#include "diagram/primitives.h"
#include "diagram/sector_pixels.h"
#include "tests/diagram/feedback.h"

using namespace support;

namespace {

using Point = std::pair<float, float>;
using Triangle = std::array<Point, 3>;
using Segment2 = std::pair<Point, Point>;

// What GLU sent, in drawing units exactly: texture coordinates generated from the vertices
// themselves (x and y planes) and read back through feedback.
struct Sent {
  std::vector<Triangle> triangles;  // corners sorted: the renderer may start a triangle anywhere
  std::vector<Segment2> segments;
};

Sent glu_sends(double radius, int slices, double start, double sweep, GLenum style) {
  static std::vector<GLfloat> buffer(1 << 20);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
  glRenderMode(GL_FEEDBACK);
  const GLfloat sx[4] = {1, 0, 0, 0}, ty[4] = {0, 1, 0, 0};
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
  glTexGenfv(GL_S, GL_OBJECT_PLANE, sx);
  glTexGenfv(GL_T, GL_OBJECT_PLANE, ty);
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_GEN_T);
  // Texture coordinates are only worked out for a unit with a texture in use.
  static GLuint texture = 0;
  if (!texture) {
    const unsigned char texel[4] = {255, 255, 255, 255};
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  glEnable(GL_TEXTURE_2D);
  GLUquadric* q = gluNewQuadric();
  gluQuadricDrawStyle(q, style);
  gluQuadricNormals(q, GLU_NONE);
  gluPartialDisk(q, 0.0, radius, slices, 1, start, sweep);
  gluDeleteQuadric(q);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glDisable(GL_TEXTURE_2D);
  GLint n = glRenderMode(GL_RENDER);
  Sent out;
  EXPECT_GE(n, 0) << "feedback buffer overflow";
  const int stride = 3 + 4 + 4;  // window x y z, colour, texture s t r q
  auto point = [&](GLint k) { return Point(buffer[k + 7], buffer[k + 8]); };
  for (GLint k = 0; k < n;) {
    const int token = static_cast<int>(buffer[k++]);
    if (token == GL_POLYGON_TOKEN) {
      const int count = static_cast<int>(buffer[k++]);
      EXPECT_EQ(count, 3);
      Triangle t;
      for (int m = 0; m < count; ++m, k += stride)
        if (m < 3) t[m] = point(k);
      std::sort(t.begin(), t.end());
      out.triangles.push_back(t);
    } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      out.segments.push_back({point(k), point(k + stride)});
      k += 2 * stride;
    } else {
      ADD_FAILURE() << "unexpected feedback token " << token;
      break;
    }
  }
  return out;
}

std::vector<Triangle> fan_triangles(const std::vector<float>& fan) {
  std::vector<Triangle> out;
  for (size_t k = 2; k + 3 < fan.size(); k += 2) {
    Triangle t = {Point(fan[0], fan[1]), Point(fan[k], fan[k + 1]),
                  Point(fan[k + 2], fan[k + 3])};
    std::sort(t.begin(), t.end());
    out.push_back(t);
  }
  return out;
}

std::vector<Segment2> strip_segments(const std::vector<std::vector<float>>& strips) {
  std::vector<Segment2> out;
  for (const std::vector<float>& s : strips)
    for (size_t k = 0; k + 3 < s.size(); k += 2)
      out.push_back({Point(s[k], s[k + 1]), Point(s[k + 2], s[k + 3])});
  return out;
}

// Where two lists first differ, for the failure message; empty when they are equal.
template <class T>
std::string first_difference(const std::vector<T>& a, const std::vector<T>& b) {
  if (a == b) return "";
  size_t k = 0;
  while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
  std::string out = "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
                    ", first difference at " + std::to_string(k);
  if (k < a.size() && k < b.size()) out += ": " + ::testing::PrintToString(a[k]) + " and " + ::testing::PrintToString(b[k]);
  return out;
}

struct Disk_Case {
  double radius;
  int slices;
  double start, sweep;
};

// The sweeps pie_chart asks for (360 - s for the outline, -s for the sector) at loadings of
// 0, 0.5, 37, 80, 99.5, 100, 150 and -20 %, and GLU's slice limit either side.
const Disk_Case disks[] = {
    {10, 500, 90, 360},      {10, 500, 90, -0.0},   {10, 500, 90, 358.2},  {10, 500, 90, -1.8},
    {10, 500, 90, 226.8},    {10, 500, 90, -133.2}, {10, 500, 90, 72},     {10, 500, 90, -288},
    {10, 500, 90, 1.8},      {10, 500, 90, -358.2}, {10, 500, 90, 0},      {10, 500, 90, -360},
    {10, 500, 90, -180},     {10, 500, 90, -540},   {10, 500, 90, 432},    {10, 500, 90, 72.0001},
    {15, 239, 30, 100},      {15, 240, 30, 100},    {7.5, 2, 45, 300},     {7.5, 1, 45, 300},
    {0, 500, 90, 100},       {-3, 500, 90, 100},
};

TEST(PieGeometry, ArraysHoldGluOwnVertices) {
  use_window(300, 300, -150, -150);
  for (const Disk_Case& d : disks) {
    SCOPED_TRACE("radius " + std::to_string(d.radius) + " slices " + std::to_string(d.slices) +
                 " start " + std::to_string(d.start) + " sweep " + std::to_string(d.sweep));
    Sent fill = glu_sends(d.radius, d.slices, d.start, d.sweep, GLU_FILL);
    std::vector<Triangle> ours = fan_triangles(partial_disk_fan(d.radius, d.slices, d.start, d.sweep));
    std::vector<Triangle> theirs = fill.triangles;
    // The renderer leaves out triangles without area; so may the comparison.
    auto no_area = [](const Triangle& t) {
      return (t[1].first - t[0].first) * (t[2].second - t[0].second) ==
             (t[2].first - t[0].first) * (t[1].second - t[0].second);
    };
    ours.erase(std::remove_if(ours.begin(), ours.end(), no_area), ours.end());
    theirs.erase(std::remove_if(theirs.begin(), theirs.end(), no_area), theirs.end());
    EXPECT_EQ(first_difference(ours, theirs), "") << "filled";

    Sent outline = glu_sends(d.radius, d.slices, d.start, d.sweep, GLU_SILHOUETTE);
    EXPECT_EQ(first_difference(strip_segments(partial_disk_silhouette(d.radius, d.slices, d.start,
                                                                      d.sweep)),
                               outline.segments),
              "")
        << "outline";
  }
}

// The inner arc of a pie's outline is a strip of lines of no length, which is left out.
TEST(PieGeometry, ZeroLengthLinesLightNoPixel) {
  const int W = 40, H = 40;
  use_window(W, H);
  clear_white();
  glColor3f(0, 0, 0);
  for (float x = 4; x < 36; x += 0.125f)
    for (float y : {4.0f, 4.5f, 10.25f, 20.5f, 30.0f + x / 64.0f}) {
      glBegin(GL_LINE_STRIP);
      for (int k = 0; k < 5; ++k) glVertex2f(x, y);
      glEnd();
    }
  EXPECT_EQ(read_pixels(0, 0, W, H).count(WHITE, 0), W * H);
  EXPECT_TRUE(zero_length_strip({3, 4, 3, 4, 3, 4}));
  EXPECT_FALSE(zero_length_strip({3, 4, 3, 4, 3, 4.0001f}));
}

class PieChart : public ::testing::Test {
 protected:
  void TearDown() override { set_retained_geometry(true); }
};

struct Pie_View {
  const char* what;
  int w, h;
  float left, bottom, units_per_pixel;
};

// Loadings the detail view shows (whole percents, past 100 and below 0 from corrupt data), at
// places and scales the detail view draws them: zoom 1, 2, 4 and 6 of a full-size diagram, and a
// close view where the pie is too large to be drawn by its pixels. Pies of other radii put the
// arcs at other places across the pixels.
TEST_F(PieChart, ArraysLightTheSamePixelsAsGlu) {
  const float percents[] = {0,  1,  2,  3,  5,  8,  12, 13,  25,  33,  37,  49,  50,  51,  63,
                            66, 75, 80, 87, 90, 95, 97, 98,  99,  100, 101, 150, 420, -20,
                            std::numeric_limits<float>::infinity()};
  const float radii[] = {10, 6.3f, 13.7f};
  // Colours of channels 0 and 1 (as the program's are), one with channels halfway between two
  // 8-bit levels (25.5 and 76.5 of 255) and one on levels (204), which the renderer may round
  // otherwise in rectangles than in triangles.
  const float colours[5][3] = {{1, 0, 0}, {0, 0, 1}, {0.8f, 0.1f, 0.3f}, {0, 1, 1}, {1, 0.8f, 0}};
  const Pie_View views[] = {
      {"zoom 1", 891, 630, 0, 0, 2444.0f / 891.0f},
      {"zoom 2", 891, 630, 611, 441, 1222.0f / 891.0f},
      {"zoom 4", 891, 630, 916.5f, 661.5f, 611.0f / 891.0f},
      {"zoom 6", 891, 630, 1018.3f, 735.1f, 407.3f / 891.0f},
      {"close", 300, 300, 1000, 700, 0.1f},
  };
  for (const Pie_View& v : views) {
    SCOPED_TRACE(v.what);
    use_window(v.w, v.h);
    GLuint query = 0;  // of this window's own context
    glGenQueries(1, &query);
    set_view(v.left, v.left + v.w * v.units_per_pixel, v.bottom, v.bottom + v.h * v.units_per_pixel);
    for (float radius : radii) {
      // The last radius with blending on, as a smooth bus dot drawn before leaves it.
      const bool blend = radius == radii[2];
      SCOPED_TRACE("radius " + std::to_string(radius));
      GLuint primitives = 0;  // what the renderer was sent, counted
      auto draw = [&](bool arrays) {
        set_retained_geometry(arrays);
        clear_white();
        glBeginQuery(GL_PRIMITIVES_GENERATED, query);
        if (blend) {
          glEnable(GL_BLEND);
          glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        int n = 0;
        for (float p : percents)
          for (int k = 0; k < 5; ++k, ++n) {
            // spread over the view, at fractions of a unit that vary from pie to pie
            const float x = v.left + v.w * v.units_per_pixel * (0.1f + 0.8f * ((n * 37) % 97) / 97.0f) + k * 0.173f;
            const float y = v.bottom + v.h * v.units_per_pixel * (0.1f + 0.8f * ((n * 61) % 89) / 89.0f) + k * 0.291f;
            pie_chart(x, y, radius, colours[k][0], colours[k][1], colours[k][2], p, 500);
          }
        set_retained_geometry(true);
        glDisable(GL_BLEND);
        glEndQuery(GL_PRIMITIVES_GENERATED);
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
        return read_pixels(0, 0, v.w, v.h).rgb;
      };
      // Drawn twice: the second time the pies come by their pixels, the outline's read back.
      std::vector<unsigned char> glu = draw(false), first = draw(true);
      const GLuint primitives_first = primitives;
      std::vector<unsigned char> again = draw(true);  // the outlines are read back on the way
      draw(true);
      int differing = 0, differing_again = 0, drawn = 0;
      for (size_t i = 0; i < glu.size(); ++i) {
        differing += glu[i] != first[i];
        differing_again += glu[i] != again[i];
        drawn += glu[i] != 255;
      }
      EXPECT_EQ(differing, 0);
      EXPECT_EQ(differing_again, 0);
      EXPECT_GT(drawn, 1000) << "the pies show nowhere";
      // By their pixels from then on, where they are small enough and of channels 0 and 1: the
      // outline's lines, some 240 a pie, are gone (the labels' rectangles and the other colours'
      // lines stay).
      if (v.units_per_pixel > 0.6f) {
        EXPECT_LT(primitives * 5, primitives_first * 4) << primitives << " against " << primitives_first;
      }
      EXPECT_GT(primitives, 0u);
    }
    glDeleteQueries(1, &query);
  }
}

// Pie outlines drawn again into a framebuffer of their own and read back light exactly the
// pixels they light in the window: three radii, every whole percent, 1/16-pixel places, pies piled
// on one another (read in separate passes), at the detail view's scales, and in a viewport that
// leaves room for panels above and below. Whatever the reading changes is put back.
TEST(LinePixels, ReadBackIsWhatTheWindowShows) {
  const int W = 640, H = 560;
  struct View {
    const char* what;
    int bottom, height;  // viewport rows
    float units_per_pixel;
  } views[] = {{"zoom 1", 0, H, 2444.0f / 891.0f},
               {"zoom 2 between panels", 37, H - 37 - 51, 1222.0f / 891.0f},
               {"zoom 4", 0, H, 611.0f / 891.0f},
               {"zoom 6 between panels", 23, H - 23 - 15, 407.3f / 891.0f}};
  const float radii[] = {10, 6.3f, 13.7f};
  for (const View& view : views) {
    SCOPED_TRACE(view.what);
    use_window(W, H);
    const float u = view.units_per_pixel, left = 1000.0f, bottom = 700.0f;
    for (int round = 0; round < 6; ++round) {
      const float radius = radii[round % 3];
      clear_white();
      glViewport(0, view.bottom, W, view.height);
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glOrtho(left, left + W * u, bottom, bottom + view.height * u, -1, 1);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      glColor3f(0, 0, 0);
      glEnableClientState(GL_VERTEX_ARRAY);
      std::vector<Line_Drawing> drawings;
      // boxes a few pixels larger than the pie, inside the viewport (as the pies ask)
      const int reach = static_cast<int>(radius / u) + 4, cell = 2 * reach + 4;
      for (int j = 0; (j + 1) * cell <= view.height; ++j)
        for (int i = 0; (i + 1) * cell + cell / 2 <= W; ++i) {
          const int n = round * 1000 + j * 100 + i;
          const float sweep = (n % 101) * 3.6f;
          // 1/16-pixel steps; every seventh pie half over its neighbour
          const float fx = (n % 16) / 16.0f + (n % 7 == 0 ? cell / 2 : 0), fy = ((n / 16) % 16) / 16.0f;
          const float x = left + (i * cell + cell / 2 + fx) * u, y = bottom + (j * cell + cell / 2 + fy) * u;
          glPushMatrix();
          glTranslatef(x, y, 0.0f);
          Line_Drawing d;
          d.strips = partial_disk_silhouette(radius, 500, 90.0, 360.0f - sweep);
          for (const std::vector<float>& strip : d.strips) {
            glVertexPointer(2, GL_FLOAT, 0, strip.data());
            glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(strip.size() / 2));
          }
          glGetFloatv(GL_PROJECTION_MATRIX, d.projection);
          glGetFloatv(GL_MODELVIEW_MATRIX, d.modelview);
          glGetIntegerv(GL_VIEWPORT, d.viewport);
          d.window_height = H;
          const int cx = static_cast<int>(i * cell + cell / 2 + fx), cy = view.bottom + j * cell + cell / 2;
          d.box.x0 = cx - reach;
          d.box.y0 = cy - reach;
          d.box.w = d.box.h = 2 * reach + 1;
          drawings.push_back(d);
          glPopMatrix();
        }
      glDisableClientState(GL_VERTEX_ARRAY);
      Picture window = read_pixels(0, 0, W, H);

      GLint viewport[4], line_width, origin;
      GLfloat modelview[16];
      glGetIntegerv(GL_VIEWPORT, viewport);
      glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
      ASSERT_TRUE(read_line_pixels(drawings));
      GLint viewport_after[4];
      GLfloat modelview_after[16], width_after;
      glGetIntegerv(GL_VIEWPORT, viewport_after);
      glGetFloatv(GL_MODELVIEW_MATRIX, modelview_after);
      glGetFloatv(GL_LINE_WIDTH, &width_after);
      glGetIntegerv(GL_CLIP_ORIGIN, &origin);
      glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &line_width);
      EXPECT_TRUE(std::equal(viewport, viewport + 4, viewport_after));
      EXPECT_TRUE(std::equal(modelview, modelview + 16, modelview_after));
      EXPECT_EQ(width_after, 1.0f);
      EXPECT_EQ(origin, GL_LOWER_LEFT);
      EXPECT_EQ(line_width, 0) << "the window's framebuffer is bound again";

      // Every box as read against the window's pixels there.
      int differing = 0, lit = 0;
      for (const Line_Drawing& d : drawings) {
        ASSERT_EQ(d.box.lit.size(), static_cast<size_t>(d.box.w * d.box.h));
        for (int r = 0; r < d.box.h; ++r)
          for (int c = 0; c < d.box.w; ++c) {
            const bool read = d.box.lit[static_cast<size_t>(r) * d.box.w + c] != 0;
            const bool shown = window.at(d.box.x0 + c, d.box.y0 + r) == Rgb{0, 0, 0};
            lit += read;
            // a neighbour's lines may show inside a box that overlaps its own
            differing += read && !shown;
            if (!read && shown) {
              bool neighbours = false;
              for (const Line_Drawing& o : drawings)
                neighbours = neighbours || (&o != &d && d.box.x0 + c >= o.box.x0 && d.box.x0 + c < o.box.x0 + o.box.w &&
                                            d.box.y0 + r >= o.box.y0 && d.box.y0 + r < o.box.y0 + o.box.h);
              differing += !neighbours;
            }
          }
      }
      EXPECT_EQ(differing, 0) << "round " << round;
      EXPECT_GT(lit, 200) << "round " << round;
    }
  }
}

// A sector drawn by its pixels (whole-pixel rectangles, and the fan's own triangles around a
// pixel centre too near its edge to say) lights exactly the pixels of its fan: sweeps of every
// whole percent, sub-pixel places on a grid of 1/16 pixel and centres right on pixel centres
// (where the straight edges run through a column or row of them), at the detail view's scales.
TEST(SectorPixels, SameAsTheFanAtEverySweepAndSubPixelPlace) {
  struct Scale {
    const char* what;
    float units_per_pixel;
  } scales[] = {{"zoom 1", 2444.0f / 891.0f}, {"zoom 2", 1222.0f / 891.0f},
                {"zoom 4", 611.0f / 891.0f}, {"zoom 6", 407.3f / 891.0f}};
  const int W = 600, H = 600, cell = 40;  // a pie per cell, well apart
  for (const Scale& sc : scales) {
    SCOPED_TRACE(sc.what);
    use_window(W, H);
    const float u = sc.units_per_pixel, left = 1000.0f, bottom = 700.0f;  // far from the origin
    set_view(left, left + W * u, bottom, bottom + H * u);
    int sectors = 0, by_pixels = 0, compared = 0;
    size_t fan_triangles = 0, pixel_triangles = 0;
    for (int round = 0; round < 8; ++round) {
      auto draw = [&](bool pixels) {
        clear_white();
        glColor3f(1, 0, 1);  // channels 0 and 1, as pie_chart asks
        glEnableClientState(GL_VERTEX_ARRAY);
        int k = 0;
        for (int j = 0; j < H / cell; ++j)
          for (int i = 0; i < W / cell; ++i, ++k) {
            const int case_no = round * (W / cell) * (H / cell) + k;
            const double sweep = (case_no % 101) * 3.6;  // 0 to 100 %
            // 1/16 pixel steps across a pixel, and every fourth pie on a pixel centre
            const int step = (case_no / 101) % 256;
            const double fx = case_no % 4 == 0 ? 0.5 : (step % 16) / 16.0;
            const double fy = case_no % 4 == 0 ? 0.5 : (step / 16) / 16.0;
            const float x = left + static_cast<float>((i * cell + cell / 2 + fx) * u);
            const float y = bottom + static_cast<float>((j * cell + cell / 2 + fy) * u);
            glPushMatrix();
            glTranslatef(x, y, 0.0f);
            const std::vector<float> fan = partial_disk_fan(10, 500, 90.0, -sweep);
            std::vector<float> v = fan;
            GLenum mode = GL_TRIANGLE_FAN;
            if (pixels && !fan.empty()) {
              std::vector<float> r = sector_triangles(fan, current_window_transform(), 48.0);
              ++sectors;
              if (case_no % 4 != 0) fan_triangles += fan.size() / 2 - 2;
              if (!r.empty()) {
                ++by_pixels;
                if (case_no % 4 != 0) pixel_triangles += r.size() / 6;
                v = r;
                mode = GL_TRIANGLES;
              }
            }
            if (!v.empty()) {
              glVertexPointer(2, GL_FLOAT, 0, v.data());
              glDrawArrays(mode, 0, static_cast<GLsizei>(v.size() / 2));
            }
            glPopMatrix();
          }
        glDisableClientState(GL_VERTEX_ARRAY);
        return read_pixels(0, 0, W, H).rgb;
      };
      std::vector<unsigned char> fan = draw(false), pixels = draw(true);
      int differing = 0;
      for (size_t i = 0; i < fan.size(); ++i) differing += fan[i] != pixels[i];
      EXPECT_EQ(differing, 0) << "round " << round;
      ++compared;
    }
    EXPECT_EQ(compared, 8);
    // Nearly every sector is drawn by its pixels (the rest, covering no pixel, by the fan), off
    // pixel centres in far fewer triangles than the fan's (on one, the pixel there is settled
    // by every triangle of the fan).
    EXPECT_GT(by_pixels, sectors * 9 / 10) << by_pixels << " of " << sectors;
    EXPECT_LT(pixel_triangles * 3, fan_triangles) << pixel_triangles << " against " << fan_triangles;
  }
}

}  // namespace
