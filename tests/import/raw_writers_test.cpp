// RAW files as other programs write them (tests/import/raw_writers.h): each read whole and its
// flows against a dense DC solve of the values written down here by hand; the later lines of a
// record starting with 0; the version of a file without REV; islands joined by DC lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "import/case_file.h"
#include "import/day_profile.h"
#include "import/dc_model.h"
#include "import/network_tables.h"
#include "import/summary.h"
#include "model/state.h"
#include "raw_cases.h"
#include "raw_writers.h"
#include "tests/support/dense_dc.h"

using support::Dense_Branch;
using support::dense_dc_flows;

namespace {

Day_Factors flat_day() {
  Day_Factors d = builtin_day();
  for (int h = 0; h < HOURS; ++h) d.load[h] = d.gen[h] = 1;
  return d;
}

// The imported network's flows at a flat hour against the dense solve, branch by branch.
void expect_flows(const std::vector<double>& want, const std::string& what) {
  ASSERT_EQ(branch_num, static_cast<int>(want.size())) << what;
  for (int k = 0; k < branch_num; ++k)
    EXPECT_NEAR(branch_dsp[k].flow_signed[0], want[k], 1e-4 * (1 + std::fabs(want[k]))) << what << ", branch " << k;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  return at == std::string::npos ? "fixture has no " + from : text.replace(at, from.size(), to);
}

// MATPOWER's converter writes R = 0 as "0" on a transformer's second line and a tap ratio of 0
// (MATPOWER's nominal) as "0" at the start of its third: neither ends the transformer section.
TEST(Raw_Writers, MatpowerConvertersFileReadsWithItsZeroLines) {
  Case_File f = read_case(matpower_converter_raw());
  EXPECT_EQ(f.format, "PSS/E RAW version 33");
  EXPECT_EQ(f.zero_ratios, 2);
  Dc_Network net = build_dc_network(f);
  ASSERT_EQ(net.buses.size(), 5u);
  EXPECT_EQ(net.branches.size(), 6u);
  EXPECT_EQ(net.phase_shifters, 1);
  fill_network_tables(net, flat_day());
  // Bus 1 the swing; 2 generates 163 MW; 3, 4, 5 take 90, 100 and 125 + 5 (the shunt's G) MW.
  const std::vector<double> injection = {72.3, 163, -90, -100, -130};
  const std::vector<Dense_Branch> branches = {
      {1, 2, 0.05}, {3, 4, 0.092}, {4, 5, 0.17}, {1, 3, 0.0576}, {2, 5, 0.0625 * 0.978}, {2, 4, 0.0586, -3}};
  expect_flows(dense_dc_flows(injection, branches, {1}), "MATPOWER's converter");
  EXPECT_NE(import_summary(net, Capacity_Counts{}, Rating_Estimate::kv, "flat")
                .find("; 2 winding ratios written as 0 taken as 1 (nominal);"),
            std::string::npos);
}

// The cause, in every version: a later line of a transformer record may start with the item 0
// (R of a lossless winding pair, a ratio of 0), and reads as data; only a line that is a lone 0
// ends the section, and then the record is cut short.
class Raw_Version_Zero_Lines : public ::testing::TestWithParam<int> {};

TEST_P(Raw_Version_Zero_Lines, LaterLinesStartingWithZeroAreData) {
  const int v = GetParam();
  const std::string plain = raw_case(v);
  std::string zeros = replaced(plain, "\n0.0,0.1,100.0\n", "\n0,0.1,100.0\n");  // two windings, line 2
  zeros = replaced(zeros, "\n0.0,0.06,50.0,", "\n0,0.06,50.0,");                 // three windings, line 2
  // The three-winding transformer's ratios in kV; a winding given as 0 kV is the bus's own.
  zeros = replaced(zeros, "\n138.0,0.0,0.0,", "\n0,0.0,0.0,");
  zeros = replaced(zeros, "\n13.8,0.0,0.0,", "\n0,0.0,0.0,");
  Dc_Network a = build_dc_network(read_case(plain)), b = build_dc_network(read_case(zeros));
  ASSERT_EQ(a.branches.size(), b.branches.size());
  for (size_t k = 0; k < a.branches.size(); ++k) {
    EXPECT_DOUBLE_EQ(a.branches[k].x, b.branches[k].x) << k;
    EXPECT_DOUBLE_EQ(a.branches[k].file.ratio, b.branches[k].file.ratio) << k;
  }
  EXPECT_EQ(a.skipped, b.skipped);  // every later section read the same

  // A winding ratio 0 in per unit (code 1) is nominal, as MATPOWER's converter means it.
  Case_File f = read_case(replaced(plain, "\n0.98,69.0\n", "\n0,69.0\n"));
  EXPECT_EQ(f.zero_ratios, 1);
  EXPECT_NEAR(build_dc_network(f).branches[2].file.ratio, 1.05, 1e-12);

  // A lone 0 inside a record is the section's end: the record is cut short, whatever the version.
  for (const char* end : {"0 / END OF TRANSFORMER DATA", "0", "  0 /"}) {
    const std::string cut = replaced(plain, "\n0.98,69.0\n", std::string("\n") + end + "\n");
    try {
      read_case(cut);
      ADD_FAILURE() << "read a record cut by \"" << end << "\"";
    } catch (const Import_Error& e) {
      EXPECT_NE(std::string(e.what()).find("the transformer record is cut short after 3 lines of 4"), std::string::npos)
          << e.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, Raw_Version_Zero_Lines, ::testing::Values(29, 30, 31, 32, 33, 34, 35),
                         [](const auto& info) { return "v" + std::to_string(info.param); });

// Files without REV: the version their comment or title names, or the one given; none of them,
// or a given version that REV contradicts, is refused.
TEST(Raw_Writers, VersionFromCommentTitleOrGiven) {
  const std::string title = "FOUR BUS CASE";
  const struct {
    const char* name;
    std::string identification, title;
    int given;
    const char* format;  // empty: refused with `refused`
    const char* refused;
  } cases[] = {
      {"comment", " 0,   100.00          / PSS/E-29.0    THU, JUN 01 2000  12:00", title, 0,
       "PSS/E RAW version 29 (no REV: the version its comment names, \"PSS/E-29.0\")", ""},
      {"comment of another writer", "0 100.0 / PSS(tm)E-30 RAW created by GridExport 4.2  TUE, MAR 03 2015", title, 0,
       "PSS/E RAW version 30 (no REV: the version its comment names, \"PSS(tm)E-30\")", ""},
      {"title", "0,   100.00", "PSS(tm)E-30 RAW created by GridExport 4.2", 0,
       "PSS/E RAW version 30 (no REV: the version its title names, \"PSS(tm)E-30\")", ""},
      {"REV 0 is no version", "0, 100.00, 0, 0, 1, 60.00 / PSS/E-29.0", title, 0,
       "PSS/E RAW version 29 (no REV: the version its comment names, \"PSS/E-29.0\")", ""},
      {"given", "0,   100.00", title, 30, "PSS/E RAW version 30 (as given; the file gives no REV)", ""},
      {"given beats the comment", "0, 100.00 / PSS/E-29.0", title, 30,
       "PSS/E RAW version 30 (as given; the file gives no REV)", ""},
      {"REV and the version given agree", "0, 100.00, 30", title, 30, "PSS/E RAW version 30", ""},
      {"nothing names it", "0,   100.00 / EXPORTED 2015-03-03", title, 0, "",
       "line 1: the case identification record gives no version (REV) and no comment or title names one"},
      {"a version not read", "0, 100.00 / PSS/E-26.1", title, 0, "",
       "line 1, the comment of the case identification record (\"PSS/E-26.1\"): PSS/E RAW version 26; versions 29 "
       "to 35 are read"},
      {"REV contradicts the version given", "0, 100.00, 33", title, 30, "",
       "line 1, case identification record field 3 (REV): the file says version 33, not the version 30 given"},
  };
  for (const auto& c : cases) {
    const std::string text = exported_raw(c.identification, c.title);
    try {
      Case_File f = read_case(text, c.given);
      EXPECT_EQ(f.format, c.format) << c.name;
      fill_network_tables(build_dc_network(f), flat_day());
      // Bus 1 the swing; 2 generates 120 MW; 3 takes 80, 4 30 and the bus record's G of 8 MW.
      const std::vector<Dense_Branch> branches = {{1, 2, 0.04}, {3, 4, 0.1}, {1, 3, 0.08 * 236.9 / 230}, {2, 4, 0.1}};
      expect_flows(dense_dc_flows({0, 120, -80, -38}, branches, {1}), c.name);
    } catch (const Import_Error& e) {
      EXPECT_STREQ(c.format, "") << c.name << ": " << e.what();
      EXPECT_EQ(std::string(e.what()).rfind(c.refused, 0), 0u) << c.name << ": " << e.what();
    }
  }
}

// Four islands, each on its own swing bus, joined by DC lines that move power between them: the
// flows solved by hand island by island.
TEST(Raw_Writers, SampleCaseOfFourIslandsJoinedByDcLines) {
  Case_File f = read_case(sample_case_raw());
  Dc_Network net = build_dc_network(f);
  ASSERT_EQ(net.buses.size(), 11u);  // and the three-winding transformer's star bus
  EXPECT_EQ(net.islands, 4);
  EXPECT_EQ(net.island_swing_buses, (std::vector<int>{202, 301, 401}));
  EXPECT_EQ(net.dc_lines, 3);
  EXPECT_EQ(net.dc_lines_out, 1);
  std::vector<int> swing;
  for (const Dc_Bus& b : net.buses)
    if (b.type == 3) swing.push_back(b.file.number);
  EXPECT_EQ(swing, (std::vector<int>{101, 202, 301, 401}));
  // A bus a DC line feeds is a generator bus to its island.
  EXPECT_EQ(net.buses[3].file.number, 201);
  EXPECT_EQ(net.buses[3].type, 2);
  EXPECT_DOUBLE_EQ(net.buses[3].dc_gen_mw, 100);
  fill_network_tables(net, flat_day());
  // 101-102-103: 102 takes 250 + 100 sent to 201, 103 takes 300 less 50 from 302 (angles -4 and -5).
  // 201-202: 201 gets 100 and takes 30; the 70 MW left go to 202 over two equal circuits.
  // 301-302: 302 takes 100 + 50 sent to 103. 401-402-403 through the star: 80 and 60 + 40.
  expect_flows({400, 50, 200, 35, 35, 150, 180, -80, -100}, "four islands");

  std::string s = import_summary(net, Capacity_Counts{}, Rating_Estimate::kv, "flat");
  EXPECT_NE(s.find("; 4 islands, each solved on its own swing bus (101, 202, 301, 401);"), std::string::npos) << s;
  EXPECT_NE(s.find("dropped: 1 DC line blocked or out of service;"), std::string::npos) << s;
  EXPECT_NE(s.find("; 3 DC lines as load at the sending bus and generation at the receiving bus, the same every "
                   "hour;"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("; ignored by the DC flow: 1 VSC DC line, 1 multi-terminal DC line, "), std::string::npos) << s;
  EXPECT_NE(s.find("; not read (not needed by the DC flow): 4 areas, 1 line of impedance correction tables, 4 zones, "
                   "1 owner;"),
            std::string::npos)
      << s;

  // Without its swing bus the second island is refused, its buses named.
  std::string no_swing = replaced(sample_case_raw(), "   202,'EAST-B      ', 230.0000,3,", "   202,'EAST-B      ', 230.0000,2,");
  try {
    build_dc_network(read_case(no_swing));
    ADD_FAILURE() << "an island without a swing bus was imported";
  } catch (const Import_Error& e) {
    EXPECT_STREQ(e.what(), "2 buses have no path of branches in service to the swing bus 101 and no swing bus (bus "
                           "type 3) in their island: 201, 202");
  }
}

}  // namespace
