// The day of three reference networks keeps its results bit for bit: a change to the load flow
// that moves any of them shows here. The digests were taken from the sparse factor of B (KLU);
// reference_flows_test checks the same networks against an outside tool's flows.
#include <gtest/gtest.h>

#include <string>

#include "model/loadflow.h"
#include "model/profile.h"
#include "model/state.h"
#include "reference_case.h"
#include "results_digest.h"

namespace {

struct DigestCase {
  const char* name;
  const char* digest;
};

void PrintTo(const DigestCase& c, std::ostream* os) { *os << c.name; }

class UnchangedDay : public ::testing::TestWithParam<DigestCase> {};

// The case's base values run through the whole daily profile, kept factor and all.
TEST_P(UnchangedDay, ReferenceNetworkDayKeepsItsDigest) {
  load_reference(GetParam().name);
  start_data();
  ASSERT_TRUE(loadflow_last_ok());
  EXPECT_EQ(results_digest(), GetParam().digest);
}

INSTANTIATE_TEST_SUITE_P(DcFlows, UnchangedDay,
                         ::testing::Values(DigestCase{"case118", "7384e00f1ced53e3"}, DigestCase{"case300", "bd00c4ba8ef3a233"},
                                           DigestCase{"case_ACTIVSg200", "c30f31a4df4a70d8"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
