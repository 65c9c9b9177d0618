// One hour of an imported network's day: every bus's load and generation from its base values and
// its area's hourly factors, with the generation kept in step with the load.
//
// The case file's own mismatch (its load less its generation, which a DC flow puts on the swing
// bus) follows the hour's load (a DC line's transfer stays as it is) and stays on each island's
// swing bus, as the standard DC flow has it. Where a generation factor differs from its load's, the generators of the island share what
// the hour then lacks or has too much, in proportion to their output (a distributed slack), so no
// swing bus carries it. With every generation factor equal to its load factor (a flat day among
// them) nothing is shared and each generator's output is its base value times the factor, exactly.
#pragma once

#include <vector>

struct Balance_Bus {
  double load = 0;         // MW as the case file states it, less fixed_load
  double gen = 0;          // MW, less fixed_gen; the buses with more than 0 are the generators that share
  double load_factor = 1;  // its area's factors for the hour, 0 or more
  double gen_factor = 1;
  int island = 0;          // 0, 1, ... (model/islands.h); a negative island shares nothing
  double fixed_load = 0;   // MW the same every hour, neither scaled nor shared: a DC line's
  double fixed_gen = 0;    // transfer, sent (load) or received (generation)
};

struct Hour_Balance {
  double own_mismatch = 0;  // sum of load factor x (load - generation) and of fixed load - fixed
                            // generation: left to the swing buses
  double shared = 0;        // taken up by the generators beyond their factors' output (MW, signed)
  int generators = 0;       // generators that took a share
};

// Fills (*load)[i] and (*gen)[i] (resized to the buses) for the hour. A generator's output is its
// base value times its generation factor times its island's share: the island's generation as it
// would be following the load factors, over its generation as the factors give it. An island whose
// generation factors are all 0 shares in proportion to the base outputs instead. Negative
// generation (a load) follows the load factor. The fixed parts are added as they are. Non-finite
// inputs give non-finite outputs.
Hour_Balance balance_hour(const std::vector<Balance_Bus>& buses, std::vector<double>* load, std::vector<double>* gen);
