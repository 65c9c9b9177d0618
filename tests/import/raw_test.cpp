// PSS/E RAW files: the records of each version group, transformers through their codes and a star
// bus, what is skipped, hand-solved flows, and the 73-bus RTS-GMLC system against a standard
// converter's DC flows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "import/case_file.h"
#include "import/day_profile.h"
#include "import/dc_model.h"
#include "import/network_tables.h"
#include "model/state.h"
#include "raw_cases.h"

namespace {

std::string read_all(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

Day_Factors flat_day() {
  Day_Factors d = builtin_day();
  for (int h = 0; h < HOURS; ++h) d.load[h] = d.gen[h] = 1;
  return d;
}

std::string without_phase_shift(std::string t) {
  size_t at = t.find("1.05,138.0,10.0");
  return at == std::string::npos ? "fixture changed" : t.replace(at, 15, "1.05,138.0,0.0");
}

class Raw_Version : public ::testing::TestWithParam<int> {};

TEST_P(Raw_Version, ReadsTheRecordsTheDcModelNeeds) {
  Case_File f = read_case(raw_case(GetParam()));
  EXPECT_EQ(f.format, "PSS/E RAW version " + std::to_string(GetParam()));
  Dc_Network net = build_dc_network(f);
  // The swing bus is bus 1 already; the star bus of the three-winding transformer follows as 5.
  ASSERT_EQ(net.buses.size(), 5u);
  EXPECT_FALSE(net.renumbered);
  EXPECT_EQ(net.buses[0].file.name, "ONE, FIRST");
  EXPECT_EQ(net.buses[1].file.name, "TWO");
  EXPECT_EQ(net.buses[4].file.number, 5);
  EXPECT_EQ(net.buses[4].file.name, "STAR");
  EXPECT_DOUBLE_EQ(net.buses[4].file.base_kv, 138);
  EXPECT_EQ(net.buses[0].type, 3);
  EXPECT_DOUBLE_EQ(net.buses[0].gen_mw, 100);  // two generators add
  EXPECT_DOUBLE_EQ(net.buses[1].gen_mw, 0);    // the out-of-service one is dropped
  EXPECT_DOUBLE_EQ(net.buses[1].load_mw, 50);  // constant power, current and admittance at 1 p.u.
  EXPECT_DOUBLE_EQ(net.buses[2].load_mw, 40);  // 30 MW and the fixed shunt's 10 MW
  EXPECT_DOUBLE_EQ(net.buses[3].load_mw, 20);  // the out-of-service load is dropped
  EXPECT_EQ(net.buses[2].file.area, 2);
  EXPECT_EQ(net.buses[2].level, 2);  // 69 kV
  EXPECT_EQ(net.buses[3].level, 3);  // 13.8 kV
  EXPECT_EQ(net.generators_out, 1);
  EXPECT_EQ(net.loads_out, 1);
  EXPECT_EQ(net.branches_out_of_service, 1);

  struct Expected {
    int from, to;
    const char* id;
    double x, ratio, shift, rating;
    bool transformer;
  };
  const Expected want[] = {
      {1, 2, "1", 0.2, 0, 0, 100, false},
      {1, 2, "2", 0.2, 0, 0, 100, false},  // the parallel circuit; a negative J only marks the metered end
      {1, 3, "T1", 0.1 * 1.05 * 0.98, 1.05 / 0.98, 10, 80, true},  // x t1 t2, ratio t1 / t2
      {2, 5, "T3", 0.08, 1, 0, 60, true},          // star legs from the 50 MVA base: 0.12, 0.16, 0.2
      {3, 5, "T3", 0.04 * 1.05, 1.05, 0, 60, true},  // 72.45 kV on a 69 kV bus
      {4, 5, "T3", 0.12, 1, 0, 60, true},
  };
  ASSERT_EQ(net.branches.size(), 6u);
  for (size_t k = 0; k < 6; ++k) {
    const Dc_Branch& b = net.branches[k];
    EXPECT_EQ(b.from, want[k].from) << k;
    EXPECT_EQ(b.to, want[k].to) << k;
    EXPECT_EQ(b.file.id, want[k].id) << k;
    EXPECT_NEAR(b.x, want[k].x, 1e-12) << k;
    EXPECT_NEAR(b.file.ratio, want[k].ratio, 1e-12) << k;
    EXPECT_EQ(b.file.shift_deg, want[k].shift) << k;
    EXPECT_EQ(b.rating, want[k].rating) << k;
    EXPECT_EQ(b.transformer, want[k].transformer) << k;
  }

  std::vector<std::string> skipped = {"2 areas", "1 zone", "1 owner", "1 switched shunt"};
  if (GetParam() >= 34) skipped.insert(skipped.begin(), "2 lines of system-wide data");
  std::vector<std::string> got = f.skipped;
  std::sort(got.begin(), got.end());
  std::sort(skipped.begin(), skipped.end());
  EXPECT_EQ(got, skipped);
  std::vector<std::string> left_out = f.left_out;
  std::sort(left_out.begin(), left_out.end());
  EXPECT_EQ(left_out, (std::vector<std::string>{"1 FACTS device"}));
  EXPECT_EQ(net.dc_lines_out, 1);  // blocked
  EXPECT_EQ(net.dc_lines, 0);
}

// Flows solved by hand (the standard DC model: b = 1 / (x t), the shunt's MW a load, the phase
// angle as a pair of injections), signed from the file's from bus, at a flat hour: with the
// phase shifter's 10 degrees, and with none.
TEST_P(Raw_Version, GivesTheHandSolvedFlows) {
  const struct {
    const char* name;
    std::string text;
    double flows[6];
  } cases[] = {
      {"10 degrees", raw_case(GetParam()), {54.958898923, 54.958898923, 0.082202155, 59.917797845, -39.917797845, -20.0}},
      {"no shift", without_phase_shift(raw_case(GetParam())),
       {28.099415205, 28.099415205, 53.801169591, 6.198830409, 13.801169591, -20.0}},
  };
  for (const auto& c : cases) {
    fill_network_tables(build_dc_network(read_case(c.text)), flat_day());
    ASSERT_EQ(branch_num, 6);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(branch_dsp[k].flow_signed[0], c.flows[k], 1e-4) << c.name << ", branch " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, Raw_Version, ::testing::Values(29, 30, 31, 32, 33, 34, 35),
                         [](const auto& info) { return "v" + std::to_string(info.param); });

struct Reference_Branch {
  int from, to;
  double flow;
};

// The 73-bus system with every load and generation at factor 1 gives the reference's flows
// (lines first, then transformers, in file order).
TEST(Raw_Rts_Gmlc, GivesTheStandardConvertersFlows) {
  Case_File f = read_case(read_all(std::string(CASES_DIR) + "/RTS-GMLC.RAW"));
  Dc_Network net = build_dc_network(f);
  EXPECT_EQ(net.buses.size(), 73u);
  EXPECT_EQ(net.swing_file_number, 113);
  fill_network_tables(net, flat_day());

  std::vector<Reference_Branch> ref;
  std::ifstream in(std::string(CASES_DIR) + "/RTS-GMLC.branch.csv");
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    int k;
    Reference_Branch b;
    double x, tap, shift;
    if (std::sscanf(line.c_str(), "%d,%d,%d,%lf,%lf,%lf,%lf", &k, &b.from, &b.to, &x, &tap, &shift, &b.flow) == 7)
      ref.push_back(b);
  }
  ASSERT_EQ(ref.size(), 120u);
  ASSERT_EQ(branch_num, 120);
  for (int k = 0; k < branch_num; ++k) {
    EXPECT_EQ(net.branches[k].file.from, ref[k].from) << k;
    EXPECT_EQ(net.branches[k].file.to, ref[k].to) << k;
    EXPECT_NEAR(branch_dsp[k].flow_signed[0], ref[k].flow, 1e-3 + 2e-4 * std::fabs(ref[k].flow))
        << "branch " << k << " " << ref[k].from << "-" << ref[k].to;
  }
}

}  // namespace
