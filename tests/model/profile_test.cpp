// The day's profile: hourly factors, generation overrides, 24 load flows, and its role as the undo.
#include <gtest/gtest.h>

#include <cstring>

#include "model/loadflow.h"
#include "model/profile.h"
#include "model/state.h"
#include "tiny_network.h"

namespace {

// Twelve buses in a ring: enough rows for the overrides of buses 6 and 10.
void ring(int buses) {
  new_network(buses);
  for (int i = 1; i <= buses; ++i) add_branch(i, i % buses + 1, 0.05f, 150.0f);
}

TEST(Profile, LoadAndGenerationAreScaledByTheHoursFactors) {
  ring(12);
  bus[0].load_mw = 100;
  bus[0].gen_mw = 0;
  start_data();
  EXPECT_EQ(bus_dsp[0].load[19], 84.0f);
  EXPECT_EQ(bus_dsp[0].gen[19], 0.0f);
  EXPECT_EQ(bus_dsp[0].load[3], 32.0f);
}

TEST(Profile, OverridesReplaceTheScaledGeneration) {
  ring(12);
  bus[9].gen_mw = 500;
  start_data();
  EXPECT_EQ(bus_dsp[9].gen[0], 425.0f);
  EXPECT_EQ(bus_dsp[9].gen[22], 540.0f);
  EXPECT_EQ(bus_dsp[9].gen[19], 435.0f);
  EXPECT_EQ(bus_dsp[9].gen[1], 210.0f);
  EXPECT_EQ(bus_dsp[5].gen[21], 65.0f);  // bus 6: no base generation, overridden all the same
}

TEST(Profile, OverridedValuesAreTheNearestFloats) {
  new_network(120);
  for (int i = 1; i < 120; ++i) add_branch(i, i + 1, 0.05f);
  start_data();
  EXPECT_EQ(bus_dsp[98].gen[7], -39.2f);
  EXPECT_EQ(bus_dsp[26].gen[20], 2.1f);
  EXPECT_EQ(bus_dsp[26].gen[21], 1.6f);
  EXPECT_EQ(bus_dsp[115].gen[5], -70.0f);
}

TEST(Profile, EveryHourIsComputedAndHorarioEndsAt24) {
  ring(12);
  for (int i = 0; i < 12; ++i) bus[i].load_mw = 20;
  bus[0].gen_mw = 300;
  for (int h = 0; h < HOURS; ++h) branch_dsp[3].flow[h] = -1;
  start_data();
  EXPECT_EQ(horario, 24);
  for (int h = 0; h < HOURS; ++h) EXPECT_GT(branch_dsp[3].flow[h], 0.0f) << "hour " << h;
  // Load scales with the factor: the evening peak loads the ring more than the night.
  EXPECT_GT(carregamento_perc[20], carregamento_perc[3]);
}

TEST(Profile, RebuildingUndoesAWhatIfAndLeavesTheDemandAlone) {
  ring(12);
  for (int i = 0; i < 12; ++i) bus[i].load_mw = 25;
  bus[3].gen_mw = 200;
  for (int h = 0; h < HOURS; ++h) demanda_L[h] = 1000.0f + h;
  max_demanda_L = 1023;
  start_data();
  Bus_Hourly profile = bus_dsp[3];
  Branch_Hourly flows[12];
  std::memcpy(flows, branch_dsp, sizeof flows);
  float mean12 = carregamento_perc[12], max12 = max_carregamento_perc[12];

  bus_dsp[3].gen[12] = 20;  // what-if at hour 12
  horario = 12;
  simulator();
  ASSERT_NE(branch_dsp[2].flow[12], flows[2].flow[12]);

  start_data();
  EXPECT_EQ(std::memcmp(&bus_dsp[3], &profile, sizeof profile), 0);
  EXPECT_EQ(std::memcmp(branch_dsp, flows, sizeof flows), 0);
  EXPECT_EQ(carregamento_perc[12], mean12);
  EXPECT_EQ(max_carregamento_perc[12], max12);
  for (int h = 0; h < HOURS; ++h) EXPECT_EQ(demanda_L[h], 1000.0f + h);
  EXPECT_EQ(max_demanda_L, 1023.0f);
}

}  // namespace
