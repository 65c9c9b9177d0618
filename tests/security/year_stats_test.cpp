// The year's figures: counts at the thresholds, first peaks and their outage, the duration curve's
// points; days gathered in slices and merged (also through the slice files' text) give exactly
// what the days gathered at once give; incomplete and foreign slice files are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "model/year_profile.h"
#include "security/year_slice.h"
#include "security/year_stats.h"

namespace {

TEST(Year_Figures, CountsPeaksAndDurationPoints) {
  Year_Branch b;
  const struct {
    long day;
    int hour;
    float base, n1;
    int outage;
  } hours[] = {{10, 0, 69.99f, 70.0f, 3}, {10, 1, 100.0f, 120.0f, 5}, {11, 5, 100.0f, 120.0f, 6},
               {11, 6, 20.0f, 20.0f, -1}, {12, 0, 99.0f, 119.0f, 7}};
  for (const auto& h : hours) add_hour(b, h.day, h.hour, h.base, h.n1, h.outage);
  EXPECT_EQ(b.hours_over_70, 3);  // at or above
  EXPECT_EQ(b.hours_over_100, 2);
  EXPECT_EQ(b.n1_hours_over_70, 4);
  EXPECT_EQ(b.n1_hours_over_100, 3);
  EXPECT_EQ(b.peak_pct, 100.0f);  // the first of the two equal peaks
  EXPECT_EQ(b.peak_day, 10);
  EXPECT_EQ(b.peak_hour, 1);
  EXPECT_EQ(b.n1_peak_day, 10);
  EXPECT_EQ(b.n1_worst_outage, 5);
  float pct = 0;
  ASSERT_TRUE(load_reached(b, 1, &pct));
  EXPECT_EQ(pct, 120.0f);
  ASSERT_TRUE(load_reached(b, 3, &pct));
  EXPECT_EQ(pct, 119.0f);  // reached or exceeded in 3 hours
  EXPECT_FALSE(load_reached(b, 10, &pct));  // 5 hours hold no 10-hour point
  const std::string row = year_row_text(4, 101, 102, 0, b);
  EXPECT_EQ(row, "4,101,102,3,2,4,3,100,1970-01-11,1,120,1970-01-11,1,5,120,,,,0\n");
}

// A year of random hours (ties included: loadings on a coarse grid), gathered at once and in slices.
TEST(Year_Figures, SlicesMergedThroughTheirFilesGiveTheFiguresOfTheWholeRun) {
  std::mt19937 random(3);
  std::uniform_int_distribution<int> grid(0, 300);
  const int days = 60;
  std::vector<float> base(days * 24), n1(days * 24);
  std::vector<int> outage(days * 24);
  for (size_t i = 0; i < base.size(); ++i) {
    base[i] = grid(random) * 0.5f;
    n1[i] = base[i] + grid(random) * 0.25f;
    outage[i] = n1[i] > base[i] ? static_cast<int>(i % 7) : -1;
  }
  auto gather = [&](int first, int last) {
    Year_Branch b;
    for (int d = first; d <= last; ++d)
      for (int h = 0; h < 24; ++h) add_hour(b, 18000 + d, h, base[d * 24 + h], n1[d * 24 + h], outage[d * 24 + h]);
    trim_top(b);
    return b;
  };
  const Year_Branch whole = gather(0, days - 1);
  const std::string want = year_row_text(0, 1, 2, 1, whole);
  // Slices of uneven length, each through its file's text and back.
  Year_Branch merged;
  bool first = true;
  const int cuts[] = {0, 1, 13, 14, 45, 60};
  for (int s = 0; s + 1 < 6; ++s) {
    Slice_Row row{1, 2, 1, gather(cuts[s], cuts[s + 1] - 1)};
    Slice_Header h{0x1234, 18000, 18000 + days - 1, 0x99, 1, 18000 + cuts[s], 18000 + cuts[s + 1] - 1};
    const std::string text = slice_header_text(h) + kSliceColumns + slice_row_text(0, row) + "end,1\n";
    Slice_Header read_header;
    std::vector<Slice_Row> rows;
    read_slice(text, "s.csv", &read_header, &rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(read_header.first, h.first);
    EXPECT_EQ(read_header.profile, h.profile);
    if (first)
      merged = rows[0].figures;
    else
      add_days(merged, rows[0].figures);
    first = false;
  }
  EXPECT_EQ(year_row_text(0, 1, 2, 1, merged), want);
  EXPECT_EQ(merged.top.size(), static_cast<size_t>(kTopHours));
}

TEST(Year_Slice_File, IncompleteOrForeignFilesAreRefusedNamingTheFile) {
  Slice_Row row{1, 2, 0, {}};
  add_hour(row.figures, 18000, 0, 10, 20, 1);
  const Slice_Header h{1, 18000, 18365, 2, 1, 18000, 18000};
  const std::string good = slice_header_text(h) + kSliceColumns + slice_row_text(0, row) + "end,1\n";
  auto error_of = [](const std::string& text) {
    Slice_Header header;
    std::vector<Slice_Row> rows;
    try {
      read_slice(text, "slice-007.csv", &header, &rows);
    } catch (const Slice_Error& e) {
      return std::string(e.what());
    }
    return std::string("(no error)");
  };
  EXPECT_EQ(error_of(good), "(no error)");
  const struct {
    std::string text, message;
  } cases[] = {
      {good.substr(0, good.size() - 6), "slice-007.csv: ends after line 3 without its end line: the slice is incomplete"},
      {good.substr(0, good.size() - 20), "slice-007.csv: ends inside line 3: the slice is incomplete"},
      {"", "slice-007.csv: empty or cut short"},
      {"branch,hours\n", "slice-007.csv: not a slice of gridday-report year"},
      {"gridday-year-slice,2" + good.substr(good.find(',', 19)), "slice-007.csv: line 1: a slice of format version 2"},
      {good + "0,1\n", "slice-007.csv: line 5: text after the end line"},
      {slice_header_text(h) + kSliceColumns + "end,1\n", "line 3: the end line does not match the 0 rows before it"},
  };
  for (const auto& c : cases) EXPECT_NE(error_of(c.text).find(c.message), std::string::npos) << error_of(c.text);
}

}  // namespace
