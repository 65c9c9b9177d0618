// Networks without parallel branches give, bit for bit, the results they gave before parallel
// branches added their susceptances. The digests were taken from the day computed by the earlier
// rule (each branch set its element of B), at commit 532bc1c.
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

// The case's base values run through the whole daily profile, kept inverse and all.
TEST_P(UnchangedDay, ReferenceNetworkDayKeepsItsDigest) {
  load_reference(GetParam().name);
  ASSERT_EQ(parallel_branch_count(), 0);
  start_data();
  ASSERT_TRUE(loadflow_last_ok());
  EXPECT_EQ(results_digest(), GetParam().digest);
}

INSTANTIATE_TEST_SUITE_P(DcFlows, UnchangedDay,
                         ::testing::Values(DigestCase{"case118", "55c3a408ff221403"}, DigestCase{"case300", "ddc3d6f9c4b7f5e5"},
                                           DigestCase{"case_ACTIVSg200", "140fe221fbd6b460"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
