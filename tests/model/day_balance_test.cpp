// One hour's load and generation with the generators sharing what the factors leave unbalanced,
// island by island; and the islands themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/day_balance.h"
#include "model/islands.h"

namespace {

double sum(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return s;
}

TEST(Day_Balance, FactorsThatKeepStepChangeNothing) {
  // Awkward values: with equal factors each output is base times factor, bit for bit.
  const std::vector<Balance_Bus> flat = {{0, 123.456789, 1, 1, 0}, {77.7, 0, 1, 1, 0}, {0.1, 33.3, 1, 1, 0}};
  const std::vector<Balance_Bus> evening = {
      {0, 123.456789, 0.84, 0.84, 0}, {77.7, 0, 0.84, 0.84, 0}, {0.1, 33.3, 0.37, 0.37, 0}};
  for (const auto* buses : {&flat, &evening}) {
    std::vector<double> load, gen;
    const Hour_Balance b = balance_hour(*buses, &load, &gen);
    ASSERT_EQ(gen.size(), buses->size());
    for (size_t i = 0; i < buses->size(); ++i) {
      EXPECT_EQ(load[i], (*buses)[i].load * (*buses)[i].load_factor) << i;
      EXPECT_EQ(gen[i], (*buses)[i].gen * (*buses)[i].gen_factor) << i;
    }
    EXPECT_EQ(b.shared, 0);
    EXPECT_EQ(b.generators, 2);
  }
}

TEST(Day_Balance, GeneratorsShareTheMismatchInProportionToTheirOutput) {
  // Island 0: a 100 MW and a 50 MW generator in areas whose generation factors differ from their
  // load factors, 140 MW of load (file's own mismatch -10 MW). Island 1: one generator, no load
  // of its own factor, a load that it alone balances.
  const std::vector<Balance_Bus> buses = {
      {0, 100, 0.6, 0.9, 0}, {0, 50, 0.6, 0.3, 0}, {140, 0, 0.6, 0.6, 0},
      {0, 20, 0.5, 1.0, 1},  {20, 0, 0.5, 0.5, 1},
  };
  std::vector<double> load, gen;
  const Hour_Balance b = balance_hour(buses, &load, &gen);
  // Island 0: generation 0.6 x 150 = 90 MW (the load 84 MW less the own mismatch -6 MW), in the
  // proportion 90 : 15 the factors give.
  EXPECT_NEAR(gen[0] + gen[1], 90, 1e-9);
  EXPECT_NEAR(gen[0] / gen[1], 90.0 / 15.0, 1e-12);
  // Island 1: its generator follows its own island's load, not the other's.
  EXPECT_NEAR(gen[3], 10, 1e-12);
  EXPECT_NEAR(sum(gen) - sum(load), 0.6 * 10 + 0.5 * 0, 1e-9);
  EXPECT_NEAR(b.own_mismatch, 0.6 * -10, 1e-12);
  EXPECT_NEAR(b.shared, (90 - 105) + (10 - 20), 1e-9);
  EXPECT_EQ(b.generators, 3);
}

TEST(Day_Balance, EdgeCases) {
  std::vector<double> load, gen;
  // Every generation factor 0: shared by the base outputs.
  balance_hour({{0, 30, 0.5, 0, 0}, {0, 10, 0.5, 0, 0}, {40, 0, 0.5, 0.5, 0}}, &load, &gen);
  EXPECT_NEAR(gen[0], 15, 1e-12);
  EXPECT_NEAR(gen[1], 5, 1e-12);
  // Negative generation is a load: it follows the load factor and takes no share.
  Hour_Balance b = balance_hour({{0, -8, 0.5, 2, 0}, {0, 10, 0.5, 1, 0}}, &load, &gen);
  EXPECT_EQ(gen[0], -4);
  EXPECT_EQ(gen[1], 5);
  EXPECT_EQ(b.generators, 1);
  // An island without generators: nothing to share; no bus at all: nothing to do.
  b = balance_hour({{10, 0, 0.5, 2, 0}, {0, 10, 0.5, 2, 1}, {10, 0, 0.5, 2, 1}}, &load, &gen);
  EXPECT_EQ(gen[1], 5);
  EXPECT_EQ(b.generators, 1);
  b = balance_hour({}, &load, &gen);
  EXPECT_TRUE(gen.empty());
  EXPECT_EQ(b.generators, 0);
  // A bus of no island keeps what its factors give.
  balance_hour({{0, 10, 0.5, 2, -1}}, &load, &gen);
  EXPECT_EQ(gen[0], 20);
  // A DC line's transfer (30 MW out of bus 0, 30 MW into bus 2 of another island) is the same every
  // hour: neither scaled nor sharing, and part of the mismatch the swing buses keep.
  Balance_Bus sending{0, 100, 0.5, 0.8, 0, 30, 0}, receiving{0, 0, 0.5, 0.8, 1, 0, 30};
  b = balance_hour({sending, {60, 0, 0.5, 0.5, 0}, receiving, {50, 10, 0.5, 0.8, 1}}, &load, &gen);
  EXPECT_EQ(load[0], 30);
  EXPECT_NEAR(gen[0], 50, 1e-12);   // its own 100 MW following the load factor
  EXPECT_EQ(gen[2], 30);            // the transfer alone
  EXPECT_NEAR(gen[3], 5, 1e-12);    // the receiving island's own generator
  EXPECT_NEAR(b.own_mismatch, 0.5 * (60 - 100) + 30 + 0.5 * (50 - 10) - 30, 1e-12);
  // A factor beyond every number stays visible in the result, for the caller to refuse.
  balance_hour({{0, 10, 1, INFINITY, 0}, {0, 10, 1, 1, 0}}, &load, &gen);
  EXPECT_FALSE(std::isfinite(gen[0]) && std::isfinite(gen[1]));
}

TEST(Islands, NumberedInTheOrderOfTheirFirstBus) {
  // Buses 0..6: {0, 2, 5}, {1, 4}, {3}, {6}; a branch to a bus that does not exist joins nothing.
  const std::vector<int> tap = {5, 4, 0, 6, -1}, z = {2, 1, 5, 9, 3};
  EXPECT_EQ(island_numbers(7, tap, z), (std::vector<int>{0, 1, 0, 2, 1, 0, 3}));
  EXPECT_EQ(island_numbers(3, {}, {}), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(island_numbers(0, {0}, {1}).empty());
  // A long chain given backwards is one island (no deep recursion).
  std::vector<int> a, b;
  for (int i = 200000; i > 0; --i) {
    a.push_back(i);
    b.push_back(i - 1);
  }
  const std::vector<int> chain = island_numbers(200001, a, b);
  EXPECT_EQ(chain.front(), 0);
  EXPECT_EQ(chain.back(), 0);
}

}  // namespace
