// Our load flow against public networks solved by an outside power-flow tool.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/loadflow.h"
#include "model/profile.h"
#include "model/state.h"
#include "reference_case.h"
#include "tests/support/network.h"

using namespace support;

namespace {

// Values pass through 32-bit floats; radial branches that carry nothing come out as rounding noise.
void expect_flows(const Reference_Case& c, int hour) {
  ASSERT_EQ(static_cast<int>(c.flow_mw.size()), branch_num);
  for (int k = 0; k < branch_num; ++k) {
    double ours = branch_dsp[k].flow[hour];
    double theirs = std::fabs(c.flow_mw[k]);
    EXPECT_EQ(branch_dsp[k].flow[hour], std::fabs(branch_dsp[k].flow_signed[hour])) << "branch " << k;
    EXPECT_NEAR(ours, theirs, 1e-5 * theirs + 1e-6) << "branch " << k << " (" << branch[k].tap_bus << "-"
                                                     << branch[k].z_bus << ")";
  }
}

class ReferenceCase : public ::testing::TestWithParam<const char*> {};

TEST_P(ReferenceCase, FlowsMatchTheOutsideSolver) {
  Reference_Case c = load_reference(GetParam());
  ASSERT_GT(bus_num, 100);
  for (int i = 0; i < bus_num; ++i) set_hour(i + 1, 0, bus[i].gen_mw, bus[i].load_mw);
  run_hour(0);
  ASSERT_TRUE(loadflow_last_ok());
  expect_flows(c, 0);
}

INSTANTIATE_TEST_SUITE_P(DcFlows, ReferenceCase,
                         ::testing::Values("case118", "case118_h19", "case300", "case_ACTIVSg200"));

TEST(ReferenceDay, Case118BaseValuesGiveTheEveningHourAt19) {
  load_reference("case118");
  Reference_Case evening = load_reference("case118_h19");
  load_reference("case118");  // base values in the tables; the profile scales them
  start_data();
  ASSERT_TRUE(loadflow_last_ok());
  expect_flows(evening, 19);
}

}  // namespace
