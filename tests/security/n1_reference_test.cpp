// N-1 on the IEEE 118-bus network solved by an outside tool: every outage that leaves the network
// connected agrees with re-solving without the branch, and the others are exactly the outages
// the load flow refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "resolve.h"
#include "security/n1.h"
#include "tests/model/reference_case.h"
#include "tests/support/network.h"

using namespace support;

namespace {

TEST(Reference118, EveryNonIslandingOutageAgreesWithResolving) {
  load_reference("case118");
  for (int i = 0; i < bus_num; ++i) set_hour(i + 1, 0, bus[i].gen_mw, bus[i].load_mw);
  run_hour(0);
  ASSERT_TRUE(loadflow_last_ok());
  n1_forget();
  std::vector<std::vector<double>> after = n1_flows(0);
  int screened = 0, islanding = 0;
  for (int k = 0; k < branch_num; ++k) {
    std::vector<double> resolved = resolve_without(k, 0);
    ASSERT_EQ(after[k].empty(), resolved.empty()) << "outage " << k;
    if (resolved.empty()) {
      ++islanding;
      continue;
    }
    ++screened;
    for (int l = 0; l < branch_num; ++l)  // the re-solved flows passed through floats
      EXPECT_NEAR(after[k][l], resolved[l], 1e-7 * std::fabs(resolved[l]) + 1e-5) << "outage " << k << ", branch " << l;
  }
  EXPECT_GT(islanding, 0);  // radial branches, e.g. to bus 10
  EXPECT_GT(screened, 150);
}

}  // namespace
