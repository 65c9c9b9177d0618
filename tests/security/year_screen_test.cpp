// The year's N-1 screening against screening every pair: public networks with hours of their own
// (every bus's generation and load scaled at random), every branch and hour compared exactly; the
// same results for one or two threads and for blocks of any size; a network with a bridge, a
// negative reactance and parallel circuits.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "import/case_file.h"
#include "import/day_profile.h"
#include "import/dc_model.h"
#include "import/network_tables.h"
#include "model/b_solver.h"
#include "model/loadflow.h"
#include "model/state.h"
#include "security/bridges.h"
#include "security/n1_kernel.h"
#include "security/year_screen.h"
#include "tests/support/network.h"

namespace {

// The tables' network as the screening takes it.
struct Network {
  int buses = 0;
  std::vector<int> tap, z;
  std::vector<double> x;
};

Network table_network() {
  Network n;
  n.buses = bus_num;
  table_branch_ends(&n.tap, &n.z, &n.x);
  return n;
}

// Hours of their own: every bus's day-time generation and load scaled by its own random factor
// (0.5 to 1.5), solved by the load flow; flows [l * hours + i].
std::vector<double> random_hours(int hours, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> factor(0.5, 1.5);
  const std::vector<Bus_Hourly> day = bus_dsp;
  std::vector<double> flow(static_cast<size_t>(branch_num) * hours);
  for (int i = 0; i < hours; ++i) {
    const int h = i % HOURS;
    for (int b = 0; b < bus_num; ++b) {
      bus_dsp[b].gen[h] = static_cast<float>(day[b].gen[h] * factor(random));
      bus_dsp[b].load[h] = static_cast<float>(day[b].load[h] * factor(random));
    }
    simulator(h);
    EXPECT_TRUE(loadflow_last_ok());
    const double* f = loadflow_flows(h);
    for (int l = 0; l < branch_num; ++l) flow[static_cast<size_t>(l) * hours + i] = f[l];
  }
  bus_dsp = day;
  return flow;
}

// Every pair screened: per branch and hour the first outage of the highest key, -1 where none
// beats the base flow's key; the outages the screening must skip are those that split the network.
struct Every_Pair {
  std::vector<double> worst;
  std::vector<int> outage;
};

Every_Pair every_pair(const Network& n, const std::vector<double>& flow, int hours) {
  using n1_kernel::key_of;
  const int m = static_cast<int>(n.tap.size());
  Every_Pair r;
  r.worst.resize(flow.size());
  r.outage.assign(flow.size(), -1);
  std::vector<double> key(flow.size());
  for (size_t at = 0; at < flow.size(); ++at) {
    r.worst[at] = std::fabs(flow[at]);
    key[at] = key_of(r.worst[at]);
  }
  B_Solver solver;
  EXPECT_TRUE(solver.factor(n.buses, n.tap, n.z, n.x));
  std::vector<std::pair<int, int>> ends;
  for (int k = 0; k < m; ++k) ends.push_back({n.tap[k], n.z[k]});
  const std::vector<char> bridge = find_bridges(n.buses, ends);
  std::vector<double> a(n.buses);
  for (int k = 0; k < m; ++k) {
    if (bridge[k]) continue;
    std::fill(a.begin(), a.end(), 0.0);
    a[n.tap[k]] += 1;
    a[n.z[k]] -= 1;
    solver.solve(a.data());
    std::vector<double> ptdf(m);
    for (int l = 0; l < m; ++l) ptdf[l] = (a[n.tap[l]] - a[n.z[l]]) / n.x[l];
    if (!(std::fabs(1 - ptdf[k]) > n1_kernel::kSingularOutage)) continue;
    const double inverse = 1 / (1 - ptdf[k]);
    for (int l = 0; l < m; ++l) {
      if (l == k) continue;
      const double lodf = ptdf[l] * inverse;
      for (int i = 0; i < hours; ++i) {
        const size_t at = static_cast<size_t>(l) * hours + i;
        const double post = std::fabs(flow[at] + lodf * flow[static_cast<size_t>(k) * hours + i]);
        if (key_of(post) > key[at]) {
          key[at] = key_of(post);
          r.worst[at] = post;
          r.outage[at] = k;
        }
      }
    }
  }
  return r;
}

// Screens the hours in blocks of `block` hours (the whole in one when 0) on `threads` threads.
Every_Pair year_screen(const Network& n, const std::vector<double>& flow, int hours, int block, int threads,
                       double* share_screened = nullptr) {
  const int m = static_cast<int>(n.tap.size());
  Year_Screen screen;
  EXPECT_TRUE(screen.start(n.buses, n.tap, n.z, n.x, threads));
  if (block == 0) block = hours;
  Every_Pair r;
  r.worst.resize(flow.size());
  r.outage.resize(flow.size());
  long long screened = 0, pairs = 0;
  for (int first = 0; first < hours; first += block) {
    const int count = std::min(block, hours - first);
    std::vector<double> part(static_cast<size_t>(m) * count);
    for (int l = 0; l < m; ++l)
      for (int i = 0; i < count; ++i)
        part[static_cast<size_t>(l) * count + i] = flow[static_cast<size_t>(l) * hours + first + i];
    EXPECT_TRUE(screen.screen(part.data(), count));
    screened += screen.pairs_screened();
    pairs += screen.pairs();
    for (int l = 0; l < m; ++l)
      for (int i = 0; i < count; ++i) {
        r.worst[static_cast<size_t>(l) * hours + first + i] = screen.worst(l, i);
        r.outage[static_cast<size_t>(l) * hours + first + i] = screen.outage(l, i);
      }
  }
  if (share_screened) *share_screened = pairs > 0 ? screened / static_cast<double>(pairs) : 0;
  return r;
}

void expect_same(const Every_Pair& want, const Every_Pair& got, int hours) {
  int differences = 0;
  for (size_t at = 0; at < want.worst.size(); ++at)
    if (want.outage[at] != got.outage[at] || want.worst[at] != got.worst[at]) {
      if (++differences <= 5)
        ADD_FAILURE() << "branch " << at / hours << " hour " << at % hours << ": wanted outage " << want.outage[at]
                      << " (" << want.worst[at] << " MW), got " << got.outage[at] << " (" << got.worst[at] << " MW)";
    }
  EXPECT_EQ(differences, 0);
}

bool import_case(const std::string& file) {
  std::ifstream in(std::string(CASES_DIR) + "/" + file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  reset_state();
  loadflow_forget_factor();
  try {
    fill_network_tables(build_dc_network(read_case(text.str())), builtin_day());
  } catch (const Import_Error& e) {
    ADD_FAILURE() << file << ": " << e.what();
    return false;
  }
  return true;
}

class Public_Case : public ::testing::TestWithParam<const char*> {};

TEST_P(Public_Case, LeavesOutOnlyPairsThatCannotMatterAndFindsEveryWorstCase) {
  ASSERT_TRUE(import_case(GetParam()));
  const Network n = table_network();
  const int hours = 48;
  const std::vector<double> flow = random_hours(hours, 7);
  const Every_Pair want = every_pair(n, flow, hours);
  double share = 1;
  expect_same(want, year_screen(n, flow, hours, 0, 2, &share), hours);
  EXPECT_LT(share, 0.5) << "the bounds left out too few pairs";
  // Blocks of a day, one thread: the same, hour for hour.
  expect_same(want, year_screen(n, flow, hours, 24, 1), hours);
}

INSTANTIATE_TEST_SUITE_P(Cases, Public_Case, ::testing::Values("case118.m", "case2383wp.m", "RTS-GMLC.RAW"));

// A bridge to a radial bus, a series capacitor (negative reactance) in a loop, parallel circuits,
// and hours where flows reverse.
TEST(Small_Network, BridgeNegativeReactanceParallelCircuitsAndReversingFlows) {
  support::new_network(6);
  support::add_branch(1, 2, 0.1f);
  support::add_branch(2, 3, 0.2f);
  support::add_branch(3, 1, 0.15f);
  support::add_branch(3, 4, -0.05f);
  support::add_branch(4, 5, 0.12f);
  support::add_branch(5, 3, 0.3f);
  support::add_branch(2, 5, 0.1f);
  support::add_branch(2, 5, 0.1f);
  support::add_branch(5, 6, 0.08f);  // bus 6 hangs on this bridge
  const int hours = 24;
  std::vector<double> flow(static_cast<size_t>(branch_num) * hours);
  for (int h = 0; h < hours; ++h) {
    const float s = (h % 2 ? 1.0f : -1.0f) * (1 + h / 10.0f);
    support::set_hour(1, h, 0, 0);
    support::set_hour(2, h, s > 0 ? 5 * s : 0, s < 0 ? -5 * s : 0);
    support::set_hour(3, h, 0, 2);
    support::set_hour(4, h, 1.5f, 0);
    support::set_hour(5, h, 0, s > 0 ? 2 * s : 1);
    support::set_hour(6, h, 0, 0.5f + h * 0.01f);
    support::run_hour(h);
    for (int l = 0; l < branch_num; ++l) flow[static_cast<size_t>(l) * hours + h] = loadflow_flows(h)[l];
  }
  const Network n = table_network();
  const Every_Pair want = every_pair(n, flow, hours);
  expect_same(want, year_screen(n, flow, hours, 0, 2), hours);
  expect_same(want, year_screen(n, flow, hours, 2, 1), hours);
  Year_Screen screen;
  ASSERT_TRUE(screen.start(n.buses, n.tap, n.z, n.x));
  EXPECT_TRUE(screen.islanding()[8]);
  EXPECT_FALSE(screen.islanding()[6]);  // a parallel circuit is no bridge
}

}  // namespace
