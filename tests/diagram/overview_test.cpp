// The overview and detail diagrams in a real window: colour rules, markers, drawing order,
// culling, visible area, and hours or indices that lie outside the tables.
//
//   colour tables   every row of both diagrams' tables, in normal and interval mode
//   pixels          the same rules as rendered
//   order, culling  what is drawn before what; a branch shows when its bounding box meets the view
//   bad input       hours outside the day, bus and branch counts outside the tables
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "diagram/detail.h"
#include "diagram/look.h"
#include "diagram/overview.h"
#include "model/state.h"
#include "tests/diagram/colour_rows.h"
#include "tests/diagram/feedback.h"
#include "tests/support/network.h"

using namespace support;

namespace {

const float GREEN_RGB[3] = {0, 1, 0}, RED_RGB[3] = {1, 0, 0}, BLUE_RGB[3] = {0, 0, 1};
// Colour globals set apart from the fixed colours, to tell which rule chose a colour.
const float CUSTOM_BRANCH[3] = {0.2f, 0.4f, 0.6f}, CUSTOM_PROBLEM[3] = {0.8f, 0.1f, 0.2f};

float whole_window[4] = {0, 0, 400, 400};

class Diagram : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memcpy(saved_branch, branch_color, sizeof saved_branch);
    std::memcpy(saved_problem, problem_branch_color, sizeof saved_problem);
    use_window(400, 400);
    build_colour_rows();
    detail_visible_coords = whole_window;
  }
  void TearDown() override {
    std::memcpy(branch_color, saved_branch, sizeof saved_branch);
    std::memcpy(problem_branch_color, saved_problem, sizeof saved_problem);
    detail_visible_coords = nullptr;
  }
  static void use_custom_colours() {
    std::memcpy(branch_color, CUSTOM_BRANCH, sizeof CUSTOM_BRANCH);
    std::memcpy(problem_branch_color, CUSTOM_PROBLEM, sizeof CUSTOM_PROBLEM);
  }
  float saved_branch[3], saved_problem[3];
};

struct Row_Expectation {
  Row row;
  const float* line;    // nullptr: the line is not drawn
  const float* marker;  // nullptr: no disc or pie
};

void expect_rows(const Captured& c, const std::vector<Row_Expectation>& rows, float marker_radius,
                 const std::string& what) {
  for (const Row_Expectation& e : rows) {
    std::string where = what + ", row " + std::to_string(e.row);
    std::vector<Vertex> line = line_colours(c, e.row);
    if (!e.line) {
      EXPECT_TRUE(line.empty()) << where << ": line drawn";
    } else {
      ASSERT_EQ(line.size(), 1u) << where;
      EXPECT_TRUE(colour_is(line[0], e.line))
          << where << ": line is " << line[0].r << " " << line[0].g << " " << line[0].b;
    }
    std::vector<Vertex> marker = marker_fill(c, e.row, marker_radius);
    if (!e.marker) {
      EXPECT_TRUE(marker.empty()) << where << ": marker drawn";
    } else {
      ASSERT_FALSE(marker.empty()) << where << ": no marker";
      for (const Vertex& v : marker) EXPECT_TRUE(colour_is(v, e.marker)) << where << ": marker";
    }
  }
}

}  // namespace

// ---------------------------------------------------------------- colour tables

TEST_F(Diagram, NormalModeColoursByTheDayWhateverTheColourSettings) {
  use_custom_colours();
  const std::vector<Row_Expectation> rows = {
      {PEAK_EXACTLY_70, RED_RGB, nullptr},  // 70.0 reaches the threshold
      {BELOW_70, BLUE_RGB, nullptr},
      {SELECTED, GREEN_RGB, nullptr},
      {HIDDEN_LEVEL_OVER, nullptr, nullptr},
      {OVER_AT_THE_HOUR, RED_RGB, nullptr},
  };
  expect_rows(capture([] { Plot_Main(); }), rows, 15, "overview");
  expect_rows(capture([] { Plot_Detail(); }), rows, 10, "detail");
}

TEST_F(Diagram, OverviewIntervalModeMarksTheHourOverloadsAndDropsTheSelection) {
  use_custom_colours();
  show_interval = 1;
  expect_rows(capture([] { Plot_Main(); }),
              {
                  {PEAK_EXACTLY_70, CUSTOM_BRANCH, nullptr},  // 70.0 is not above the threshold
                  {BELOW_70, CUSTOM_BRANCH, nullptr},
                  {SELECTED, CUSTOM_BRANCH, nullptr},
                  {HIDDEN_LEVEL_OVER, nullptr, CUSTOM_PROBLEM},
                  {OVER_AT_THE_HOUR, CUSTOM_PROBLEM, CUSTOM_PROBLEM},
              },
              15, "overview interval");
}

TEST_F(Diagram, DetailIntervalModeKeepsTheSelectionAndShowsPieCharts) {
  use_custom_colours();
  show_interval = 1;
  Captured c = capture([] { Plot_Detail(); });
  expect_rows(c,
              {
                  {PEAK_EXACTLY_70, CUSTOM_BRANCH, nullptr},
                  {BELOW_70, CUSTOM_BRANCH, nullptr},
                  {SELECTED, GREEN_RGB, nullptr},
                  {OVER_AT_THE_HOUR, CUSTOM_PROBLEM, CUSTOM_PROBLEM},  // pie, radius 10
              },
              10, "detail interval");
  expect_rows(c, {{HIDDEN_LEVEL_OVER, nullptr, CUSTOM_PROBLEM}}, 15, "detail interval hidden");
  EXPECT_TRUE(marker_fill(c, OVER_AT_THE_HOUR, 15).empty()) << "a pie, not a disc";

  // The selected branch turns to the problem colour with a pie once it is overloaded.
  selected_branch = OVER_AT_THE_HOUR;
  expect_rows(capture([] { Plot_Detail(); }),
              {{OVER_AT_THE_HOUR, CUSTOM_PROBLEM, CUSTOM_PROBLEM},
               {SELECTED, CUSTOM_BRANCH, nullptr}},
              10, "detail interval, overloaded selection");
}

TEST_F(Diagram, HiddenLevelsShowAgainWhenTheirVoltageLevelIsSelected) {
  show_interval = 1;
  for (int level : {2, 3}) {
    current_circuit = level;
    expect_rows(capture([] { Plot_Main(); }),
                {{HIDDEN_LEVEL_OVER, RED_RGB, RED_RGB}}, 15, "level " + std::to_string(level));
  }
}

TEST_F(Diagram, ColourRuleStoresTheColourItSets) {
  Branch_Color(PEAK_EXACTLY_70);
  GLfloat current[4];
  glGetFloatv(GL_CURRENT_COLOR, current);
  EXPECT_EQ(std::vector<float>(branch[PEAK_EXACTLY_70].color, branch[PEAK_EXACTLY_70].color + 3),
            std::vector<float>({1, 0, 0}));
  EXPECT_EQ(std::vector<float>(current, current + 3), std::vector<float>({1, 0, 0}));

  // With no hours to scan the branch keeps the colour it had.
  const float before[3] = {0.3f, 0.5f, 0.7f};
  std::memcpy(branch[BELOW_70].color, before, sizeof before);
  timeframe = 0;
  Branch_Color(BELOW_70);
  glGetFloatv(GL_CURRENT_COLOR, current);
  EXPECT_TRUE(std::memcmp(branch[BELOW_70].color, before, sizeof before) == 0);
  EXPECT_FLOAT_EQ(current[0], 0.3f);
}

// ---------------------------------------------------------------- pixels

TEST_F(Diagram, RenderedOverviewShowsDiscsOnlyWhereTheHourIsOverloaded) {
  show_interval = 1;
  clear_white();
  Plot_Main();
  const int mx = 300;
  auto y = [](Row r) { return static_cast<int>(row_y(r)); };
  EXPECT_EQ(pixel_at(100, y(OVER_AT_THE_HOUR)), RED);
  EXPECT_EQ(pixel_at(mx, y(OVER_AT_THE_HOUR) + 12), RED) << "disc of radius 15";
  EXPECT_EQ(pixel_at(mx, y(OVER_AT_THE_HOUR) + 17), WHITE);
  EXPECT_EQ(pixel_at(mx, y(HIDDEN_LEVEL_OVER) + 12), RED) << "disc of a hidden level";
  EXPECT_EQ(pixel_at(100, y(HIDDEN_LEVEL_OVER)), WHITE) << "no line of a hidden level";
  EXPECT_EQ(pixel_at(20, y(HIDDEN_LEVEL_OVER) + 6), WHITE) << "no bus of a hidden level";
  EXPECT_EQ(pixel_at(mx, y(PEAK_EXACTLY_70) + 12), WHITE) << "70.0 % has no disc";
  EXPECT_EQ(pixel_at(100, y(PEAK_EXACTLY_70)), BLUE);
  EXPECT_EQ(pixel_at(100, y(SELECTED)), BLUE);
  EXPECT_EQ(pixel_at(20, y(SELECTED) + 6), BLUE) << "bus bar";
}

TEST_F(Diagram, RenderedDetailShowsAFullPieWithItsWholePercentage) {
  show_interval = 1;
  branch_dsp[OVER_AT_THE_HOUR].percent[OVERLOAD_HOUR] = 123.7f;
  clear_white();
  Plot_Detail();
  const int mx = 300, my = static_cast<int>(row_y(OVER_AT_THE_HOUR));
  for (int a = 0; a <= 330; a += 30) {  // the label stands clear of the pie
    double t = a * 3.141592653589793 / 180;
    EXPECT_EQ(pixel_at(static_cast<int>(mx + 0.5 + 7 * std::cos(t)),
                       static_cast<int>(my + 0.5 + 7 * std::sin(t))),
              RED)
        << a << " degrees";
  }
  EXPECT_EQ(pixel_at(mx + 9, my + 9), WHITE) << "radius 10, not 15";
  EXPECT_EQ(pixel_at(100, my), RED);
  EXPECT_EQ(pixel_at(100, static_cast<int>(row_y(SELECTED))), GREEN);
  // The branch runs across: the label stands above the pie, centred.
  EXPECT_GT(read_pixels(mx - 15, my + 12, 30, 11).count(BLACK, 0), 10) << "label \"123%\"";
  EXPECT_EQ(read_pixels(mx - 12, my - 12, 25, 24).count(BLACK, 0), 0) << "nothing black on the pie";
}

// ---------------------------------------------------------------- order and culling

TEST_F(Diagram, OverviewDrawsBusesBeforeTheLineAndTheDetailAfterIt) {
  auto first_bus_and_line = [](const Captured& c, int* bus_at, int* line_at) {
    *bus_at = *line_at = -1;
    const float y = row_y(BELOW_70);
    for (int n = 0; n < static_cast<int>(c.segments.size()); ++n) {
      const Segment& s = c.segments[n];
      bool vertical_at_left = std::fabs(s.a.x - 20.5f) < 1e-3f && std::fabs(s.b.x - 20.5f) < 1e-3f &&
                              std::fabs(s.a.y - y) < 9 && std::fabs(s.b.y - y) < 9;
      if (vertical_at_left && *bus_at < 0) *bus_at = n;
      if (std::fabs(s.a.y - y) < 1e-3f && std::fabs(s.b.y - y) < 1e-3f && *line_at < 0) *line_at = n;
    }
  };
  int bus_at, line_at;
  first_bus_and_line(capture([] { Plot_Main(); }), &bus_at, &line_at);
  ASSERT_GE(bus_at, 0);
  ASSERT_GE(line_at, 0);
  EXPECT_LT(bus_at, line_at) << "overview";
  first_bus_and_line(capture([] { Plot_Detail(); }), &bus_at, &line_at);
  ASSERT_GE(bus_at, 0);
  EXPECT_GT(bus_at, line_at) << "detail";
}

// Two branches crossing at (200.5, 200.5), the later one in the table less loaded: the more loaded
// lies on top in both diagrams and modes. Past look::dense_view_branches branches (short fillers
// in a corner), what is not overloaded is drawn faint, buses too, and the overloaded lines lie
// over the buses: the red stands out among thousands of lines. Below it the colours and the
// layers stay as they were (the detail draws its buses over the lines).
TEST(DrawOrder, LoadedBranchesLieOnTopAndADenseViewDrawsTheRestFaint) {
  const Rgb faint_blue{153, 153, 255};
  float window[4] = {0, 0, 400, 400};
  for (bool detail : {false, true})
    for (bool dense : {false, true})
      for (int interval : {1, 0}) {
        SCOPED_TRACE(std::string(detail ? "detail" : "overview") + (dense ? ", dense" : ", small") +
                     (interval ? ", interval mode" : ", normal mode"));
        use_window(400, 400);
        new_network();
        add_bus(20.5f, 190.5f, 20.5f, 210.5f);
        add_bus(380.5f, 190.5f, 380.5f, 210.5f);
        add_bus(190.5f, 20.5f, 210.5f, 20.5f);
        add_bus(190.5f, 380.5f, 210.5f, 380.5f);
        add_bus(300.5f, 190.5f, 300.5f, 210.5f);  // a bus the loaded line passes over
        set_polyline(add_branch(1, 2, 0.1f), {{20.5f, 200.5f}, {380.5f, 200.5f}}, 100.5f, 200.5f);
        set_polyline(add_branch(3, 4, 0.1f), {{200.5f, 20.5f}, {200.5f, 380.5f}}, 200.5f, 100.5f);
        set_polyline(add_branch(5, 1, 0.1f), {{300.5f, 190.5f}, {300.5f, 170.5f}}, 300.5f, 180.5f);
        load_all_hours(0, 90);
        load_all_hours(1, 50);
        load_all_hours(2, 50);
        if (dense) {
          const int a = add_bus(390.5f, 390.5f, 392.5f, 390.5f), b = add_bus(394.5f, 390.5f, 396.5f, 390.5f);
          for (int k = 0; k < look::dense_view_branches; ++k)
            load_all_hours(set_polyline(add_branch(a, b, 0.1f), {{392.5f, 390.5f}, {394.5f, 390.5f}}), 10);
        }
        show_interval = interval;
        horario = interval ? 3 : -1;
        current_circuit = 3;
        detail_visible_coords = window;
        for (int twice = 0; twice < 2; ++twice) {  // a second redraw draws the same
          clear_white();
          if (detail) Plot_Detail();
          else Plot_Main();
          EXPECT_EQ(pixel_at(200, 200), RED) << "the loaded line on top";
          EXPECT_EQ(pixel_at(200, 300), dense ? faint_blue : BLUE) << "the unloaded line";
          EXPECT_EQ(pixel_at(300, 200), dense || !detail ? RED : BLUE) << "the loaded line and a bus";
          EXPECT_EQ(pixel_at(300, 195), dense ? faint_blue : BLUE) << "the bus";
        }
        detail_visible_coords = nullptr;
      }
  reset_state();
}

TEST_F(Diagram, OverviewRestoresTheModelviewMatrix) {
  glTranslatef(5, 6, 0);
  GLfloat before[16], after[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, before);
  Plot_Main();
  glGetFloatv(GL_MODELVIEW_MATRIX, after);
  EXPECT_EQ(0, std::memcmp(before, after, sizeof before));
}

TEST(Culling, ABranchIsInViewWhenItsPolylinesBoundingBoxMeetsTheView) {
  const float rect[4] = {0, 0, 100, 100};
  struct Case {
    std::vector<float> pts;
    int within;
  };
  const Case cases[] = {
      {{50, 50, 500, 500}, 1},           // first inside
      {{-50, 50, 500, 500, 50, 99}, 1},  // last inside
      {{-50, 50, 50, 50, 150, 50}, 1},   // only a middle vertex inside
      {{-50, 50, 150, 50}, 1},           // crosses the view, both ends outside
      {{50, -500, 50, 900}, 1},          // crosses it upwards
      {{-50, -50, 150, 150}, 1},         // crosses it diagonally
      {{0, 0, 500, 500}, 1},             // bounds count as inside
      {{300, 300, 100, 100}, 1},
      {{100, -50, 100, 300}, 1},         // runs up along the right edge
      {{100.01f, 50, 300, 300}, 0},      // wholly right of the view
      {{-300, 100.5f, 300, 101}, 0},     // passes above it
      {{-300, -20, -10, 300}, 0},        // left of it, though its box spans the view's height
      {{50, 50}, 1},                     // one vertex: it is first and last
      {{150, 50}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsWithin(rect, c.pts.data(), static_cast<int>(c.pts.size() / 2)), c.within)
        << c.pts[0] << ", " << c.pts[1] << " .. " << c.pts[c.pts.size() - 2];
  const float nothing[2] = {50, 50};
  EXPECT_EQ(IsWithin(rect, nothing, 0), 0) << "no vertices";
  const float mirrored[4] = {100, 100, 0, 0};  // corners swapped: the same view
  const float crossing[4] = {-50, 50, 150, 50};
  EXPECT_EQ(IsWithin(mirrored, crossing, 2), 1);
}

// Zoomed into the middle of a long line, the user saw empty white where the line runs.
TEST(Culling, RegressionLongBranchCrossingTheViewWithBothEndsOutsideIsDrawn) {
  use_window(400, 400);
  new_network();
  int left = add_bus(-500, 190, -500, 210);
  int right = add_bus(900, 190, 900, 210);
  bus[left - 1].type = 2;  // its generator stands inside the view
  Gbus[left - 1].gen_x = 100;
  Gbus[left - 1].gen_y = 300;
  bus[right - 1].load_mw = 10;
  Gbus[right - 1].load_x = 200;
  Gbus[right - 1].load_y = 300;
  int crossing = set_polyline(add_branch(left, right, 0), {{-500, 200}, {900, 200}});
  load_all_hours(crossing, 90);
  float view[4] = {0, 0, 400, 400};
  detail_visible_coords = view;
  for (int interval : {0, 1}) {
    show_interval = interval;
    horario = 3;
    Captured overview = capture([] { Plot_Main(); });
    Captured detail = capture([] { Plot_Detail(); });
    // What the view shows of the line: all of its width.
    EXPECT_TRUE(has_segment(overview, 0, 200, 400, 200, 1e-2f)) << interval;
    EXPECT_TRUE(has_segment(detail, 0, 200, 400, 200, 1e-2f)) << interval;
    EXPECT_TRUE(has_segment(detail, 100, 300, 100, 315)) << "generator stem, " << interval;
    EXPECT_TRUE(has_segment(detail, 200, 300, 200, 320)) << "load stem, " << interval;
  }

  // A branch that passes beside the view stays out of it.
  Gbranch[crossing].points[0][1] = Gbranch[crossing].points[1][1] = 500;
  show_interval = 0;
  Captured beside = capture([] { Plot_Detail(); });
  EXPECT_TRUE(beside.segments.empty() && beside.polygons.empty());
  detail_visible_coords = nullptr;
}

TEST(Culling, DetailUsesTheRectangleItIsGivenAndWorksOutItsOwnWithoutOne) {
  use_window(400, 400);
  new_network();
  int a = add_bus(50, 50, 50, 60), b = add_bus(150, 50, 150, 60);
  set_polyline(add_branch(a, b, 0), {{50, 55}, {150, 55}});
  float elsewhere[4] = {1000, 1000, 1400, 1400};
  detail_visible_coords = elsewhere;
  EXPECT_TRUE(capture([] { Plot_Detail(); }).segments.empty());
  detail_visible_coords = nullptr;
  EXPECT_TRUE(has_segment(capture([] { Plot_Detail(); }), 50, 55, 150, 55));
  set_view(1000, 1400, 1000, 1400);
  EXPECT_TRUE(capture([] { Plot_Detail(); }).segments.empty());
}

TEST(VisibleArea, IsTheViewThroughTheCurrentMatrices) {
  use_window(400, 300);
  set_view(-50, 150, 10, 90);
  float rect[4];
  GetVisibleArea(rect);
  EXPECT_NEAR(rect[0], -50, 1e-3);
  EXPECT_NEAR(rect[1], 10, 1e-3);
  EXPECT_NEAR(rect[2], 150, 1e-3);
  EXPECT_NEAR(rect[3], 90, 1e-3);
  glTranslatef(10, -5, 0);
  GetVisibleArea(rect);
  EXPECT_NEAR(rect[0], -60, 1e-3);
  EXPECT_NEAR(rect[3], 95, 1e-3);
}

// ---------------------------------------------------------------- bad input

// The loading of hour 24 or -1 would be read from the neighbouring fields of the table.
TEST_F(Diagram, HourOutsideTheDayReadsNoLoadingInIntervalMode) {
  show_interval = 1;
  // A row after the last one, held but not counted: what a read past percent[23] would meet.
  const int counted = branch_num;
  if (static_cast<int>(branch_dsp.size()) <= OVER_AT_THE_HOUR + 1) size_network(bus_num, OVER_AT_THE_HOUR + 2);
  branch_num = counted;
  branch_dsp[OVER_AT_THE_HOUR].percent[OVERLOAD_HOUR] = 10;
  branch_dsp[OVER_AT_THE_HOUR].flow[HOURS - 1] = 500;  // just before percent[0]
  branch_dsp[OVER_AT_THE_HOUR + 1].capacity = 500;     // just after percent[23]
  for (int hour : {-1, 24, 1000}) {
    horario = hour;
    for (bool detail : {false, true}) {
      Captured c = detail ? capture([] { Plot_Detail(); })
                          : capture([] { Plot_Main(); });
      std::string what = (detail ? "detail, hour " : "overview, hour ") + std::to_string(hour);
      EXPECT_TRUE(marker_fill(c, OVER_AT_THE_HOUR, detail ? 10 : 15).empty()) << what;
      EXPECT_TRUE(marker_fill(c, HIDDEN_LEVEL_OVER, 15).empty()) << what;
      EXPECT_TRUE(colour_is(line_colours(c, OVER_AT_THE_HOUR).at(0), branch_color)) << what;
    }
  }
}

TEST_F(Diagram, DayScanStopsAtTheEndOfTheHourlyTable) {
  timeframe = 30;
  branch_dsp[BELOW_70 + 1].capacity = 500;  // where hour 24 of the row before would be
  Branch_Color(BELOW_70);
  EXPECT_TRUE(colour_is(Vertex{0, 0, branch[BELOW_70].color[0], branch[BELOW_70].color[1],
                               branch[BELOW_70].color[2]},
                        BLUE_RGB));
}

TEST_F(Diagram, EndsNamingNoBusStillDrawTheLine) {
  branch[BELOW_70].tap_bus = 0;
  branch[BELOW_70].z_bus = 9999;
  for (bool detail : {false, true}) {
    Captured c = detail ? capture([] { Plot_Detail(); })
                        : capture([] { Plot_Main(); });
    EXPECT_EQ(line_colours(c, BELOW_70).size(), 1u) << detail;
    EXPECT_FALSE(has_segment(c, 20.5f, row_y(BELOW_70) - 8, 20.5f, row_y(BELOW_70) + 8)) << detail;
  }
}

TEST_F(Diagram, BranchCountsOutsideTheTableStayWithinIt) {
  for (int count : {-5, 0}) {
    branch_num = count;
    EXPECT_TRUE(capture([] { Plot_Main(); }).segments.empty()) << count;
    EXPECT_TRUE(capture([] { Plot_Detail(); }).segments.empty()) << count;
  }
  branch_num = static_cast<int>(branch.size()) + 500;
  bus_num = static_cast<int>(bus.size()) + 500;
  EXPECT_EQ(line_colours(capture([] { Plot_Main(); }), BELOW_70).size(), 1u);
  EXPECT_EQ(line_colours(capture([] { Plot_Detail(); }), BELOW_70).size(), 1u);
}

TEST_F(Diagram, MarkerJustOutsideTheViewStillShowsItsEdge) {
  show_interval = 1;
  Gbranch[OVER_AT_THE_HOUR].marker_x = 408;  // centre 8 units right of the window
  Gbranch[HIDDEN_LEVEL_OVER].marker_x = 408;
  for (bool detail : {false, true}) {
    clear_white();
    if (detail) {
      Plot_Detail();
    } else {
      Plot_Main();
    }
    const int reach = detail ? 10 : 15;  // pie or disc radius
    EXPECT_EQ(pixel_at(399, static_cast<int>(row_y(HIDDEN_LEVEL_OVER)) + 4), RED) << detail;
    EXPECT_EQ(pixel_at(399, static_cast<int>(row_y(OVER_AT_THE_HOUR)) + reach - 5), RED)
        << detail;
  }
}
