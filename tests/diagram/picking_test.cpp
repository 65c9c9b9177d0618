// Picking in the detail diagram: the branch line nearest a click, within the reach the detail
// window gives it, among the branches the diagram draws.
#include "diagram/branch_index.h"

#include <gtest/gtest.h>

#include "model/state.h"
#include "tests/support/network.h"

using namespace support;

namespace {

class NearestBranch : public ::testing::Test {
 protected:
  void SetUp() override {
    new_network();
    // Two horizontal branches, bus bars standing across their left ends; a close twin of the
    // upper one, 3 units above it in the middle, joins where a test says so.
    int a = add_bus(40.5f, 90.5f, 40.5f, 130.5f), b = add_bus(360.5f, 90.5f, 360.5f, 110.5f);
    int c = add_bus(40.5f, 190.5f, 40.5f, 210.5f), d = add_bus(360.5f, 190.5f, 360.5f, 210.5f);
    set_polyline(add_branch(c, d, 0), {{40.5f, 200.5f}, {360.5f, 200.5f}});  // index 0
    set_polyline(add_branch(a, b, 0), {{40.5f, 100.5f}, {360.5f, 100.5f}});  // index 1
    set_polyline(add_branch(a, b, 0), {{40.5f, 100.5f}, {200.5f, 103.5f}, {360.5f, 100.5f}});
    branch_num = 2;
  }
  void TearDown() override { reset_state(); }
  float whole[4] = {0, 0, 400, 400};
};

TEST_F(NearestBranch, AClickOnOrNearALinePicksItAndEmptySpaceNothing) {
  struct Case {
    float x, y, reach;
    int branch;
  };
  const Case cases[] = {
      {200.5f, 200.5f, 4, 0},  {200.5f, 100.5f, 4, 1}, {200.5f, 96.6f, 4, 1},  // on, 3.9 below
      {200.5f, 95.5f, 4, -1},  {200.5f, 300, 4, -1},   {200.5f, 95.5f, 6, 1},  // reach decides
      {20, 100.5f, 4, -1},     {38, 102, 4, 1},  // beyond the line's end; near its end
      {40.5f, 125, 4, -1},  // the upper end of a bus bar, clear of the line
  };
  for (const Case& c : cases)
    EXPECT_EQ(nearest_branch(c.x, c.y, c.reach, whole), c.branch) << c.x << ", " << c.y;
}

// Between two lines of a bundle a click picks the nearer one, not nothing.
TEST_F(NearestBranch, OfTwoCloseLinesTheNearerIsPicked) {
  branch_num = 3;
  EXPECT_EQ(nearest_branch(200.5f, 101.0f, 4, whole), 1);  // 0.5 from the lower, 2.5 from the twin
  EXPECT_EQ(nearest_branch(200.5f, 103.0f, 4, whole), 2);  // 2.5 and 0.5
  EXPECT_EQ(nearest_branch(120.5f, 101.0f, 4, whole), 1);
}

TEST_F(NearestBranch, OnlyBranchesTheDiagramDrawsArePicked) {
  show_interval = 1;  // interval mode: a pick selects no branch
  EXPECT_EQ(nearest_branch(200.5f, 100.5f, 4, whole), -1);
  show_interval = 0;
  branch[1].circuit = 2;  // above the level shown
  current_circuit = 1;
  EXPECT_EQ(nearest_branch(200.5f, 100.5f, 4, whole), -1);
  current_circuit = 2;
  EXPECT_EQ(nearest_branch(200.5f, 100.5f, 4, whole), 1);
  const float above[4] = {0, 150, 400, 400};  // the view leaves branch 1 out
  EXPECT_EQ(nearest_branch(200.5f, 100.5f, 4, above), -1);
  EXPECT_EQ(nearest_branch(200.5f, 200.5f, 4, above), 0);
}

// The grid follows the drawings: a moved line is picked where it is now.
TEST_F(NearestBranch, AMovedLineIsPickedWhereItIsNow) {
  EXPECT_EQ(nearest_branch(200.5f, 250.5f, 4, whole), -1);
  Gbranch[0].points[0][1] = Gbranch[0].points[1][1] = 250.5f;
  EXPECT_EQ(nearest_branch(200.5f, 250.5f, 4, whole), 0);
  EXPECT_EQ(nearest_branch(200.5f, 200.5f, 4, whole), -1);
}

// Transformer symbol codes in a polyline are no points: the line runs on across them.
TEST_F(NearestBranch, TransformerCodesAreSteppedOver) {
  set_polyline(0, {{40.5f, 200.5f}, {-1, 0}, {360.5f, 200.5f}});
  EXPECT_EQ(nearest_branch(200.5f, 200.5f, 4, whole), 0);
  EXPECT_EQ(nearest_branch(0.5f, 0.5f, 4, whole), -1) << "the code is not a point at (-1, 0)";
}

}  // namespace
