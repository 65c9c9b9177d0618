// The bundled 176-bus network as built in memory: structure, drawing, daily shape, loading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <set>

#include "data/generator/networks.h"
#include "model/profile.h"
#include "model/state.h"
#include "network_checks.h"
#include "security/n1.h"

namespace {

const float KV_OF_CIRCUIT[] = {0, 138, 69, 11};

int circuit_of_kv(float kv) { return kv == 138 ? 1 : kv == 69 ? 2 : kv == 11 ? 3 : 0; }

class Sample_Network : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_state();
    build_sample_network();
  }
};

void expect_none(const Problems& problems) {
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << problems.front();
}

TEST_F(Sample_Network, HasItsBusesNumberedInRowOrderAllReachingBusOne) {
  EXPECT_EQ(bus_num, 176);
  EXPECT_GT(branch_num, bus_num - 1);  // meshed somewhere
  expect_none(numbering_and_connection());
}

TEST_F(Sample_Network, BusOneIsALargeSwingBusOfTheBackbone) {
  EXPECT_EQ(bus[0].type, 3);
  EXPECT_EQ(bus[0].base_kv, 138);
  EXPECT_GE(bus[0].gen_mw, 100);
  for (int i = 1; i < bus_num; ++i) EXPECT_NE(bus[i].type, 3) << "second swing bus " << i + 1;
}

TEST_F(Sample_Network, LevelsMatchTheirLinesAndTransformersJoinNeighbouringLevels) {
  for (int i = 0; i < bus_num; ++i) EXPECT_NE(circuit_of_kv(bus[i].base_kv), 0) << "bus " << i + 1;
  for (int k = 0; k < branch_num; ++k) {
    float from = bus[branch[k].tap_bus - 1].base_kv, to = bus[branch[k].z_bus - 1].base_kv;
    int c = branch[k].circuit;
    if (branch[k].type == 0) {
      EXPECT_EQ(from, KV_OF_CIRCUIT[c]) << "line " << k;
      EXPECT_EQ(to, KV_OF_CIRCUIT[c]) << "line " << k;
    } else {
      EXPECT_EQ(circuit_of_kv(from) + 1, circuit_of_kv(to)) << "transformer " << k << " from the higher level";
      EXPECT_EQ(to, KV_OF_CIRCUIT[c]) << "transformer " << k << " belongs to its lower level";
    }
  }
}

// What each voltage-level view draws (circuit <= level) is one connected picture holding every bus
// of the levels shown, and the backbone is meshed.
TEST_F(Sample_Network, EachLevelViewIsOneConnectedPicture) {
  for (int level = 1; level <= 3; ++level) {
    std::vector<int> parent(bus_num);
    for (int i = 0; i < bus_num; ++i) parent[i] = i;
    auto root = [&](int i) {
      while (parent[i] != i) i = parent[i] = parent[parent[i]];
      return i;
    };
    std::set<int> drawn;
    int edges = 0;
    for (int k = 0; k < branch_num; ++k)
      if (branch[k].circuit <= level) {
        int t = branch[k].tap_bus - 1, z = branch[k].z_bus - 1;
        drawn.insert(t), drawn.insert(z);
        parent[root(t)] = root(z);
        ++edges;
      }
    for (int i = 0; i < bus_num; ++i) {
      bool shown_level = circuit_of_kv(bus[i].base_kv) <= level;
      EXPECT_EQ(drawn.count(i) == 1, shown_level) << "bus " << i + 1 << " at level " << level;
      if (drawn.count(i)) {
        EXPECT_EQ(root(i), root(0)) << "bus " << i + 1 << " apart at level " << level;
      }
    }
    if (level == 1) {
      EXPECT_GT(edges, static_cast<int>(drawn.size()) - 1) << "backbone without a mesh";
    }
  }
}

TEST_F(Sample_Network, PolylinesAreOrthogonalAndRunFromBarToBar) { expect_none(polylines()); }

TEST_F(Sample_Network, EverythingLiesInsideTheDiagramArea) { expect_none(inside_diagram_area()); }

TEST_F(Sample_Network, SymbolsSitOnTheirBarsClearOfEverythingElse) {
  expect_none(symbols_and_clearance());
  int shunts = 0, points = 0, vertical = 0;
  for (int i = 0; i < bus_num; ++i) {
    shunts += bus[i].shunt_b > 0;
    points += Gbus[i].bar[0] == Gbus[i].bar[2] && Gbus[i].bar[1] == Gbus[i].bar[3];
    vertical += Gbus[i].bar[0] == Gbus[i].bar[2] && Gbus[i].bar[1] != Gbus[i].bar[3];
  }
  EXPECT_GE(shunts, 2);
  EXPECT_LE(shunts, bus_num / 10) << "a few susceptances, not many";
  EXPECT_GE(points, 1);
  EXPECT_GE(vertical, 1);
}

// The hourly columns are the profile the program builds, so the demand chart shows the same day.
TEST_F(Sample_Network, HourlyColumnsHoldTheDailyProfile) {
  const std::vector<Bus_Hourly> stored = bus_dsp;
  start_data();
  for (int i = 0; i < bus_num; ++i)
    for (int h = 0; h < HOURS; ++h) {
      EXPECT_EQ(stored[i].load[h], bus_dsp[i].load[h]) << "bus " << i + 1 << " hour " << h;
      EXPECT_EQ(stored[i].gen[h], bus_dsp[i].gen[h]) << "bus " << i + 1 << " hour " << h;
    }
  int peak = static_cast<int>(std::max_element(demanda_L, demanda_L + HOURS) - demanda_L);
  EXPECT_GE(peak, 18);
  EXPECT_LE(peak, 21);
  EXPECT_EQ(max_demanda_L, demanda_L[peak]);
}

// Buses whose generation departs from the common hourly factor carry a generation override: each
// must be a generator of about the override's size.
TEST_F(Sample_Network, GenerationOverridesLandOnGeneratorsOfMatchingSize) {
  start_data();
  int overridden = 0;
  for (int i = 1; i < bus_num; ++i) {
    double largest = 0;
    for (int h = 0; h < HOURS; ++h) {
      double common = bus[0].gen_mw ? bus_dsp[0].gen[h] / bus[0].gen_mw : 0;
      float scaled = static_cast<float>(bus[i].gen_mw * common);
      if (std::fabs(bus_dsp[i].gen[h] - scaled) > 1e-3 * std::max(1.0f, std::fabs(scaled))) {
        ++overridden;
        largest = std::max(largest, std::fabs(static_cast<double>(bus_dsp[i].gen[h])));
        EXPECT_EQ(bus[i].type, 2) << "bus " << i + 1 << " has an override at hour " << h;
      }
    }
    if (largest > 0) {
      EXPECT_LE(largest, 1.2 * bus[i].gen_mw) << "bus " << i + 1;
      EXPECT_GE(largest, 0.5 * bus[i].gen_mw) << "bus " << i + 1;
    }
  }
  EXPECT_EQ(overridden, 27);
}

TEST_F(Sample_Network, GenerationAndLoadAreOfSimilarSize) {
  double gen = 0, load = 0;
  for (int i = 0; i < bus_num; ++i) gen += bus[i].gen_mw, load += bus[i].load_mw;
  EXPECT_NEAR(gen, load, 0.15 * load);
  start_data();
  for (int h = 18; h <= 21; ++h) {
    double g = 0, l = 0;
    for (int i = 0; i < bus_num; ++i) g += bus_dsp[i].gen[h], l += bus_dsp[i].load[h];
    EXPECT_NEAR(g, l, 0.15 * l) << "hour " << h;
  }
}

// With the day as the program computes it: a handful of branches reach 70 % in the evening, some
// exceed 100 %, none reaches 70 % at night.
TEST_F(Sample_Network, AFewBranchesAreStressedAtTheEveningPeakNoneAtNight) {
  start_data();
  int reach = 0, over = 0;
  for (int k = 0; k < branch_num; ++k) {
    float evening = 0;
    for (int h = 18; h <= 21; ++h) evening = std::max(evening, branch_dsp[k].percent[h]);
    reach += evening >= carregamento_overload;
    over += evening > 100;
    for (int h = 0; h <= 5; ++h)
      EXPECT_LT(branch_dsp[k].percent[h], carregamento_overload) << "branch " << k << " at hour " << h;
  }
  EXPECT_GE(reach, 3);
  EXPECT_LE(reach, 12);
  EXPECT_GE(over, 1);
  EXPECT_LT(over, reach);
}

// The day the dense load flow (the inverse of B, before the sparse factor) computed, read from
// sample_day_dense.csv: every value is the same float or one of its nearest neighbours (the two solvers round
// differently), so no loading crosses a threshold and every picture stays as it was.
struct Dense_Day {
  std::vector<std::vector<double>> hours;  // hour, demand, mean %, max %
  std::vector<std::vector<double>> flows;  // branch, hour, signed MW, %, N-1 worst %
};

Dense_Day read_dense_day() {
  Dense_Day d;
  std::ifstream in(std::string(DATA_TEST_DIR) + "/sample_day_dense.csv");
  std::string line;
  std::vector<std::vector<double>>* table = nullptr;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("hour,", 0) == 0) { table = &d.hours; continue; }
    if (line.rfind("branch,", 0) == 0) { table = &d.flows; continue; }
    std::vector<double> row;
    std::stringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, ',')) row.push_back(std::stod(cell));
    if (table) table->push_back(row);
  }
  return d;
}

// Equal to the rounding of a float: at most two floats apart (a flow one float off gives a
// percent up to two off).
bool same_float(double a, float b) { return std::fabs(a - b) <= 2.5e-7 * std::max(std::fabs(a), double(std::fabs(b))); }

TEST_F(Sample_Network, DayIsTheDenseDayToTheLastFloat) {
  const Dense_Day dense = read_dense_day();
  ASSERT_EQ(dense.hours.size(), size_t(HOURS));
  ASSERT_EQ(dense.flows.size(), size_t(branch_num) * HOURS);
  start_data();
  n1_update();
  for (const auto& r : dense.hours) {
    const int h = int(r[0]);
    EXPECT_EQ(static_cast<float>(r[1]), demanda_L[h]) << "hour " << h;
    EXPECT_TRUE(same_float(r[2], carregamento_perc[h])) << "hour " << h << ": " << r[2] << " " << carregamento_perc[h];
    EXPECT_TRUE(same_float(r[3], max_carregamento_perc[h])) << "hour " << h;
  }
  int differ = 0;
  for (const auto& r : dense.flows) {
    const int k = int(r[0]), h = int(r[1]);
    const std::string where = "branch " + std::to_string(k) + " hour " + std::to_string(h);
    EXPECT_TRUE(same_float(r[2], branch_dsp[k].flow_signed[h])) << where << ": " << r[2] << " " << branch_dsp[k].flow_signed[h];
    EXPECT_TRUE(same_float(r[3], branch_dsp[k].percent[h])) << where;
    EXPECT_TRUE(same_float(r[4], n1_dsp[k].worst_percent[h])) << where;
    differ += static_cast<float>(r[2]) != branch_dsp[k].flow_signed[h];
  }
  EXPECT_LT(differ, branch_num * HOURS / 10) << "most flows are the very same floats";
}

TEST_F(Sample_Network, BuildingLeavesTheViewStateAlone) {
  horario = 7;
  carregamento_perc[3] = 12.5f;
  build_sample_network();
  EXPECT_EQ(horario, 7);
  EXPECT_EQ(carregamento_perc[3], 12.5f);
  for (int k = 0; k < branch_num; ++k)
    for (int h = 0; h < HOURS; ++h) ASSERT_EQ(branch_dsp[k].percent[h], 0) << "not stored in the database";
}

TEST(Full_Network, FillsEveryTableWithItsRows) {
  reset_state();
  build_full_network();
  EXPECT_EQ(bus_num, FULL_NETWORK_BUSES);
  EXPECT_EQ(branch_num, FULL_NETWORK_BRANCHES);
  EXPECT_EQ(bus_rows(), bus_num);
  EXPECT_EQ(branch_rows(), branch_num);
  int transformers = 0;
  for (int k = 0; k < branch_num; ++k) {
    EXPECT_EQ(Gbranch[k].npoints, MAX_POINTS) << "branch " << k;
    transformers += branch[k].type != 0;
  }
  EXPECT_GT(transformers, 0);
  EXPECT_LT(transformers, branch_num);
  EXPECT_EQ(bus[0].type, 3);
  expect_none(numbering_and_connection());
  expect_none(polylines());
  expect_none(inside_diagram_area());
}

}  // namespace
