// Which branches split a network, on small graphs with parallel branches, loops and chains.
#include <gtest/gtest.h>

#include <vector>

#include "security/bridges.h"

namespace {

// Bus ends count from 0. expected has one flag per branch, in the order of ends, 1 for a bridge.
struct Bridge_Case {
  const char* name;
  int buses;
  std::vector<std::pair<int, int>> ends;
  std::vector<char> expected;
};

// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as
// Bridge_Case.
void PrintTo(const Bridge_Case& c, std::ostream* os) { *os << c.name; }

class Bridges : public ::testing::TestWithParam<Bridge_Case> {};

TEST_P(Bridges, AreTheBranchesWhoseRemovalSplitsTheNetwork) {
  const Bridge_Case& c = GetParam();
  // Vector equality compares sizes too, so ignored branches also need their 0.
  EXPECT_EQ(find_bridges(c.buses, c.ends), c.expected);
}

// In the parallel pair, {0, 1} and {1, 0} join the same buses and back each other up. With 3
// buses, the end 7 is out of range.
INSTANTIATE_TEST_SUITE_P(
    Graphs, Bridges,
    ::testing::Values(
        Bridge_Case{"Chain", 4, {{0, 1}, {1, 2}, {2, 3}}, {1, 1, 1}},
        Bridge_Case{"Ring", 4, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}, {0, 0, 0, 0}},
        Bridge_Case{"ParallelPairIsNoBridge", 3, {{0, 1}, {1, 0}, {1, 2}}, {0, 0, 1}},
        Bridge_Case{"TwoRingsAndABridge", 6, {{0, 1}, {1, 2}, {2, 0}, {2, 3}, {3, 4}, {4, 5}, {5, 3}},
                    {0, 0, 0, 1, 0, 0, 0}},
        Bridge_Case{"SelfLoopAndOutOfRangeEndsIgnored", 3, {{0, 0}, {0, 1}, {1, 7}, {1, 2}}, {0, 1, 0, 1}},
        Bridge_Case{"RadialOffTheMiddleOfARing", 5, {{0, 1}, {1, 2}, {2, 0}, {1, 3}, {3, 4}}, {0, 0, 0, 1, 1}}),
    [](const ::testing::TestParamInfo<Bridge_Case>& i) { return std::string(i.param.name); });

// A search that recursed once per bus would go 200,000 calls deep here and could overflow the
// stack.
TEST(BridgesLongChain, NeedsNoDeepRecursion) {
  const int n = 200000;
  std::vector<std::pair<int, int>> ends;
  for (int i = 0; i + 1 < n; ++i) ends.push_back({i, i + 1});
  std::vector<char> b = find_bridges(n, ends);
  for (char x : b) ASSERT_EQ(x, 1);
}

}  // namespace
