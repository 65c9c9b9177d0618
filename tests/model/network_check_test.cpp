// The check before the first load flow: each problem named with its row, field and value.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/network_check.h"
#include "model/state.h"
#include "tests/support/network.h"

using namespace support;

namespace {

// Five buses: 1-2-3-4-5 chain plus 1-3.
void sound_network() {
  new_network(5);
  add_branch(1, 2, 0.1f);
  add_branch(2, 3, 0.1f);
  add_branch(3, 4, 0.1f);
  add_branch(4, 5, 0.1f);
  // With 1-2 and 2-3 this closes a loop, so buses 1, 2 and 3 stay joined if one of those branches
  // goes. Branch 3-4 (index 2) is the only link to buses 4 and 5.
  add_branch(1, 3, 0.2f);
  for (int i = 0; i < 5; ++i) bus[i].load_mw = 10;
}

// Ends every message with a newline, so an empty list gives "" and a search text ending in "\n"
// also proves that nothing follows on that message.
std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

TEST(NetworkCheck, SoundNetworkHasNoProblem) {
  sound_network();
  EXPECT_EQ(joined(network_problems()), "");
}

struct Problem {
  const char* name;
  // Edits the global tables in place, so it has to run after sound_network() has filled them.
  // Indexes here count from 0 and the messages' rows from 1: branch[1] is reported as row 2.
  void (*spoil)();
  const char* says;        // the message names row, field and value
  bool topology = true;    // found by topology_problems() too
};

void no_buses() { bus_num = 0; }
void no_branches() { branch_num = 0; }
// Bus numbers run from 1 to 5 here; this case and the next take the nearest values outside, 0 and
// 6.
void tap_bus_zero() { branch[1].tap_bus = 0; }
void z_bus_beyond() { branch[3].z_bus = 6; }
void zero_x() { branch[2].x = 0; }
void nan_x() { branch[2].x = std::nanf(""); }
void infinite_x() { branch[2].x = -INFINITY; }
void island_4_5() { branch[2].z_bus = 2; }  // 3-4 becomes 2-2: buses 4 and 5 hang together alone
void island_2_and_4() {
  branch_num = 2;  // 1-2, 2-3 only; then 4 and 5 joined to nothing
  // Turns 2-3 into 1-3, so buses 2 and 3 both hang directly on bus 1. Buses 4 and 5 are not joined
  // to each other, yet the message still reads 4-5: a run follows bus numbers, not branches.
  branch[1].tap_bus = 1;
}
void nan_load() { bus[2].load_mw = std::nanf(""); }
void infinite_gen() { bus[4].gen_mw = INFINITY; }
void nan_hourly_load() { bus_dsp[1].load[7] = std::nanf(""); }
void nan_capacity() { branch_dsp[4].capacity = std::nanf(""); }

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const Problem& c, std::ostream* os) { *os << c.name; }

class Check : public ::testing::TestWithParam<Problem> {};

TEST_P(Check, NamesWhereTheProblemIs) {
  sound_network();
  GetParam().spoil();
  std::string all = joined(network_problems());
  EXPECT_NE(all.find(GetParam().says), std::string::npos) << all;
  // Checked both ways: a case marked false must leave topology_problems() empty, as bad loads,
  // generation or capacity do not alter the graph.
  EXPECT_EQ(joined(topology_problems()).empty(), !GetParam().topology);
}

INSTANTIATE_TEST_SUITE_P(
    Problems, Check,
    ::testing::Values(
        Problem{"NoBuses", no_buses, "no buses were loaded (table 176_BUS"},
        Problem{"NoBranches", no_branches, "no branches were loaded (table 176_BRANCH"},
        Problem{"TapBusZero", tap_bus_zero, "176_BRANCH row 2 (branch 1): tap_bus (column 0) is 0, outside 1..5"},
        Problem{"ZBusBeyond", z_bus_beyond, "176_BRANCH row 4 (branch 3): z_bus (column 1) is 6, outside 1..5"},
        Problem{"ZeroReactance", zero_x, "176_BRANCH row 3 (branch 2): reactance x (column 7) is 0;"},
        Problem{"NanReactance", nan_x, "reactance x (column 7) is nan;"},
        Problem{"InfiniteReactance", infinite_x, "reactance x (column 7) is -inf;"},
        Problem{"IslandOfTwo", island_4_5, "2 of 5 buses have no path of branches to bus 1 and no swing bus (type 3) in their island: 4-5"},
        Problem{"IslandsApart", island_2_and_4, "2 of 5 buses have no path of branches to bus 1 and no swing bus (type 3) in their island: 4-5"},
        Problem{"NanBaseLoad", nan_load, "176_BUS row 3 (bus 3): load_mw (column 7) is nan", false},
        Problem{"InfiniteBaseGeneration", infinite_gen, "176_BUS row 5 (bus 5): gen_mw (column 9) is inf", false},
        Problem{"NanHourlyLoad", nan_hourly_load, "176_BUS row 2 (bus 2): load of hour 7 (column 32) is nan", false},
        Problem{"NanCapacity", nan_capacity, "176_BRANCH row 5 (branch 4): capacity (column 21) is nan", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NetworkCheck, IslandListFoldsRunsAndKeepsSingles) {
  new_network(9);
  add_branch(1, 2, 0.1f);
  add_branch(2, 5, 0.1f);
  add_branch(7, 8, 0.1f);  // 7-8 an island of its own
  add_branch(5, 9, 0.1f);
  // Buses 1, 2, 5 and 9 are connected, leaving 3, 4, 6, 7 and 8. Bus 6 stands alone and 7-8 form
  // an island, but the list folds them into 6-8.
  std::string all = joined(topology_problems());
  EXPECT_NE(all.find("5 of 9 buses have no path of branches to bus 1 and no swing bus (type 3) in their island: 3-4, 6-8\n"), std::string::npos) << all;
}

// A large network cut in pieces names its first 20 cut-off buses and counts the others.
TEST(NetworkCheck, IslandListNamesTwentyBusesThenCounts) {
  new_network(60);
  // The 22 odd buses from 3 to 45 have no neighbours in the list, so nothing folds: 20 names reach
  // 41, and 43 and 45 are the 2 more.
  for (int i = 2; i <= 60; ++i)
    if (i % 2 == 0 || i > 46) add_branch(1, i, 0.1f);  // odd buses 3 to 45 are cut off
  EXPECT_NE(joined(topology_problems()).find("22 of 60 buses have no path of branches to bus 1 and no swing bus (type 3) in their island: 3, 5, 7, 9, 11, 13, "
                                             "15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39, 41 and 2 more\n"),
            std::string::npos)
      << joined(topology_problems());
  // A long run is cut where the names end.
  new_network(100);
  // Leaves buses 3 to 100 cut off, 98 in all. The limit counts buses rather than printed runs, so
  // the run stops at 22 and 78 remain.
  add_branch(1, 2, 0.1f);
  EXPECT_NE(joined(topology_problems()).find("98 of 100 buses have no path of branches to bus 1 and no swing bus (type 3) in their island: 3-22 and 78 more"),
            std::string::npos);
}

}  // namespace
