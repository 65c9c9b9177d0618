// The factor of B kept between load flows: identical results to factoring every time, never stale.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/loadflow.h"
#include "model/profile.h"
#include "model/state.h"
#include "tests/support/network.h"

using namespace support;

namespace {

// A meshed ring-and-chords network with varied reactances, loads and generation.
void meshed_network(int buses) {
  new_network(buses);
  for (int i = 1; i <= buses; ++i) {
    // The modulo closes the ring: for i = buses, i % buses + 1 is 1.
    add_branch(i, i % buses + 1, 0.02f + 0.003f * (i % 7), 50.0f + i);
    // A chord is added straight after ring branch i, so branch indices are not ring positions:
    // branch 3 is the chord 3-8 and branch 17 is 14-15. The i + 5 test keeps the far end inside
    // the bus table.
    if (i + 5 <= buses && i % 3 == 0) add_branch(i, i + 5, 0.05f + 0.01f * (i % 4), 80.0f);
  }
  for (int i = 0; i < buses; ++i) {
    bus[i].load_mw = 10.0f + (i * 37 % 23);
    bus[i].gen_mw = i % 5 == 0 ? 60.0f + i : 0.0f;
  }
}

// Every computed result, as bytes.
std::vector<unsigned char> results() {
  std::vector<unsigned char> bytes;
  auto add = [&](const void* p, size_t n) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    bytes.insert(bytes.end(), b, b + n);
  };
  // Comparing bytes is stricter than comparing floats: a difference in the last bit, or between
  // 0.0 and -0.0, makes two results unequal.
  add(branch_dsp.data(), sizeof(Branch_Hourly) * branch_num);
  add(carregamento_perc, sizeof carregamento_perc);
  add(max_carregamento_perc, sizeof max_carregamento_perc);
  return bytes;
}

std::vector<unsigned char> day_factoring_every_hour() {
  // The switch is global, so it is turned on again before returning. The run overwrites the result
  // tables, so callers must take their own results() first.
  loadflow_keep_factor = false;
  start_data();
  loadflow_keep_factor = true;
  return results();
}

TEST(FactorReuse, DayIsBitIdenticalToFactoringInEveryCall) {
  meshed_network(120);
  start_data();
  ASSERT_TRUE(loadflow_last_ok());
  std::vector<unsigned char> reused = results();
  start_data();  // all 24 hours from the kept factor
  EXPECT_EQ(results(), reused);
  EXPECT_EQ(day_factoring_every_hour(), reused);
}

TEST(FactorReuse, WhatIfIsBitIdenticalToFactoringInEveryCall) {
  meshed_network(80);
  start_data();
  // Bus 40 gains 75 MW in hour 12. An injection belongs to the right-hand side of the equations,
  // so the kept factor of B still applies.
  bus_dsp[39].gen[12] += 75.0f;
  simulator(12);
  std::vector<unsigned char> reused = results();
  loadflow_keep_factor = false;
  simulator(12);
  loadflow_keep_factor = true;
  EXPECT_EQ(results(), reused);
}

struct Change {
  const char* name;
  void (*apply)();
};

void other_reactance() { branch[17].x *= 1.5f; }
void other_tap_bus() { branch[17].tap_bus = 3; }
void other_z_bus() { branch[4].z_bus = 40; }
void one_branch_fewer() { --branch_num; }
void one_branch_more() { add_branch(2, 50, 0.04f); }
void parallel_circuit_added() { add_branch(branch[9].z_bus, branch[9].tap_bus, 0.07f); }
void one_bus_fewer() {  // drop the last bus and its branches to it
  int last = bus_num--;
  int kept = 0;
  for (int k = 0; k < branch_num; ++k)
    if (branch[k].tap_bus != last && branch[k].z_bus != last) {
      // kept is at most k, so copying down overwrites no row still to be examined. Both tables
      // move together, which keeps a branch with its own hourly row.
      branch[kept] = branch[k];
      branch_dsp[kept++] = branch_dsp[k];
    }
  branch_num = kept;
  // With 60 buses, dropping the last removes 59-60 and 60-1; this 1-59 branch closes the ring
  // again.
  add_branch(1, bus_num, 0.03f);
}
void same_table_rewritten() {  // a rewrite with equal values must still give the same answer
  Branch_Record copy = branch[3];
  branch[3] = copy;
}

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class ChangedTable : public ::testing::TestWithParam<Change> {};

TEST_P(ChangedTable, NeverGivesStaleFlows) {
  meshed_network(60);
  start_data();  // keeps the factor of the original table
  GetParam().apply();
  start_data();
  // Two failed solves could leave equal bytes, so the comparison below means something only after
  // a solve that succeeded.
  ASSERT_TRUE(loadflow_last_ok());
  std::vector<unsigned char> after_change = results();
  EXPECT_EQ(day_factoring_every_hour(), after_change);
}

INSTANTIATE_TEST_SUITE_P(Tables, ChangedTable,
                         ::testing::Values(Change{"OtherReactance", other_reactance},
                                           Change{"OtherTapBus", other_tap_bus}, Change{"OtherZBus", other_z_bus},
                                           Change{"OneBranchFewer", one_branch_fewer},
                                           Change{"OneBranchMore", one_branch_more},
                                           Change{"ParallelCircuitAdded", parallel_circuit_added},
                                           Change{"OneBusFewer", one_bus_fewer},
                                           Change{"SameTableRewritten", same_table_rewritten}),
                         [](const auto& info) { return std::string(info.param.name); });

// Byte equality would also hold if both modes ignored the new table; this checks that a reactance
// does reach the flows. Branch 5 is 5-6, raised from 0.035 to 0.14.
TEST(FactorReuse, ChangedReactanceChangesTheFlows) {
  meshed_network(30);
  start_data();
  float before = branch_dsp[5].flow[10];
  branch[5].x *= 4;  // a stiffer path elsewhere: this branch carries less
  start_data();
  EXPECT_LT(branch_dsp[5].flow[10], before);
}

}  // namespace
