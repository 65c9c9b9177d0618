// A pie's label stands clear of every shape in a real window: found whole, glyph for glyph, with
// nothing but background around it, whichever way its branch runs, with flow arrows on or off.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/detail.h"
#include "diagram/primitives.h"
#include "model/state.h"
#include "tests/diagram/feedback.h"
#include "tests/support/network.h"

using namespace support;

namespace {

// The label drawn alone on white with a pixel of white all round: w x h pixels, rows from the bottom.
struct Pattern {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
};

Pattern label_alone(const std::string& text) {
  clear_white();
  glColor3f(0, 0, 0);
  OutputString(20, 20, text.c_str(), GLUT_BITMAP_HELVETICA_10);
  Pattern p;
  p.w = glutBitmapLength(GLUT_BITMAP_HELVETICA_10,
                         reinterpret_cast<const unsigned char*>(text.c_str())) + 2;
  p.h = 14;
  p.rgb = read_pixels(19, 17, p.w, p.h).rgb;  // from below the baseline to above the digits
  return p;
}

// True when the pattern is found exactly in the window's pixels within `reach` of (x, y).
bool found_near(const Pattern& p, int x, int y, int reach) {
  const int x0 = x - reach, y0 = y - reach, size = 2 * reach + p.w;
  const std::vector<unsigned char> area = read_pixels(x0, y0, size, size).rgb;
  for (int oy = 0; oy + p.h <= size; ++oy)
    for (int ox = 0; ox + p.w <= size; ++ox) {
      bool same = true;
      for (int r = 0; r < p.h && same; ++r)
        for (int c = 0; c < p.w * 3 && same; ++c)
          same = area[((oy + r) * size + ox) * 3 + c] == p.rgb[(r * p.w) * 3 + c];
      if (same) return true;
    }
  return false;
}

float whole_window[4] = {0, 0, 400, 400};

// Branches across, upright and slanted, each overloaded with its pie at the marker point midway.
TEST(PieLabels, StandClearOfThePieTheBranchAndTheFlowArrow) {
  use_window(400, 400);
  struct Case {
    float percent;
    int arrows;
  };
  for (const Case& c : {Case{187, 1}, Case{101, 0}, Case{101, 1}, Case{75, 1}}) {
    SCOPED_TRACE(std::to_string(c.percent) + (c.arrows ? " % with arrows" : " %"));
    new_network();
    const float marker[3][2] = {{200.5f, 60.5f}, {60.5f, 250.5f}, {250.5f, 250.5f}};
    add_bus(20.5f, 40.5f, 20.5f, 80.5f);
    add_bus(380.5f, 40.5f, 380.5f, 80.5f);
    set_polyline(add_branch(1, 2, 0.1f), {{20.5f, 60.5f}, {380.5f, 60.5f}}, marker[0][0], marker[0][1]);
    add_bus(40.5f, 150.5f, 80.5f, 150.5f);
    add_bus(40.5f, 350.5f, 80.5f, 350.5f);
    set_polyline(add_branch(4, 3, 0.1f), {{60.5f, 150.5f}, {60.5f, 350.5f}}, marker[1][0], marker[1][1]);
    add_bus(150.5f, 150.5f, 190.5f, 150.5f);
    add_bus(310.5f, 350.5f, 350.5f, 350.5f);
    set_polyline(add_branch(5, 6, 0.1f), {{170.5f, 150.5f}, {330.5f, 350.5f}}, marker[2][0], marker[2][1]);
    for (int k = 0; k < 3; ++k) {
      load_all_hours(k, c.percent);
      branch_dsp[k].flow_signed[0] = k == 1 ? -50.0f : 50.0f;
    }
    show_interval = 1;
    horario = 0;
    flow_arrows = c.arrows;
    const Pattern label = label_alone(std::to_string(static_cast<int>(c.percent)) + "%");
    clear_white();
    detail_visible_coords = whole_window;
    Plot_Detail();
    detail_visible_coords = nullptr;
    for (int k = 0; k < 3; ++k)
      EXPECT_TRUE(found_near(label, static_cast<int>(marker[k][0]), static_cast<int>(marker[k][1]), 40))
          << "branch " << k << ": its label is not clear of the shapes";
  }
  reset_state();
}

}  // namespace
