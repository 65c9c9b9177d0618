// The year profile's reader: files as other programs write them (header or none, CRLF, quotes,
// blanks, areas and whole-network rows together), one message naming line and field for every
// fault the rules forbid, the network's areas, and --days ranges.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/year_profile.h"

namespace {

// Days of rows "date,hour,[area,]load,gen" with factors that tell day, series and hour apart.
std::string rows(const std::string& first_date, int days, const std::vector<int>& areas, bool for_all,
                 const std::string& end = "\n") {
  // The date becomes a day number, so adding days to it crosses month and year ends: one day after
  // 2020-12-31 comes out as 2021-01-01.
  long d0 = 0;
  parse_date(first_date, &d0);
  std::string t;
  for (int d = 0; d < days; ++d)
    for (int h = 0; h < 24; ++h) {
      const std::string date = date_text(d0 + d);
      // A whole-network row has no area field, so it has four fields where an area's row has five.
      // Its load factor is 1.h whatever the day, for example 1.5 at hour 5, and its generation
      // factor is 0.5.
      if (for_all) t += date + "," + std::to_string(h) + ",1." + std::to_string(h) + ",0.5" + end;
      for (int a : areas)
        t += date + "," + std::to_string(h) + "," + std::to_string(a) + "," + std::to_string(d) + "." +
             std::to_string(h) + "," + std::to_string(a) + end;
    }
  return t;
}

// Gives the reader's message for a text. Only Year_Profile_Error is caught, so another kind of
// exception fails the test instead of passing for a message.
std::string error_of(const std::string& text) {
  try {
    read_year_profile(text, "Y.csv");
  } catch (const Year_Profile_Error& e) {
    return e.what();
  }
  // Matches none of the expected messages, so a faulty text that is accepted fails its case.
  return "(no error)";
}

TEST(Year_Profile, ReadsFilesAsOtherProgramsWriteThem) {
  // A leap year's end and start, areas with a whole-network series, CRLF, a header.
  const std::string text =
      "date,hour,area,load_factor,gen_factor\r\n" + rows("2020-12-31", 2, {7, 2}, true, "\r\n");
  const Year_Profile p = read_year_profile(text, "Y.csv");
  // Fatal on a mismatch, because the lines below index both days.
  ASSERT_EQ(p.days(), 2);
  EXPECT_EQ(p.dates[0], "2020-12-31");
  EXPECT_EQ(p.dates[1], "2021-01-01");
  EXPECT_TRUE(p.for_all);
  // The rows give area 7 before area 2; the reader's list is in ascending order.
  EXPECT_EQ(p.areas, (std::vector<int>{2, 7}));
  // Series 0 is the whole network and the areas follow in sorted order, so area 2 is series 1 and
  // area 7 is series 2.
  EXPECT_EQ(p.series_of_area(7), 2);
  EXPECT_EQ(p.series_of_area(5), 0);  // no rows of its own: the whole network's
  // Day 1, hour 13 of an area was written as "1.13", and area 2's generation factor as 2. The last
  // check reads the whole network's "1.5" for hour 5.
  EXPECT_DOUBLE_EQ(p.load_factor(1, p.series_of_area(7), 13), 1.13);
  EXPECT_DOUBLE_EQ(p.gen_factor(1, p.series_of_area(2), 0), 2);
  EXPECT_DOUBLE_EQ(p.load_factor(0, 0, 5), 1.5);

  // No header, quoted and padded fields, CR line ends, hours in any order within a day, blank lines.
  std::string loose;
  // Hour 23 comes first and hour 0 last, so a reader that filed factors by row order and not by
  // the hour field would be wrong in general. The rows have no area field and end in a lone CR.
  for (int h = 23; h >= 0; --h) loose += "\"2021-02-28\" , " + std::to_string(h) + " ,0.25,\"0.75\"\r";
  loose += "\r\r";
  const Year_Profile q = read_year_profile(loose, "Y.csv");
  EXPECT_EQ(q.days(), 1);
  EXPECT_TRUE(q.areas.empty());
  EXPECT_DOUBLE_EQ(q.gen_factor(0, 0, 23), 0.75);
  EXPECT_NE(p.fingerprint, q.fingerprint);
}

TEST(Year_Profile, EveryFaultIsOneMessageNamingLineAndField) {
  const std::string good = rows("2020-03-01", 2, {1}, false);
  auto edit = [&](int line, const std::string& replacement) {  // 1-based line replaced
    std::string t;
    size_t start = 0;
    for (int n = 1; start < good.size(); ++n) {
      const size_t end = good.find('\n', start);
      // Every line gets its line end back, so an empty replacement leaves a blank line and the
      // lines after it keep their numbers.
      t += (n == line ? replacement : good.substr(start, end - start)) + "\n";
      start = end + 1;
    }
    return t;
  };
  const struct {
    std::string text, message;
  } cases[] = {
      {edit(5, "2020-03-01,4,1,abc,1"), "Y.csv: line 5, field 4 (load_factor): \"abc\" is not a number"},
      {edit(5, "2020-03-01,4,1,1,-0.5"), "Y.csv: line 5, field 5 (gen_factor): -0.5 is negative"},
      {edit(5, "2020-03-01,4,1,1e999,1"), "Y.csv: line 5, field 4 (load_factor): 1e999 is beyond"},
      {edit(5, "2020-03-01,4,1,nan,1"), "line 5, field 4 (load_factor): \"nan\" is not a number"},
      {edit(5, "2020-03-01,2,1,1,1"), "Y.csv: line 5, field 2 (hour): hour 2 of 2020-03-01 for area 1 is given twice (first on line 3)"},
      {edit(5, "2020-03-01,24,1,1,1"), "line 5, field 2 (hour): \"24\" is not an hour 0 to 23"},
      {edit(5, ""), "Y.csv: line 25, field 1 (date): a later date begins before hour 4 of 2020-03-01 for area 1"},
      {edit(48, ""), "Y.csv: line 49, field 1 (date): the file ends before hour 23 of 2020-03-02 for area 1"},
      {edit(30, "2020-02-29,5,1,1,1"), "line 30, field 1 (date): 2020-02-29 comes after 2020-03-02 (line 25): dates must ascend"},
      {edit(30, "2020-02-30,5,1,1,1"), "line 30, field 1 (date): \"2020-02-30\" is not a date YYYY-MM-DD"},
      {edit(25, "2020-03-03,0,1,1,1"), "line 25, field 1 (date): 2020-03-03 follows 2020-03-01: 2020-03-02 is missing"},
      {edit(30, "2020-03-02,5,1,1"), "line 30: rows for the whole network begin on 2020-03-02"},
      {edit(30, "2020-03-02,5,2,1,1"), "line 30, field 3 (area): rows for area 2 begin on 2020-03-02"},
      {edit(30, "2020-03-02,5,x,1,1"), "line 30, field 3 (area): \"x\" is not an area number"},
      {edit(30, "2020-03-02,5,1,1,1,1"), "Y.csv: line 30: 6 fields"},
      {edit(1, "day,hour,load"), "Y.csv: line 1: neither a row nor the header"},
      {"date,hour,load_factor,gen_factor\n", "Y.csv: line 2: no rows"},
      {"", "Y.csv: line 1: no rows"},
  };
  // The expected text may stand anywhere in the message, so a case can leave out the file name or
  // the end of the sentence.
  for (const auto& c : cases) EXPECT_NE(error_of(c.text).find(c.message), std::string::npos) << error_of(c.text);
}

TEST(Year_Profile, AreasMustBeTheNetworksAndEveryBusNeedsFactors) {
  const Year_Profile p = read_year_profile("date,hour,area,load_factor,gen_factor\n" + rows("2020-01-01", 1, {1, 4}, false), "Y.csv");
  // The second argument may repeat areas and need not be sorted.
  EXPECT_NO_THROW(check_profile_areas(p, {1, 4, 4, 1}));
  try {
    check_profile_areas(p, {1, 2, 3});
    // Without this, a check that throws nothing would let the test pass.
    ADD_FAILURE() << "area 4 accepted";
  } catch (const Year_Profile_Error& e) {
    EXPECT_STREQ(e.what(), "Y.csv: line 3, field 3 (area): area 4 is not an area of the network (its areas: 1, 2, 3)");
  }
  try {
    // The profile has no whole-network rows, so area 9 has nothing to fall back on.
    check_profile_areas(p, {1, 4, 9});
    ADD_FAILURE() << "area 9 without factors accepted";
  } catch (const Year_Profile_Error& e) {
    EXPECT_NE(std::string(e.what()).find("no rows for area 9"), std::string::npos) << e.what();
  }
}

TEST(Year_Profile, DayRangesByNumberOrDate) {
  long first = 0;
  ASSERT_TRUE(parse_date("2020-01-01", &first));
  // Neither value is a possible result, so a range end left unset shows.
  int a = -1, b = -1;
  std::string error;
  // Day numbers in the text count from 1, the results from 0, and both ends are included: 32..60
  // gives 31 and 59.
  EXPECT_TRUE(day_range(first, 366, "Y.csv", "32..60", &a, &b, &error));
  EXPECT_EQ(a, 31);
  EXPECT_EQ(b, 59);
  // A date and a number may be mixed. 29 February is day 31 + 29 = 60 of the year, so index 59.
  EXPECT_TRUE(day_range(first, 366, "Y.csv", "2020-02-29..366", &a, &b, &error));
  EXPECT_EQ(a, 59);
  EXPECT_EQ(b, 365);
  // The year has 366 days, so 0 and 367 lie just outside it. In 9..3 both days exist and only
  // their order is wrong.
  const struct {
    const char* text;
    const char* message;
  } bad[] = {{"5", "not a range FROM..TO"},
             {"0..3", "day 0 is not a day of Y.csv (1 to 366)"},
             {"1..367", "day 367 is not a day of Y.csv"},
             {"2021-01-01..2021-01-02", "2021-01-01 is not a day of Y.csv (2020-01-01 to 2020-12-31)"},
             {"9..3", "ends before it begins"},
             {"a..b", "neither a day number nor a date"}};
  for (const auto& c : bad) {
    EXPECT_FALSE(day_range(first, 366, "Y.csv", c.text, &a, &b, &error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << ": " << error;
  }
}

}  // namespace
