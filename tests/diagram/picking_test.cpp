// Picking in the detail diagram: OpenGL selection with a 5 x 5 pixel pick region in a real
// window, reading the hit records that the diagram leaves.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <vector>

#include "diagram/detail.h"
#include "diagram/symbols.h"
#include "model/state.h"
#include "tests/diagram/feedback.h"
#include "tests/support/network.h"

using namespace support;

namespace {

// One hit record: the names on the stack when the hit happened, bottom first.
using Hit = std::vector<GLuint>;

// Selects with a 5 x 5 region around window pixel (x, y), the base name 0 pushed first, as a
// click in the detail window does; returns the hit records (empty on no hit).
std::vector<Hit> pick(int x, int y) {
  static GLuint buffer[1024];
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glSelectBuffer(1024, buffer);
  glRenderMode(GL_SELECT);
  glInitNames();
  glPushName(0);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluPickMatrix(x, y, 5, 5, viewport);
  gluOrtho2D(0, 400, 0, 400);
  glMatrixMode(GL_MODELVIEW);
  Plot_Detail(GL_SELECT);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  GLint hits = glRenderMode(GL_RENDER);
  std::vector<Hit> out;
  GLuint* p = buffer;
  for (GLint h = 0; h < hits; ++h) {
    GLuint names = *p;
    p += 3;  // count, min depth, max depth
    out.emplace_back(p, p + names);
    p += names;
  }
  return out;
}

class PickHits : public ::testing::Test {
 protected:
  void SetUp() override {
    use_window(400, 400);
    new_network();
    // Two horizontal branches, bus bars standing across their left ends.
    int a = add_bus(40.5f, 90.5f, 40.5f, 130.5f), b = add_bus(360.5f, 90.5f, 360.5f, 110.5f);
    int c = add_bus(40.5f, 190.5f, 40.5f, 210.5f), d = add_bus(360.5f, 190.5f, 360.5f, 210.5f);
    set_polyline(add_branch(c, d, 0), {{40.5f, 200.5f}, {360.5f, 200.5f}});  // index 0
    lower = set_polyline(add_branch(a, b, 0), {{40.5f, 100.5f}, {360.5f, 100.5f}});
    set_polyline(add_branch(a, b, 0), {{40.5f, 100.5f}, {200.5f, 103.5f}, {360.5f, 100.5f}});  // a close twin
    branch_num = 2;  // the twin joins only where a test says so
    detail_visible_coords = whole;
  }
  void TearDown() override { detail_visible_coords = nullptr; }
  float whole[4] = {0, 0, 400, 400};
  int lower = 0;
};

}  // namespace

TEST_F(PickHits, ClickOnABranchLineGivesOneHitNamedByItsIndex) {
  for (int k : {0, 1}) {
    std::vector<Hit> hits = pick(200, k == 0 ? 200 : 100);
    ASSERT_EQ(hits.size(), 1u) << "branch " << k;
    ASSERT_EQ(hits[0].size(), 2u) << "branch " << k;
    EXPECT_EQ(hits[0][0], 0u);
    EXPECT_EQ(hits[0].back(), static_cast<GLuint>(k));
  }
}

TEST_F(PickHits, IntervalModeNamesNoBranch) {
  show_interval = 1;
  horario = 0;
  std::vector<Hit> hits = pick(200, 100);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], Hit({0}));
}

TEST_F(PickHits, BusSymbolAloneHitsWithoutABranchName) {
  std::vector<Hit> hits = pick(40, 125);  // the upper end of the bar, clear of the line
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], Hit({0}));
}

TEST_F(PickHits, EmptySpaceHitsNothingAndTwoBranchesGiveTwoHits) {
  EXPECT_TRUE(pick(200, 300).empty());
  branch_num = 3;
  std::vector<Hit> hits = pick(200, 101);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].back(), 1u);
  EXPECT_EQ(hits[1].back(), 2u);
}

TEST_F(PickHits, GeneratorTextsAddNoHits) {
  // A view scaled so that a render writes the generator texts; a pick must not hit them.
  bus[0].type = 2;
  bus[0].gen_mw = 100;
  Gbus[0].gen_x = 100;
  Gbus[0].gen_y = 300;
  const float scale = generator_text_min_scale;  // pixels per unit the diagram believes in
  float scaled[4] = {0, 0, 400 / scale, 400};
  detail_visible_coords = scaled;
  // The MW text starts 4 pixels right of the circle (centre (100, 320.5), radius 5.5) and
  // 2 pixels above its centre: at (108.7, 322.1) in this 1:1 pick view.
  EXPECT_TRUE(pick(110, 322).empty());
}
