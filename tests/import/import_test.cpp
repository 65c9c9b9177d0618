// gridday-import's reading and DC model: both formats, numbering, what is dropped, the day, capacities.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "case_text.h"
#include "data/generator/networks.h"
#include "import/case_file.h"
#include "import/day_profile.h"
#include "import/dc_model.h"
#include "import/network_tables.h"
#include "import/summary.h"
#include "model/profile.h"
#include "model/state.h"
#include "raw_cases.h"
#include "small_cases.h"
#include "tests/support/dense_dc.h"

namespace {

struct Format {
  const char* name;
  std::string (*text)();
};
void PrintTo(const Format& f, std::ostream* os) { *os << f.name; }

class Small_Case : public ::testing::TestWithParam<Format> {};

TEST_P(Small_Case, IsTheStandardDcModelNumberedFromTheSwingBus) {
  Dc_Network net = build_dc_network(read_case(GetParam().text()));
  ASSERT_EQ(net.buses.size(), 5u);
  // The swing bus (30) is bus 1; the others follow in file order.
  const int file_numbers[] = {30, 10, 20, 40, 50};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(net.buses[i].file.number, file_numbers[i]) << i;
    EXPECT_EQ(net.buses[i].number, i + 1);
  }
  EXPECT_TRUE(net.renumbered);
  EXPECT_EQ(net.swing_file_number, 30);
  EXPECT_EQ(net.buses[0].type, 3);
  EXPECT_EQ(net.buses[2].type, 2);
  EXPECT_DOUBLE_EQ(net.buses[0].gen_mw, 100);   // MATPOWER: two generators of 60 and 40 MW
  EXPECT_DOUBLE_EQ(net.buses[2].gen_mw, 80);    // MATPOWER: the 500 MW one is out of service
  EXPECT_DOUBLE_EQ(net.buses[1].load_mw, 60);   // 50 MW plus the shunt conductance 0.1 p.u. at 100 MVA
  EXPECT_DOUBLE_EQ(net.buses[3].load_mw, 60);
  EXPECT_EQ(net.buses[3].level, 2);  // 69 kV
  EXPECT_EQ(net.buses[4].level, 3);  // 11 kV

  // Branches in file order, less the dropped ones, with gridday's numbers.
  struct Expected {
    int from, to;
    double x;
    bool transformer;
    int circuit;
    double rating;
  };
  const Expected branches[] = {{2, 3, 0.1, false, 1, 120},  {3, 1, 0.2, false, 1, 0}, {1, 4, 0.095, true, 2, 0},
                               {4, 5, 0.1, false, 3, 0},    {4, 5, 0.2, false, 3, 0}, {2, 4, 0.25, false, 2, 0}};
  ASSERT_EQ(net.branches.size(), 6u);
  for (int k = 0; k < 6; ++k) {
    const Dc_Branch& b = net.branches[k];
    EXPECT_EQ(b.from, branches[k].from) << "branch " << k;
    EXPECT_EQ(b.to, branches[k].to) << "branch " << k;
    EXPECT_NEAR(b.x, branches[k].x, 1e-12) << "branch " << k;  // the tap ratio is in the reactance
    EXPECT_EQ(b.transformer, branches[k].transformer) << "branch " << k;
    EXPECT_EQ(b.circuit, branches[k].circuit) << "branch " << k;  // a transformer's lower-voltage side
    EXPECT_EQ(b.rating, branches[k].rating) << "branch " << k;
  }
  EXPECT_EQ(net.charged_lines, 6);
  EXPECT_EQ(net.phase_shifters, 0);
}

TEST_P(Small_Case, NamesStartWithTheFilesBusNumbers) {
  Dc_Network net = build_dc_network(read_case(GetParam().text()));
  fill_network_tables(net, builtin_day());
  EXPECT_STREQ(bus[0].name, "30 Thirty");
  EXPECT_STREQ(bus[3].name, "40 Forty");
}

INSTANTIATE_TEST_SUITE_P(Formats, Small_Case,
                         ::testing::Values(Format{"Cdf", small_cdf}, Format{"Matpower", small_matpower}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Small_Matpower_Case, DropsWhatIsOutOfServiceOrIsolated) {
  Dc_Network net = build_dc_network(read_case(small_matpower()));
  EXPECT_EQ(net.format, "MATPOWER");
  EXPECT_EQ(net.branches_out_of_service, 1);  // 20-50
  EXPECT_EQ(net.branches_to_isolated, 1);     // 50-60
  EXPECT_EQ(net.buses_isolated, std::vector<int>{60});
  EXPECT_EQ(net.generators_out, 1);
  EXPECT_EQ(net.generators_isolated, 1);
  EXPECT_EQ(net.generators, 3);
}

// The two formats of one network fill the tables with the same day and the same flows.
TEST(Both_Formats, GiveTheSameDayAndFlows) {
  fill_network_tables(build_dc_network(read_case(small_cdf())), builtin_day());
  std::vector<Bus_Hourly> hours(bus_dsp.begin(), bus_dsp.begin() + bus_num);
  std::vector<Branch_Hourly> flows(branch_dsp.begin(), branch_dsp.begin() + branch_num);
  fill_network_tables(build_dc_network(read_case(small_matpower())), builtin_day());
  ASSERT_EQ(bus_num, 5);
  ASSERT_EQ(branch_num, 6);
  for (int i = 0; i < bus_num; ++i)
    for (int h = 0; h < HOURS; ++h) {
      EXPECT_EQ(bus_dsp[i].load[h], hours[i].load[h]) << "bus " << i + 1 << " hour " << h;
      EXPECT_EQ(bus_dsp[i].gen[h], hours[i].gen[h]) << "bus " << i + 1 << " hour " << h;
    }
  for (int k = 0; k < branch_num; ++k) {
    EXPECT_EQ(branch_dsp[k].capacity, flows[k].capacity) << "branch " << k;
    for (int h = 0; h < HOURS; ++h) EXPECT_FLOAT_EQ(branch_dsp[k].flow[h], flows[k].flow[h]) << "branch " << k;
  }
}

// The built-in day scales load and generation alike: the viewer's generation factors and overrides
// are the bundled network's day, and would unbalance another network by gigawatts.
TEST(Day, BuiltinDayScalesLoadAndGenerationByTheLoadFactor) {
  fill_network_tables(build_dc_network(read_case(small_cdf())), builtin_day());
  for (int h = 0; h < HOURS; ++h) {
    EXPECT_EQ(bus_dsp[1].load[h], static_cast<float>(60 * builtin_load_factor(h))) << h;
    EXPECT_EQ(bus_dsp[0].gen[h], static_cast<float>(100 * builtin_load_factor(h))) << h;
    EXPECT_EQ(bus_dsp[2].gen[h], static_cast<float>(80 * builtin_load_factor(h))) << h;
  }
  EXPECT_EQ(demanda_L[19], static_cast<float>(static_cast<float>(60 * 0.84) + static_cast<float>(60 * 0.84) +
                                              static_cast<float>(40 * 0.84)));
}

// A DC flow is linear in its injections: with load and generation scaled alike, every hour's
// flows are the file's own flows (the standard DC flow, a flat day) times the hour's load factor.
// The file's own mismatch stays on the swing bus, scaled with them.
TEST(Day, BuiltinDayIsTheStandardFlowScaledByTheHoursLoad) {
  Day_Factors flat = builtin_day();
  for (int h = 0; h < HOURS; ++h) flat.load[h] = flat.gen[h] = 1;
  fill_network_tables(build_dc_network(read_case(small_cdf())), flat);
  std::vector<Branch_Hourly> standard(branch_dsp.begin(), branch_dsp.begin() + branch_num);
  fill_network_tables(build_dc_network(read_case(small_cdf())), builtin_day());
  for (int k = 0; k < branch_num; ++k)
    for (int h = 0; h < HOURS; ++h) {
      const double want = builtin_load_factor(h) * standard[k].flow_signed[0];
      EXPECT_NEAR(branch_dsp[k].flow_signed[h], want, 1e-5 * std::fabs(want) + 1e-4) << "branch " << k << " hour " << h;
    }
}

// Two areas whose generation factors differ from their load factors: the generators share what the
// hour lacks beyond the file's own mismatch, in proportion to their output, and the swing bus
// takes only the file's own mismatch, scaled by the hour's load.
TEST(Day, GeneratorsShareTheMismatchTheFactorsMake) {
  const std::string text = R"(function mpc = two_areas
mpc.version = '2';
mpc.baseMVA = 100;
mpc.bus = [
	1	3	0	0	0	0	1	1	0	138	1	1.1	0.9;
	2	2	0	0	0	0	2	1	0	138	1	1.1	0.9;
	3	1	90	0	0	0	1	1	0	138	1	1.1	0.9;
];
mpc.gen = [
	1	60	0	10	-10	1	100	1	200	0;
	2	40	0	10	-10	1	100	1	200	0;
];
mpc.branch = [
	1	2	0	0.1	0	0	0	0	0	0	1	-360	360;
	2	3	0	0.1	0	0	0	0	0	0	1	-360	360;
	1	3	0	0.2	0	0	0	0	0	0	1	-360	360;
];
)";
  std::string csv;
  for (int h = 0; h < HOURS; ++h) {
    csv += std::to_string(h) + ",1,0.5," + num(0.8 + h / 100.0) + "\n";
    csv += std::to_string(h) + ",2,0.5," + num(0.2 + h / 50.0) + "\n";
  }
  const Filled_Tables filled = fill_network_tables(build_dc_network(read_case(text)), read_day_csv(csv, "day.csv"));
  EXPECT_DOUBLE_EQ(filled.day.base_mismatch, -10);  // 90 MW of load, 100 of generation
  EXPECT_EQ(filled.day.generators, 2);
  for (int h = 0; h < HOURS; ++h) {
    const double gf1 = 0.8 + h / 100.0, gf2 = 0.2 + h / 50.0;
    EXPECT_FLOAT_EQ(bus_dsp[2].load[h], 45) << h;
    // Generation is the load less the file's own mismatch at the hour's load (0.5 x -10 MW) ...
    EXPECT_NEAR(bus_dsp[0].gen[h] + bus_dsp[1].gen[h], 50, 1e-4) << h;
    // ... shared in the proportion of the factors' outputs.
    EXPECT_NEAR(bus_dsp[0].gen[h] / bus_dsp[1].gen[h], 60 * gf1 / (40 * gf2), 1e-5) << h;
  }
  const std::string said = day_balance_summary(filled.day);
  EXPECT_NE(said.find("the file's own mismatch (load less generation, -10.0 MW) on the swing bus"), std::string::npos)
      << said;
  // The largest share: hour 23, 50 MW asked of 60 x 1.03 + 40 x 0.66 = 88.2 MW given.
  EXPECT_NE(said.find("beyond it 2 generators share each hour's mismatch in proportion to their output (at most -38.2 MW, "
                      "hour 23)"),
            std::string::npos)
      << said;
}

TEST(Day, ProfileCsvGivesTheFactors) {
  std::string csv = "hour,load_factor,gen_factor\n";
  for (int h = 23; h >= 0; --h) csv += std::to_string(h) + "," + num(0.5 + h / 100.0) + "," + num(1 + h / 10.0) + "\r\n";
  Day_Factors d = read_day_csv(csv, "day.csv");
  for (int h = 0; h < HOURS; ++h) {
    EXPECT_DOUBLE_EQ(d.load[h], 0.5 + h / 100.0);
    EXPECT_DOUBLE_EQ(d.gen[h], 1 + h / 10.0);
  }
  fill_network_tables(build_dc_network(read_case(small_cdf())), d);
  EXPECT_EQ(bus_dsp[4].load[7], static_cast<float>(40 * 0.57));
}

struct Bad_Day {
  const char* name;
  std::string csv;
  const char* says;
};
void PrintTo(const Bad_Day& c, std::ostream* os) { *os << c.name; }

std::string day_rows(int from, int to) {
  std::string s;
  for (int h = from; h <= to; ++h) s += std::to_string(h) + ",0.5,0.6\n";
  return s;
}

std::string area_rows(int area, int from, int to) {
  std::string s;
  for (int h = from; h <= to; ++h) s += std::to_string(h) + "," + std::to_string(area) + ",0.5,0.6\n";
  return s;
}

class Bad_Day_Csv : public ::testing::TestWithParam<Bad_Day> {};

TEST_P(Bad_Day_Csv, IsRefusedNamingTheLine) {
  try {
    read_day_csv(GetParam().csv, "day.csv");
    FAIL() << "accepted";
  } catch (const Import_Error& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Bad_Day_Csv,
    ::testing::Values(Bad_Day{"MissingHour", day_rows(0, 22), "day.csv: hour 23 is missing"},
                      Bad_Day{"HourTwice", day_rows(0, 23) + "5,1,1\n", "day.csv line 25: hour 5 is given twice"},
                      Bad_Day{"HourOutOfRange", "24,1,1\n" + day_rows(0, 23), "day.csv line 1: hour \"24\""},
                      Bad_Day{"FractionalHour", "1.5,1,1\n", "day.csv line 1: hour \"1.5\""},
                      Bad_Day{"TextFactor", day_rows(0, 3) + "4,high,1\n", "day.csv line 5: load_factor \"high\""},
                      Bad_Day{"NegativeFactor", day_rows(0, 3) + "4,1,-1\n", "day.csv line 5: gen_factor \"-1\""},
                      Bad_Day{"ShortRow", day_rows(0, 3) + "4,1\n", "day.csv line 5: 2 fields"},
                      Bad_Day{"AreaHourMissing", area_rows(3, 0, 22) + day_rows(0, 23), "day.csv: hour 23 is missing for area 3"},
                      Bad_Day{"AreaHourTwice", area_rows(3, 0, 23) + "7,3,1,1\n", "day.csv line 25: hour 7 is given twice for area 3"},
                      Bad_Day{"AreaNotANumber", "0,north,1,1\n", "day.csv line 1: area \"north\" is not a whole number"},
                      Bad_Day{"FiveFields", "0,1,1,1,1\n", "day.csv line 1: 5 fields; each row is hour,load_factor,gen_factor or hour,area,load_factor,gen_factor"},
                      Bad_Day{"OneField", day_rows(0, 3) + "4\n", "day.csv line 5: 1 field;"},
                      Bad_Day{"FactorBeyondFloat", day_rows(0, 3) + "4,1e39,1\n", "day.csv line 5: load_factor \"1e39\""},
                      Bad_Day{"NotANumber", day_rows(0, 3) + "4,nan,1\n", "day.csv line 5: load_factor \"nan\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Buses of an area with rows follow them; the others follow the rows for the whole network.
TEST(Day, AreaRowsSetTheirAreasDay) {
  std::string csv = "hour,area,load_factor,gen_factor\n";
  for (int h = 0; h < HOURS; ++h) {
    csv += std::to_string(h) + ",2," + num(0.5 + h / 100.0) + ",0.7\n";
    csv += std::to_string(h) + "," + num(0.9) + ",1.1\n";
  }
  Day_Factors d = read_day_csv(csv, "day.csv");
  // The small RAW case: buses 1, 2 and the star bus in area 1, buses 3 and 4 in area 2.
  fill_network_tables(build_dc_network(read_case(raw_case(33))), d);
  for (int h = 0; h < HOURS; ++h) {
    EXPECT_EQ(bus_dsp[2].load[h], static_cast<float>(40 * (0.5 + h / 100.0))) << h;
    EXPECT_EQ(bus_dsp[3].load[h], static_cast<float>(20 * (0.5 + h / 100.0))) << h;
    EXPECT_EQ(bus_dsp[1].load[h], static_cast<float>(50 * 0.9)) << h;
    // The only generators (bus 1, area 1) take all the hour asks beyond the file's own
    // mismatch: they follow their area's load factor, whatever their generation factor says.
    EXPECT_FLOAT_EQ(bus_dsp[0].gen[h], static_cast<float>(100 * 0.9)) << h;
  }
}

TEST(Day, AnAreaWithoutRowsNeedsRowsForTheWholeNetwork) {
  const struct {
    std::string csv;
    const char* says;
  } cases[] = {
      {area_rows(1, 0, 23), "day.csv: no rows for area 2 of the case, and no hour,load_factor,gen_factor rows"},
      {area_rows(1, 0, 23) + area_rows(2, 0, 23) + area_rows(9, 0, 23),
       "day.csv: rows for area 9, which no bus of the case is in"},
  };
  for (const auto& c : cases) {
    try {
      fill_network_tables(build_dc_network(read_case(raw_case(33))), read_day_csv(c.csv, "day.csv"));
      ADD_FAILURE() << "accepted: " << c.says;
    } catch (const Import_Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  // Both areas given: no rows for the whole network needed.
  fill_network_tables(build_dc_network(read_case(raw_case(33))),
                      read_day_csv(area_rows(1, 0, 23) + area_rows(2, 0, 23), "day.csv"));
  EXPECT_EQ(bus_dsp[1].load[4], static_cast<float>(50 * 0.5));
}

// A factor that takes a load beyond a float is refused, naming the bus and hour, never stored as
// another number.
TEST(Day, LoadTimesFactorBeyondAFloatIsRefused) {
  Day_Factors d = builtin_day();
  d.load[7] = 1e37;
  try {
    fill_network_tables(build_dc_network(read_case(small_cdf())), d);
    FAIL() << "accepted";
  } catch (const Import_Error& e) {
    EXPECT_NE(std::string(e.what()).find("at hour 7: its load or generation times the hour's factor is beyond"),
              std::string::npos)
        << e.what();
  }
}

// The SQL writer writes what the tables hold or nothing: a value without an SQL literal is named.
TEST(Sql, ValueWithoutALiteralIsRefusedNotRewritten) {
  fill_network_tables(build_dc_network(read_case(small_cdf())), builtin_day());
  for (float bad : {INFINITY, -INFINITY, NAN}) {
    float kept = bus_dsp[2].load[5];
    bus_dsp[2].load[5] = bad;
    char* text = nullptr;
    size_t size = 0;
    FILE* mem = open_memstream(&text, &size);
    std::string error;
    bool written = write_network_sql(mem, &error);
    std::fclose(mem);
    EXPECT_FALSE(written) << bad;
    EXPECT_EQ(size, 0u) << bad;
    EXPECT_EQ(error, "176_BUS row 3, column load_h05: the value is not a finite number, so it cannot be written") << bad;
    std::free(text);
    bus_dsp[2].load[5] = kept;
  }
  char* text = nullptr;
  size_t size = 0;
  FILE* mem = open_memstream(&text, &size);
  EXPECT_TRUE(write_network_sql(mem));
  std::fclose(mem);
  EXPECT_GT(size, 0u);
  std::free(text);
}

TEST(Numbering, FileNumbered1ToNWithSwingBusOneKeepsItsNumbers) {
  std::string text = cdf_file({cdf_bus({2, "B", 0, 10, 0}), cdf_bus({1, "A", 3, 0, 20}), cdf_bus({3, "C", 0, 10, 0})},
                              {cdf_branch({1, 2, 0.1}), cdf_branch({3, 2, 0.1})}, "\n");
  Dc_Network net = build_dc_network(read_case(text));
  EXPECT_FALSE(net.renumbered);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(net.buses[i].file.number, i + 1);
  EXPECT_EQ(net.branches[1].from, 3);
  EXPECT_EQ(net.branches[1].to, 2);
}

TEST(Numbering, NegativeGenerationIsLoad) {
  std::string text = cdf_file({cdf_bus({1, "A", 3, 0, 100}), cdf_bus({2, "B", 0, 30, -9})}, {cdf_branch({1, 2, 0.1})});
  Dc_Network net = build_dc_network(read_case(text));
  EXPECT_DOUBLE_EQ(net.buses[1].load_mw, 39);
  EXPECT_DOUBLE_EQ(net.buses[1].gen_mw, 0);
  EXPECT_EQ(net.negative_generation, 1);
}

TEST(Names, StoredNameIsPrintableAndFitsTheTable) {
  const struct {
    int number;
    const char* name;
    const char* stored;
  } cases[] = {{69, "Sporn     V2", "69 Sporn V2"},     {7, "", "7"},
               {12345, "Very long name", "12345 Very l"}, {3, "a'b\\c", "3 a'b\\c"},
               {4, "tab\there\x01\xff", "4 tab?here??"},
               // UTF-8 kept whole and never cut inside a character; broken bytes as '?'.
               {5, "S\xc3\xa3o Paulo", "5 S\xc3\xa3o Paulo"},
               {1234, "M\xc3\xbcnch\xc3\xabn", "1234 M\xc3\xbcnch"},
               {6, "\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac", "6 \xe2\x82\xac\xe2\x82\xac\xe2\x82\xac"},
               {7, "a\xc3", "7 a?"},
               {8, "\xc0\xafx\xed\xa0\x80", "8 ??x???"}};
  for (const auto& c : cases) EXPECT_EQ(stored_bus_name(c.number, c.name), c.stored) << c.name;
}

// Real CDF files: LF or CRLF, a stray line before the title, an end-of-file byte, -999 with text
// after it, fields the DC model does not use shifted by a column.
TEST(Cdf, ReadsTheVariantsOfRealFiles) {
  std::string branch = cdf_branch({1, 2, 0.1});
  branch.replace(112, 14, "0.0   0   0.0 ");  // limits that spill over their columns
  std::string text = "written by some tool\n" +
                     cdf_file({cdf_bus({1, "A", 3, 0, 100}), cdf_bus({2, "B", 0, 100, 0})}, {branch}, "\n");
  text.replace(text.find("-999"), 4, "-999 end of buses");
  text += "\x1a";
  Dc_Network net = build_dc_network(read_case(text));
  EXPECT_EQ(net.buses.size(), 2u);
  EXPECT_EQ(net.branches.size(), 1u);
  EXPECT_DOUBLE_EQ(net.base_mva, 100);
}

// A CDF branch's final angle (columns 84-90) is its phase shift, as the 300-bus IEEE case's -11.4
// degrees: the flow takes it, and the summary warns that MATPOWER's CDF converter does not.
TEST(Cdf, PhaseShiftersFinalAngleEntersTheFlowAndTheSummarySaysSo) {
  std::string text = cdf_file({cdf_bus({1, "A", 3, 0, 100}), cdf_bus({2, "B", 0, 60, 0}), cdf_bus({3, "C", 0, 40, 0})},
                              {cdf_branch({1, 2, 0.1}), cdf_branch({2, 3, 0.2}),
                               cdf_branch({1, 3, 0.1, 0, 1, 4, -11.4})});
  Dc_Network net = build_dc_network(read_case(text));
  EXPECT_EQ(net.phase_shifters, 1);
  Day_Factors flat = builtin_day();
  for (int h = 0; h < HOURS; ++h) flat.load[h] = flat.gen[h] = 1;
  fill_network_tables(net, flat);
  const std::vector<double> with = support::dense_dc_flows({100, -60, -40}, {{1, 2, 0.1}, {2, 3, 0.2}, {1, 3, 0.1, -11.4}}, {1});
  const std::vector<double> without = support::dense_dc_flows({100, -60, -40}, {{1, 2, 0.1}, {2, 3, 0.2}, {1, 3, 0.1}}, {1});
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(branch_dsp[k].flow_signed[0], with[k], 1e-4) << k;
    EXPECT_GT(std::fabs(with[k] - without[k]), 10) << k;  // the angle's 79.6 MW move every flow
  }
  const std::string s = import_summary(net, Capacity_Counts{}, Rating_Estimate::kv, "flat");
  EXPECT_NE(s.find("; the final angle (columns 84-90) of 1 phase shifter taken into the flow (MATPOWER's CDF converter "
                   "leaves it out, so its flows of this file differ);"),
            std::string::npos)
      << s;
  // Other formats give their angle in their own columns, which MATPOWER reads too: no such note.
  EXPECT_EQ(import_summary(build_dc_network(read_case(raw_case(33))), Capacity_Counts{}, Rating_Estimate::kv, "flat")
                .find("MATPOWER's CDF"),
            std::string::npos);
}

}  // namespace
