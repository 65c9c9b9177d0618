// A pie's label stands clear of every shape in a real window: found whole, glyph for glyph, with
// nothing but background around it, whichever way its branch runs, with flow arrows on or off.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "diagram/detail.h"
#include "diagram/frame.h"
#include "diagram/picture_cache.h"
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

// Twelve overloaded branches with their pies on one point: their labels cannot all stand round
// it. Those that do are the highest loadings, each whole, none over another.
TEST(PieLabels, WhereLabelsCrowdTheHigherLoadingsKeepTheirs) {
  use_window(400, 400);
  new_network();
  add_bus(20.5f, 180.5f, 20.5f, 220.5f);
  add_bus(380.5f, 180.5f, 380.5f, 220.5f);
  const int loadings[12] = {75, 91, 73, 88, 99, 71, 84, 95, 77, 80, 93, 86};  // in no order
  for (int k = 0; k < 12; ++k) {
    set_polyline(add_branch(1, 2, 0.1f), {{20.5f, 200.5f}, {380.5f, 200.5f}}, 200.5f, 200.5f);
    load_all_hours(k, static_cast<float>(loadings[k]));
  }
  show_interval = 1;
  horario = 0;
  detail_visible_coords = whole_window;
  clear_white();
  Plot_Detail();
  detail_visible_coords = nullptr;
  std::vector<int> shown;
  for (const Frame_Text& t : last_frame_texts()) shown.push_back(std::stoi(t.text));
  ASSERT_GE(shown.size(), 2u);
  ASSERT_LT(shown.size(), 12u);
  std::sort(shown.begin(), shown.end(), std::greater<int>());
  std::vector<int> highest(loadings, loadings + 12);
  std::sort(highest.begin(), highest.end(), std::greater<int>());
  highest.resize(shown.size());
  EXPECT_EQ(shown, highest);
  // Each found whole, glyph for glyph, with background round it: over nothing, under nothing.
  const std::vector<Frame_Text> texts = last_frame_texts();
  std::vector<Pattern> patterns;
  for (const Frame_Text& t : texts) patterns.push_back(label_alone(t.text));
  detail_visible_coords = whole_window;
  clear_white();
  Plot_Detail();
  detail_visible_coords = nullptr;
  for (size_t n = 0; n < texts.size(); ++n)
    EXPECT_TRUE(found_near(patterns[n], static_cast<int>(texts[n].x), static_cast<int>(texts[n].y), 3))
        << "\"" << texts[n].text << "\" is not whole";
  reset_state();
}

// The detail window's panel covers its bottom rows: a label that would stand there (beside a pie
// on an upright branch just above the panel) stands above it instead; with nothing covering, beside.
TEST(PieLabels, KeepOffTheRowsAPanelCovers) {
  use_window(400, 400);
  new_network();
  add_bus(190.5f, 5.5f, 210.5f, 5.5f);
  add_bus(190.5f, 395.5f, 210.5f, 395.5f);
  set_polyline(add_branch(1, 2, 0.1f), {{200.5f, 5.5f}, {200.5f, 395.5f}}, 200.5f, 48.5f);
  load_all_hours(0, 120);
  show_interval = 1;
  horario = 0;
  detail_visible_coords = whole_window;
  set_picture_caching(false);  // the viewer's panel changes the view with its height; here it does not
  for (int covered : {0, 50, 0}) {
    SCOPED_TRACE(covered);
    cover_window_bottom(covered);
    clear_white();
    Plot_Detail();
    cover_window_bottom(0);
    const std::vector<Frame_Text> texts = last_frame_texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "120%");
    if (covered) {
      EXPECT_GE(texts[0].y, covered + 1) << "above the panel";
    } else {
      EXPECT_GT(texts[0].x, 210) << "beside the pie, right of it";
      EXPECT_LT(texts[0].y, 48.5f);
    }
  }
  set_picture_caching(true);
  detail_visible_coords = nullptr;
  reset_state();
}

// A pie whose centre lies just past the window's top shows its lower part; its label, which
// could stand below it in the window, would name nothing seen: there is none. Moved into the
// window, it has its label.
TEST(PieLabels, NoneForAPieWhoseCentreIsOffTheWindow) {
  use_window(400, 400);
  for (float y : {404.5f, 396.5f}) {
    SCOPED_TRACE(y);
    new_network();
    add_bus(190.5f, 300.5f, 210.5f, 300.5f);
    add_bus(190.5f, 420.5f, 210.5f, 420.5f);
    set_polyline(add_branch(1, 2, 0.1f), {{200.5f, 300.5f}, {200.5f, 420.5f}}, 200.5f, y);
    load_all_hours(0, 120);
    show_interval = 1;
    horario = 0;
    detail_visible_coords = whole_window;
    clear_white();
    Plot_Detail();
    detail_visible_coords = nullptr;
    EXPECT_EQ(last_frame_texts().size(), y < 400 ? 1u : 0u);
  }
  reset_state();
}

}  // namespace
