// Real networks of 2,000 and more buses on a flat day, against an outside tool's DC flows and N-1
// screening (cases/NAME.branch.csv, NAME.n1.csv): signed flows to 1e-3 MW + 2e-4 of the flow, each
// branch's worst post-contingency flow likewise, the same outages splitting the network; N-1
// results that do not depend on the number of threads. The 2,383-bus winter-peak case has six
// phase shifters, the 2,000-bus synthetic Texas grid parallel circuits and many radial branches.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "import/case_file.h"
#include "import/day_profile.h"
#include "import/dc_model.h"
#include "import/network_tables.h"
#include "model/loadflow.h"
#include "model/state.h"
#include "security/n1.h"
#include "security/n1_screen.h"

namespace {

std::string file_text(const std::string& name) {
  std::ifstream f(std::string(CASES_DIR) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Rows of a CSV file with a header line, as numbers; an empty cell reads as NAN.
std::vector<std::vector<double>> csv_rows(const std::string& name) {
  std::stringstream in(file_text(name));
  std::string line;
  std::getline(in, line);
  std::vector<std::vector<double>> rows;
  while (std::getline(in, line)) {
    std::vector<double> row;
    std::stringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, ',')) row.push_back(cell.empty() ? NAN : std::stod(cell));
    if (line.back() == ',') row.push_back(NAN);
    rows.push_back(row);
  }
  return rows;
}

bool close(double got, double want) { return std::fabs(got - want) <= 1e-3 + 2e-4 * std::fabs(want); }

struct Large_Case {
  const char* name;
  int buses;
  int phase_shifters;
  int islanding;  // single outages that split the network
};
void PrintTo(const Large_Case& c, std::ostream* os) { *os << c.name; }

// Imported with every hourly factor 1, as the importer's --profile of a flat day does.
class Large : public ::testing::TestWithParam<Large_Case> {
 protected:
  void SetUp() override {
    Day_Factors flat = builtin_day();
    for (int h = 0; h < HOURS; ++h) flat.load[h] = flat.gen[h] = 1;
    reset_state();
    loadflow_forget_factor();
    n1_forget();
    fill_network_tables(build_dc_network(read_case(file_text(std::string(GetParam().name) + ".m"))), flat);
    simulator(0);  // hour 0 again, so that it is the load flow's last
  }
  std::vector<std::vector<double>> reference(const char* what) {
    return csv_rows(std::string(GetParam().name) + "." + what + ".csv");
  }
};

TEST_P(Large, FlowsAreTheReferenceFlows) {
  const std::vector<std::vector<double>> ref = reference("branch");  // k,from,to,x,tap,pf_mw,abs_mw
  ASSERT_EQ(ref.size(), size_t(branch_num));
  ASSERT_EQ(bus_num, GetParam().buses);
  int shifters = 0;
  for (int k = 0; k < branch_num; ++k) shifters += branch[k].phase_angle != 0;
  EXPECT_EQ(shifters, GetParam().phase_shifters);
  for (int h : {0, 13, 23}) {
    const double* f = loadflow_flows(h);
    ASSERT_NE(f, nullptr) << h;
    for (int k = 0; k < branch_num; ++k)
      EXPECT_PRED2(close, f[k], ref[k][5]) << "hour " << h << ", branch " << k;
  }
}

TEST_P(Large, WorstOutagesAreTheReferenceOnes) {
  const std::vector<std::vector<double>> ref = reference("n1");  // l,from,to,base,worst,k
  ASSERT_EQ(ref.size(), size_t(branch_num));
  n1_update();
  ASSERT_TRUE(n1_available());
  int islanding = 0, named_alike = 0;
  for (int l = 0; l < branch_num; ++l) islanding += n1_islanding[l];
  for (int l = 0; l < branch_num; ++l) {
    const double want = ref[l][4];
    const int outage = n1_dsp[l].worst_outage[0];
    if (std::isnan(ref[l][5])) {  // no outage screened against l
      EXPECT_EQ(outage, -1) << "branch " << l;
      continue;
    }
    EXPECT_PRED2(close, n1_dsp[l].worst_flow[0], want) << "branch " << l;
    if (outage < 0) {  // no outage raises its flow (a radial branch): the reference's worst is its base flow
      EXPECT_PRED2(close, want, ref[l][3]) << "branch " << l;
      ++named_alike;
      continue;
    }
    // Another outage may give the same worst flow; then the reference's outage gives it too.
    const int theirs = static_cast<int>(ref[l][5]);
    named_alike += outage == theirs;
    double mw = 0;
    ASSERT_TRUE(n1_flow_after_outage(0, theirs, l, &mw)) << "branch " << l << ", outage " << theirs;
    EXPECT_PRED2(close, std::fabs(mw), want) << "branch " << l << ", outage " << theirs;
  }
  EXPECT_EQ(islanding, GetParam().islanding);
  EXPECT_GT(named_alike, branch_num * 9 / 10);
}

TEST_P(Large, ThreadsChangeNothingAndCancelStops) {
  N1_Inputs in;
  ASSERT_TRUE(n1_inputs({0, 7, 19}, in));
  N1_Control one, three;
  one.threads = 1;
  three.threads = 3;
  std::vector<double> reports;
  three.progress = [&](double done) { reports.push_back(done); };
  N1_Screened a, b;
  ASSERT_TRUE(n1_screen(in, a, one));
  ASSERT_TRUE(n1_screen(in, b, three));
  EXPECT_EQ(a.worst_flow, b.worst_flow);
  EXPECT_EQ(a.worst_percent, b.worst_percent);
  EXPECT_EQ(a.worst_outage, b.worst_outage);
  EXPECT_EQ(a.islanding, b.islanding);
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back(), 1.0);
  for (size_t i = 1; i < reports.size(); ++i) EXPECT_LE(reports[i - 1], reports[i]);

  std::atomic<bool> cancel{true};
  N1_Control stopped;
  stopped.cancel = &cancel;
  N1_Screened c;
  EXPECT_FALSE(n1_screen(in, c, stopped));
}

INSTANTIATE_TEST_SUITE_P(Cases, Large,
                         ::testing::Values(Large_Case{"case2383wp", 2383, 6, 644},
                                           Large_Case{"case_ACTIVSg2000", 2000, 0, 450}),
                         [](const ::testing::TestParamInfo<Large_Case>& i) { return std::string(i.param.name); });

}  // namespace
