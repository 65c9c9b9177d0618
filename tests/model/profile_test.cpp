// The day's profile: hourly factors, generation overrides, 24 load flows, and its role as the undo.
#include <gtest/gtest.h>

#include <cstring>

#include "model/loadflow.h"
#include "model/profile.h"
#include "model/state.h"
#include "tests/support/network.h"

using namespace support;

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

TEST(Profile, EveryHourIsComputedAndTheViewHourStays) {
  ring(12);
  for (int i = 0; i < 12; ++i) bus[i].load_mw = 20;
  bus[0].gen_mw = 300;
  for (int h = 0; h < HOURS; ++h) branch_dsp[3].flow[h] = -1;
  horario = 7;
  start_data();
  EXPECT_EQ(horario, 7);  // the view's hour is not the load flow's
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
  ASSERT_EQ(branch_dsp.size(), 12u);
  Branch_Hourly flows[12];
  std::memcpy(flows, branch_dsp.data(), sizeof flows);
  float mean12 = carregamento_perc[12], max12 = max_carregamento_perc[12];

  bus_dsp[3].gen[12] = 20;  // what-if at hour 12
  simulator(12);
  ASSERT_NE(branch_dsp[2].flow[12], flows[2].flow[12]);

  start_data();
  EXPECT_EQ(std::memcmp(&bus_dsp[3], &profile, sizeof profile), 0);
  EXPECT_EQ(std::memcmp(branch_dsp.data(), flows, sizeof flows), 0);
  EXPECT_EQ(carregamento_perc[12], mean12);
  EXPECT_EQ(max_carregamento_perc[12], max12);
  for (int h = 0; h < HOURS; ++h) EXPECT_EQ(demanda_L[h], 1000.0f + h);
  EXPECT_EQ(max_demanda_L, 1023.0f);
}

// The stored profile: the hourly columns as loaded, with no factor and no override.
struct Stored_Profile : ::testing::Test {
  void TearDown() override { profile_source = Profile_Source::builtin; }
};

TEST_F(Stored_Profile, HoursAreTheStoredColumnsAndUndoGoesBackToThem) {
  ring(12);
  bus[9].gen_mw = 500;  // would meet the hour-0 override of bus 10 in the built-in profile
  bus[0].load_mw = 100;
  for (int h = 0; h < HOURS; ++h) {
    bus_dsp[9].gen[h] = 10.0f + h;
    bus_dsp[4].load[h] = 5.0f + h;
  }
  keep_stored_hours();
  profile_source = Profile_Source::stored;
  start_data();
  for (int h = 0; h < HOURS; ++h) {
    EXPECT_EQ(bus_dsp[9].gen[h], 10.0f + h) << "hour " << h;
    EXPECT_EQ(bus_dsp[4].load[h], 5.0f + h) << "hour " << h;
    EXPECT_EQ(bus_dsp[0].load[h], 0.0f) << "hour " << h;  // load_mw is not scaled into it
  }
  ASSERT_EQ(branch_dsp.size(), 12u);
  Branch_Hourly flows[12];
  std::memcpy(flows, branch_dsp.data(), sizeof flows);

  bus_dsp[9].gen[12] = 300;  // what-if at hour 12, then "Undo"
  simulator(12);
  ASSERT_NE(branch_dsp[9].flow[12], flows[9].flow[12]);
  start_data();
  EXPECT_EQ(bus_dsp[9].gen[12], 22.0f);
  EXPECT_EQ(std::memcmp(branch_dsp.data(), flows, sizeof flows), 0);
}

TEST_F(Stored_Profile, SettingIsReadFromTheEnvironment) {
  struct Case {
    const char* value;  // nullptr: unset
    bool accepted;
    Profile_Source source;
  };
  const Case cases[] = {{nullptr, true, Profile_Source::builtin},  {"", true, Profile_Source::builtin},
                        {"builtin", true, Profile_Source::builtin}, {"stored", true, Profile_Source::stored},
                        {"Stored", false, Profile_Source::stored},  {"stored ", false, Profile_Source::stored}};
  for (const Case& c : cases) {
    profile_source = Profile_Source::stored;  // a refused value leaves it as it was
    if (c.value)
      setenv("GRIDDAY_PROFILE", c.value, 1);
    else
      unsetenv("GRIDDAY_PROFILE");
    std::string error;
    EXPECT_EQ(profile_source_from_env(&error), c.accepted) << (c.value ? c.value : "(unset)");
    EXPECT_EQ(profile_source, c.source) << (c.value ? c.value : "(unset)");
    EXPECT_EQ(error.empty(), c.accepted) << error;
  }
  unsetenv("GRIDDAY_PROFILE");
}

TEST(Profile, BuiltinFactorsAreTheOnesTheDayUses) {
  ring(12);
  bus[2].load_mw = 1000;
  bus[2].gen_mw = 1000;
  start_data();
  for (int h = 0; h < HOURS; ++h) {
    EXPECT_EQ(bus_dsp[2].load[h], (float)(1000 * builtin_load_factor(h))) << "hour " << h;
    EXPECT_EQ(bus_dsp[2].gen[h], (float)(1000 * builtin_gen_factor(h))) << "hour " << h;
  }
}

}  // namespace
