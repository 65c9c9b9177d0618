// The hour's injections with a distributed slack: per island, sums over its generators, then
// each generator's output scaled by its island's share.
#include "model/day_balance.h"

#include <algorithm>

namespace {

// An island's generators: output following the load factors, as the factors give it, at base.
struct Island_Sums {
  double following = 0;
  double given = 0;
  double base = 0;
};

}  // namespace

Hour_Balance balance_hour(const std::vector<Balance_Bus>& buses, std::vector<double>* load, std::vector<double>* gen) {
  const size_t n = buses.size();
  load->resize(n);
  gen->resize(n);
  int islands = 0;
  for (const Balance_Bus& b : buses) islands = std::max(islands, b.island + 1);
  std::vector<Island_Sums> sums(static_cast<size_t>(islands));
  Hour_Balance result;
  for (const Balance_Bus& b : buses) {
    result.own_mismatch += b.load_factor * (b.load - b.gen) + (b.fixed_load - b.fixed_gen);
    if (b.gen > 0 && b.island >= 0) {
      Island_Sums& s = sums[b.island];
      s.following += b.gen * b.load_factor;
      s.given += b.gen * b.gen_factor;
      s.base += b.gen;
    }
  }
  for (size_t i = 0; i < n; ++i) {
    const Balance_Bus& b = buses[i];
    (*load)[i] = b.load * b.load_factor + b.fixed_load;
    if (!(b.gen > 0) || b.island < 0) {
      (*gen)[i] = b.gen * (b.gen > 0 ? b.gen_factor : b.load_factor) + b.fixed_gen;
      continue;
    }
    const Island_Sums& s = sums[b.island];
    // Equal sums (every factor pair equal) give a share of exactly 1: the output is left as given.
    if (s.given != 0) {
      (*gen)[i] = b.gen * b.gen_factor * (s.following / s.given) + b.fixed_gen;
    } else {
      (*gen)[i] = b.gen * (s.following / s.base) + b.fixed_gen;
    }
    ++result.generators;
  }
  for (const Island_Sums& s : sums)
    if (s.base > 0) result.shared += s.following - s.given;
  return result;
}
