// Capacities of branches a case file gives no rating: the typical rating of their voltage, a
// transformer's own MVA base, the peak rule, or none, as --estimate-ratings chooses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "import/capacity_estimate.h"
#include "import/case_file.h"
#include "import/day_profile.h"
#include "import/dc_model.h"
#include "import/network_tables.h"
#include "import/typical_ratings.h"
#include "model/state.h"
#include "raw_cases.h"
#include "small_cases.h"

namespace {

float day_peak(int k) {
  float peak = 0;
  for (int h = 0; h < HOURS; ++h) peak = std::max(peak, branch_dsp[k].flow[h]);
  return peak;
}

// text with its first `from` replaced by `to` (the case must hold it).
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(Capacity, PeakRuleIsOneAndAHalfTimesThePeakInWhole10Mw) {
  const struct {
    double flow;
    float capacity;
  } cases[] = {{0, 10}, {5, 10}, {6.6, 10}, {6.7, 20}, {100, 150}, {101, 160}, {-40, 60}};
  for (const auto& c : cases) EXPECT_EQ(estimate_capacity(c.flow), c.capacity) << c.flow;
}

// The table against what lines of each voltage carry in the field (ranges of published ratings of
// single circuits): a wrong current or a band boundary in the wrong place falls outside.
TEST(Capacity, TypicalRatingsAreThoseOfRealLinesOfEachVoltage) {
  const struct {
    double kv, low, high;  // MVA
  } levels[] = {{0.4, 0.1, 0.3},  {11, 5, 15},      {20, 10, 25},      {33, 25, 50},      {69, 50, 120},
                {110, 100, 250},  {138, 150, 300},  {161, 200, 350},   {220, 400, 600},   {230, 400, 650},
                {345, 900, 1500}, {380, 1300, 2000}, {400, 1300, 2000}, {500, 1800, 3000}, {765, 3000, 6000}};
  for (const auto& l : levels) {
    EXPECT_GE(typical_line_rating_mva(l.kv), l.low) << l.kv << " kV";
    EXPECT_LE(typical_line_rating_mva(l.kv), l.high) << l.kv << " kV";
  }
  // A higher voltage never rates lower, across every band boundary.
  double last = 0;
  for (double kv = 0.1; kv < 1200; kv += 0.1) {
    const double r = typical_line_rating_mva(kv);
    EXPECT_GE(r, last) << kv << " kV";
    last = r;
  }
  for (double unknown : {0.0, -138.0, double(NAN), double(INFINITY)}) EXPECT_EQ(typical_line_rating_mva(unknown), 0) << unknown;
}

TEST(Capacity, EachRuleForABranchWithoutARating) {
  Dc_Branch line;
  Dc_Branch rated;
  rated.rating = 120;
  Dc_Branch transformer;
  transformer.transformer = true;
  Dc_Branch own_mva = transformer;
  own_mva.file.rated_mva = 300;
  const double r380 = std::round(typical_line_rating_mva(380)), r110 = std::round(typical_line_rating_mva(110));
  const struct {
    const char* what;
    const Dc_Branch& branch;
    double kv_from, kv_to, peak;
    Rating_Estimate how;
    double mva;
    Capacity_From from;
  } cases[] = {
      {"a rating, in every mode", rated, 380, 380, 500, Rating_Estimate::kv, 120, Capacity_From::rating},
      {"a rating, none asked", rated, 380, 380, 500, Rating_Estimate::none, 120, Capacity_From::rating},
      {"a rating, peak asked", rated, 380, 380, 500, Rating_Estimate::peak, 120, Capacity_From::rating},
      {"none", line, 380, 380, 500, Rating_Estimate::none, 0, Capacity_From::none},
      {"peak", line, 380, 380, 500, Rating_Estimate::peak, 750, Capacity_From::peak},
      {"a 380 kV line", line, 380, 380, 500, Rating_Estimate::kv, r380, Capacity_From::voltage},
      {"one end without base kV", line, 0, 380, 500, Rating_Estimate::kv, r380, Capacity_From::voltage},
      {"a negative base kV is unknown", line, -5, 380, 500, Rating_Estimate::kv, r380, Capacity_From::voltage},
      {"no base kV at either end", line, 0, 0, 500, Rating_Estimate::kv, 750, Capacity_From::peak},
      {"a peak above the typical rating", line, 110, 110, 150, Rating_Estimate::kv, 230, Capacity_From::peak},
      {"a transformer by its low side", transformer, 380, 110, 40, Rating_Estimate::kv, r110, Capacity_From::voltage},
      {"a step-up transformer of a large generator", transformer, 21, 380, 500, Rating_Estimate::kv, 750,
       Capacity_From::peak},
      {"a transformer's own MVA base", own_mva, 380, 110, 400, Rating_Estimate::kv, 300,
       Capacity_From::transformer_mva},
      {"its own MVA base, peak asked", own_mva, 380, 110, 100, Rating_Estimate::peak, 150, Capacity_From::peak},
  };
  for (const auto& c : cases) {
    const Branch_Capacity got = branch_capacity(c.branch, c.kv_from, c.kv_to, c.peak, c.how);
    EXPECT_DOUBLE_EQ(got.mva, c.mva) << c.what;
    EXPECT_EQ(got.from, c.from) << c.what;
  }
}

// A PSS/E transformer's winding base is its own MVA where the impedance is given on it (CZ 2, 3)
// or the file gives a base other than the system's; a base left at the system's says nothing.
TEST(Capacity, TransformersOwnMvaFromARawFile) {
  std::string text = raw_case(33);
  text = replaced(text, "0.0,0.1,100.0\n", "0.0,0.1,150.0\n");  // the phase shifter (CZ 1): 150 MVA
  text = replaced(text, "1.05,138.0,10.0,80,80,80", "1.05,138.0,10.0,0,0,0");
  for (int w = 0; w < 3; ++w) text = replaced(text, ",0.0,0.0,60,60,60,", ",0.0,0.0,0,0,0,");
  Case_File file = read_case(text);
  // Lines 1-2 (two circuits), the phase shifter, then the three windings (CZ 2, 50 MVA bases).
  ASSERT_EQ(file.branches.size(), 7u);
  EXPECT_EQ(file.branches[0].rated_mva, 0);
  EXPECT_EQ(file.branches[3].rated_mva, 150);
  for (int w = 4; w < 7; ++w) EXPECT_EQ(file.branches[w].rated_mva, 50) << w;

  Filled_Tables filled = fill_network_tables(build_dc_network(file), builtin_day());
  EXPECT_EQ(filled.capacities.from[static_cast<int>(Capacity_From::transformer_mva)], 4);
  for (int k = 0; k < branch_num; ++k)
    if (branch[k].type != 0) {
      EXPECT_TRUE(branch_dsp[k].capacity == 150 || branch_dsp[k].capacity == 50) << k;
    }

  // The shifter's base at the system's 100 MVA under CZ 1: no MVA of its own.
  EXPECT_EQ(read_case(replaced(text, "0.0,0.1,150.0\n", "0.0,0.1,100.0\n")).branches[3].rated_mva, 0);
}

// The small case: branch 0 rated 120 MVA; 20-30 a 138 kV line; 30-40 a 138/69 kV transformer that
// carries more than a 69 kV line does; two 40-50 lines to an 11 kV bus, the same; 10-40 between 138
// and 69 kV.
TEST(Capacity, ImportEstimatesAsAsked) {
  const Dc_Network net = build_dc_network(read_case(small_cdf()));
  Filled_Tables kv = fill_network_tables(net, builtin_day(), Rating_Estimate::kv);
  EXPECT_EQ(branch_dsp[0].capacity, 120);
  EXPECT_EQ(branch_dsp[1].capacity, std::round(typical_line_rating_mva(138)));
  EXPECT_EQ(branch_dsp[5].capacity, std::round(typical_line_rating_mva(69)));
  for (int k : {2, 3, 4}) {
    EXPECT_GT(day_peak(k) * 1.5, typical_line_rating_mva(k == 2 ? 69 : 11)) << k;
    EXPECT_EQ(branch_dsp[k].capacity, estimate_capacity(day_peak(k))) << k;
  }
  EXPECT_EQ(branch[0].rating1, 120);
  for (int k = 1; k < branch_num; ++k) EXPECT_EQ(branch[k].rating1, 0) << "an estimate is no rating";
  EXPECT_EQ(capacity_summary(kv.capacities, Rating_Estimate::kv),
            "capacity estimated for 5 branches without a rating: 2 by the typical rating of their voltage, 3 by 1.5 "
            "times their peak flow of the day (no base kV, or a peak above that rating)");

  Filled_Tables peak = fill_network_tables(net, builtin_day(), Rating_Estimate::peak);
  EXPECT_EQ(branch_dsp[0].capacity, 120);
  for (int k = 1; k < branch_num; ++k) {
    EXPECT_EQ(branch_dsp[k].capacity, estimate_capacity(day_peak(k))) << k;
    EXPECT_LE(day_peak(k) / branch_dsp[k].capacity, 0.67f) << k;
  }
  EXPECT_EQ(capacity_summary(peak.capacities, Rating_Estimate::peak),
            "capacity estimated for 5 branches without a rating: 1.5 times their peak flow of the day");

  Filled_Tables none = fill_network_tables(net, builtin_day(), Rating_Estimate::none);
  EXPECT_EQ(branch_dsp[0].capacity, 120);
  for (int k = 1; k < branch_num; ++k) {
    EXPECT_EQ(branch_dsp[k].capacity, 0) << k;
    EXPECT_GT(day_peak(k), 0) << "the flows are there all the same";
  }
  EXPECT_EQ(capacity_summary(none.capacities, Rating_Estimate::none),
            "no capacity for 5 branches without a rating (shown grey)");

  Rating_Estimate how = Rating_Estimate::none;
  EXPECT_TRUE(rating_estimate_from_text("kv", &how));
  EXPECT_EQ(how, Rating_Estimate::kv);
  for (const char* bad : {"", "KV", "kv ", "volts"}) EXPECT_FALSE(rating_estimate_from_text(bad, &how)) << bad;
}

}  // namespace
