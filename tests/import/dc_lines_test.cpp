// DC lines as a pair of injections: RAW two-terminal lines in each version's records and control
// mode, MATPOWER's mpc.dcline with its loss; their flows against dense DC solves of values written
// down by hand, and their transfer the same every hour of the day.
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
#include "tests/support/dense_dc.h"

using support::Dense_Branch;
using support::dense_dc_flows;

namespace {

Day_Factors flat_day() {
  Day_Factors d = builtin_day();
  for (int h = 0; h < HOURS; ++h) d.load[h] = d.gen[h] = 1;
  return d;
}

// raw_case's network (tests/import/raw_cases.h) on the system base: its branches and, at a flat
// hour, each bus's generation less load (bus 5 the star bus).
const std::vector<Dense_Branch> raw_case_branches = {
    {1, 2, 0.2}, {1, 2, 0.2}, {1, 3, 0.1 * 1.05 * 0.98, 10}, {2, 5, 0.08}, {3, 5, 0.04 * 1.05}, {4, 5, 0.12}};
const std::vector<double> raw_case_injection = {100, -50, -40, -20, 0};

struct Dc_Mode {
  const char* name;
  const char* mode;  // MDC, RDC, SETVL, VSCHD of the DC line from bus 2 (rectifier) to bus 3
  double mw;         // what it moves
};

class Raw_Dc_Line : public ::testing::TestWithParam<int> {};

// Each control mode in every version: the line from bus 2 to bus 3 as load at 2 and generation at 3.
TEST_P(Raw_Dc_Line, MovesItsScheduledPowerFromRectifierToInverter) {
  const Dc_Mode modes[] = {
      {"power at the rectifier", "1,5.0,60.0,500.0", 60},
      {"power at the inverter (negative)", "1,5.0,-60.0,500.0", 60},
      {"current: 80 A at 500 kV", "2,5.0,80.0,500.0", 40},
      {"blocked", "0,5.0,500.0,500.0", 0},
  };
  for (const Dc_Mode& m : modes) {
    std::string text = raw_case(GetParam());
    const std::string blocked = ",0,5.0,500.0,500.0,";
    const size_t at = text.find(blocked);
    ASSERT_NE(at, std::string::npos);
    text.replace(at + 1, blocked.size() - 2, m.mode);
    Dc_Network net = build_dc_network(read_case(text));
    EXPECT_EQ(net.dc_lines, m.mw > 0 ? 1 : 0) << m.name;
    EXPECT_EQ(net.dc_lines_out, m.mw > 0 ? 0 : 1) << m.name;
    EXPECT_DOUBLE_EQ(net.buses[1].dc_load_mw, m.mw) << m.name;
    EXPECT_DOUBLE_EQ(net.buses[2].dc_gen_mw, m.mw) << m.name;
    fill_network_tables(net, flat_day());
    std::vector<double> injection = raw_case_injection;
    injection[1] -= m.mw;
    injection[2] += m.mw;
    const std::vector<double> want = dense_dc_flows(injection, raw_case_branches, {1});
    ASSERT_EQ(branch_num, 6);
    for (int k = 0; k < 6; ++k)
      EXPECT_NEAR(branch_dsp[k].flow_signed[0], want[k], 1e-4 * (1 + std::fabs(want[k]))) << m.name << ", branch " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, Raw_Dc_Line, ::testing::Values(29, 30, 31, 32, 33, 34, 35),
                         [](const auto& info) { return "v" + std::to_string(info.param); });

// Two areas joined by DC lines only, as MATPOWER's case files write mpc.dcline: area 1 (buses 1-3,
// swing bus 1), area 2 (buses 4-5, swing bus 4).
std::string two_areas_matpower(const std::string& dclines) {
  return "function mpc = twoareas\n"
         "mpc.version = '2';\n"
         "mpc.baseMVA = 100;\n"
         "%% bus data\n"
         "%\tbus_i\ttype\tPd\tQd\tGs\tBs\tarea\tVm\tVa\tbaseKV\tzone\tVmax\tVmin\n"
         "mpc.bus = [\n"
         "\t1\t3\t0\t0\t0\t0\t1\t1\t0\t345\t1\t1.1\t0.9;\n"
         "\t2\t1\t120\t30\t0\t0\t1\t1\t0\t345\t1\t1.1\t0.9;\n"
         "\t3\t1\t80\t20\t0\t0\t1\t1\t0\t345\t1\t1.1\t0.9;\n"
         "\t4\t3\t0\t0\t0\t0\t2\t1\t0\t230\t1\t1.1\t0.9;\n"
         "\t5\t1\t60\t10\t0\t0\t2\t1\t0\t230\t1\t1.1\t0.9;\n"
         "];\n"
         "mpc.gen = [\n"
         "\t1\t250\t0\t100\t-100\t1\t100\t1\t400\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0;\n"
         "\t4\t40\t0\t50\t-50\t1\t100\t1\t100\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0;\n"
         "];\n"
         "mpc.branch = [\n"
         "\t1\t2\t0\t0.05\t0\t300\t300\t300\t0\t0\t1\t-360\t360;\n"
         "\t2\t3\t0\t0.1\t0\t300\t300\t300\t0\t0\t1\t-360\t360;\n"
         "\t1\t3\t0\t0.1\t0\t300\t300\t300\t0\t0\t1\t-360\t360;\n"
         "\t4\t5\t0\t0.08\t0\t300\t300\t300\t0\t0\t1\t-360\t360;\n"
         "];\n"
         "%% DC line data\n"
         "%\tF_BUS\tT_BUS\tBR_STATUS\tPF\tPT\tQF\tQT\tVF\tVT\tPMIN\tPMAX\tQMINF\tQMAXF\tQMINT\tQMAXT\tLOSS0\tLOSS1\n"
         "mpc.dcline = [\n" +
         dclines + "];\n";
}

// PF leaves the from bus; the to bus gets PF less LOSS0 + LOSS1 * PF (the PT column is not read);
// a negative PF runs from the to bus; an out-of-service row is dropped.
TEST(Matpower_Dc_Line, PairOfInjectionsWithItsLossTheSameEveryHour) {
  const std::string rows =
      "\t3\t5\t1\t10\t99\t0\t0\t1.01\t1\t1\t100\t-10\t10\t-10\t10\t1\t0.01;\n"     // 10 out of 3, 8.9 into 5
      "\t5\t2\t1\t-20\t-20\t0\t0\t1\t1\t-50\t50\t-10\t10\t-10\t10\t0.5\t0;\n"      // 20 into 5, 20.5 out of 2
      "\t2\t4\t0\t30\t30\t0\t0\t1\t1\t0\t100\t-10\t10\t-10\t10\t0\t0;\n";          // out of service
  Case_File f = read_case(two_areas_matpower(rows));
  EXPECT_EQ(f.dc_lines.size(), 2u);
  EXPECT_EQ(f.dc_lines_out, 1);
  Dc_Network net = build_dc_network(f);
  EXPECT_EQ(net.islands, 2);
  EXPECT_EQ(net.dc_lines, 2);
  EXPECT_EQ(net.buses[4].type, 2);  // bus 5, fed by DC lines
  fill_network_tables(net, flat_day());
  // Area 1 by hand: 2 and 3 take 140.5 and 90 MW; angles -7.42 and -8.21 (MW p.u.); area 2: 5 takes
  // 60 less the 28.9 MW the DC lines bring.
  const std::vector<double> want = {148.4, 7.9, 82.1, 31.1};
  ASSERT_EQ(branch_num, 4);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(branch_dsp[k].flow_signed[0], want[k], 1e-4) << "branch " << k;

  // Over a day of varying factors the transfers stay as scheduled; the buses' own load follows.
  fill_network_tables(net, builtin_day());
  const Day_Factors day = builtin_day();
  for (int h = 0; h < HOURS; ++h) {
    EXPECT_FLOAT_EQ(bus_dsp[2].load[h], static_cast<float>(80 * day.load[h] + 10)) << h;
    EXPECT_FLOAT_EQ(bus_dsp[1].load[h], static_cast<float>(120 * day.load[h] + 20.5)) << h;
    EXPECT_FLOAT_EQ(bus_dsp[4].gen[h], static_cast<float>(28.9)) << h;
    EXPECT_NEAR(branch_dsp[3].flow_signed[h], 60 * day.load[h] - 28.9, 1e-4) << h;
  }
  std::string s = import_summary(net, Capacity_Counts{}, Rating_Estimate::kv, "built-in");
  EXPECT_NE(s.find("; 2 islands, each solved on its own swing bus (1, 4);"), std::string::npos) << s;
  EXPECT_NE(s.find("dropped: 1 DC line blocked or out of service;"), std::string::npos) << s;
  EXPECT_NE(s.find("; 2 DC lines as load at the sending bus and generation at the receiving bus, the same every hour;"),
            std::string::npos)
      << s;
}

TEST(Matpower_Dc_Line, RowThatCannotBeReadIsNamed) {
  const struct {
    const char* row;
    const char* says;
  } cases[] = {
      {"\t3\t5\t1\t10\t9;\n", "line 26: mpc.dcline row has 5 columns, at least 17 needed"},
      {"\t3\t9\t1\t10\t99\t0\t0\t1\t1\t1\t100\t-10\t10\t-10\t10\t1\t0.01;\n",
       "line 26: DC line 3-9 ends at bus 9, which is not in mpc.bus"},
      {"\t3\t5\t1\tx\t99\t0\t0\t1\t1\t1\t100\t-10\t10\t-10\t10\t1\t0.01;\n",
       "line 26, mpc.dcline column 4 (PF): \"x\" is not a number"},
      {"\t3\t5\t1\t3e38\t0\t0\t0\t1\t1\t1\t100\t-10\t10\t-10\t10\t0\t-2;\n",
       "line 26, mpc.dcline: PF less its loss LOSS0 + LOSS1 * PF is beyond what the tables hold (3.4e38)"},
  };
  for (const auto& c : cases) {
    try {
      read_case(two_areas_matpower(c.row));
      ADD_FAILURE() << c.says;
    } catch (const Import_Error& e) {
      EXPECT_STREQ(e.what(), c.says);
    }
  }
}

}  // namespace
