// Where labels go, without drawing: the higher rank chooses first, a label takes the first of its
// places that is free, symbols and labels already placed block, places not wholly on the window
// are passed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "diagram/label_space.h"

namespace {

// Each label holds its rank, the index of its first place and its number of places, so labels
// share one places list. chosen has one entry per label: an index into places, or -1 when it is
// left out.
struct Case {
  const char* what;
  std::vector<Px_Box> symbols;
  std::vector<Label_Places> labels;
  std::vector<Px_Box> places;
  std::vector<int> chosen;
};

TEST(LabelSpace, EachLabelTakesItsFirstFreePlaceHighestRankFirst) {
  // a and b_over_a share the area 20..30 by 15..20, while a and a_right only touch at x = 30.
  const Px_Box a{10, 10, 30, 20}, a_right{30, 10, 50, 20}, b_over_a{20, 15, 40, 25}, far{100, 100, 120, 110};
  // In the case where the loser moves on, the label of rank 5 takes place 2 first; that covers
  // part of place 0, so the label of rank 1 goes to place 1, giving {1, 2}.
  const Case cases[] = {
      {"alone, first place", {}, {{1, 0, 2}}, {a, far}, {0}},
      {"a symbol blocks the first place", {{15, 12, 16, 13}}, {{1, 0, 2}}, {a, far}, {1}},
      {"boxes that only share an edge do not meet", {}, {{2, 0, 1}, {1, 1, 1}}, {a, a_right}, {0, 1}},
      {"the higher rank wins, given last", {}, {{1, 0, 1}, {5, 1, 1}}, {a, b_over_a}, {-1, 1}},
      {"the loser takes its next place", {}, {{1, 0, 2}, {5, 2, 1}}, {a, far, b_over_a}, {1, 2}},
      {"equal ranks: the first given wins", {}, {{3, 0, 1}, {3, 1, 1}}, {a, b_over_a}, {0, -1}},
      {"no free place: left out", {{0, 0, 200, 200}}, {{9, 0, 2}}, {a, far}, {-1}},
      {"a place off the window is passed over", {}, {{1, 0, 2}}, {{-50, 10, -30, 20}, a}, {1}},
      {"a place partly off the window is passed over", {}, {{1, 0, 2}}, {{190, 10, 210, 20}, a}, {1}},
      {"a place touching the window's edges is taken", {}, {{1, 0, 1}}, {{0, 0, 200, 10}}, {0}},
      {"a symbol off the window blocks nothing", {{-50, -50, -10, -10}}, {{1, 0, 1}}, {a}, {0}},
      {"a corrupt rank goes last", {}, {{NAN, 0, 1}, {-1e30f, 1, 1}}, {a, b_over_a}, {-1, 1}},
      {"places beyond the list are ignored", {}, {{1, 1, 5}}, {a, far}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(place_labels(200, 200, c.symbols, c.labels, c.places), c.chosen);
  }
  EXPECT_EQ(place_labels(0, 200, {}, {{1, 0, 1}}, {a}), std::vector<int>{-1}) << "no window, no place";
}

// Thousands of labels in a crowd: every one placed or left out, none over another.
TEST(LabelSpace, ACrowdEndsWithNoTwoLabelsOverEachOther) {
  std::vector<Label_Places> labels;
  std::vector<Px_Box> places;
  for (int k = 0; k < 4000; ++k) {
    // A fixed scatter, the same on every run. Positions repeat after 2000 labels, so each is used
    // twice, with different ranks.
    const float x = static_cast<float>((k * 37) % 500), y = static_cast<float>((k * 91) % 400);
    // The size is read before this label's places are added, so it is the index of the first of
    // its four.
    labels.push_back({static_cast<float>(k % 13), static_cast<int>(places.size()), 4});
    // Each place is 24 by 10 and lies 8 right and 3 down from the one before, so a label's own
    // places overlap too.
    for (int p = 0; p < 4; ++p) places.push_back({x + 8 * p, y - 3 * p, x + 8 * p + 24, y - 3 * p + 10});
  }
  const std::vector<int> chosen = place_labels(500, 400, {}, labels, places);
  std::vector<Px_Box> taken;
  for (int c : chosen)
    if (c >= 0) taken.push_back(places[c]);
  // The lower bound keeps the pair check below from passing on a nearly empty result. The window
  // holds at most 500 * 400 / 240, about 833 boxes, so some of the 4000 must be left out.
  EXPECT_GT(taken.size(), 300u);
  EXPECT_LT(taken.size(), labels.size());
  for (size_t i = 0; i < taken.size(); ++i)
    for (size_t j = i + 1; j < taken.size(); ++j) {
      const Px_Box &p = taken[i], &q = taken[j];
      // Strict comparisons let boxes share an edge, as in the table of cases above.
      ASSERT_FALSE(p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1) << i << " and " << j;
    }
}

}  // namespace
