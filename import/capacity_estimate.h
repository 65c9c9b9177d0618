// The capacity of a branch its case file gives no rating: `--estimate-ratings=kv|peak|none`.
//
//   kv    a transformer with an MVA base of its own (a PSS/E winding base) has that; any other
//         branch the typical rating of a line of its voltage (typical_ratings.h; a transformer, or
//         a branch between two voltages, by its lower side), but never less than the peak rule;
//         a branch whose ends have no base kV the peak rule
//   peak  the peak rule: 1.5 times the branch's largest flow of the day (estimate_capacity)
//   none  no capacity (0): no loading, the branch is shown grey
#pragma once

#include <string>

#include "import/dc_model.h"

enum class Rating_Estimate { kv, peak, none };

// "kv", "peak" or "none"; false for anything else.
bool rating_estimate_from_text(const std::string& text, Rating_Estimate* how);

// Where a capacity came from.
enum class Capacity_From { rating, transformer_mva, voltage, peak, none };

struct Branch_Capacity {
  double mva = 0;
  Capacity_From from = Capacity_From::none;
};

// Branch d's capacity: the file's rating where positive, else as `how` says. kv_from, kv_to: the
// base kV of its ends as the file gives them; peak_mw: its largest flow of the day.
Branch_Capacity branch_capacity(const Dc_Branch& d, double kv_from, double kv_to, double peak_mw, Rating_Estimate how);

// 1.5 times the flow, rounded up to whole 10 MW, at least 10 MW: with the day's largest flow, the
// branch's loading peaks at no more than 67 %, under the 70 % overload threshold.
float estimate_capacity(double flow_mw);

// How many capacities came from where, and the summary's words for them.
struct Capacity_Counts {
  int branches = 0;
  int from[5] = {};  // by Capacity_From
};
std::string capacity_summary(const Capacity_Counts& counts, Rating_Estimate how);
