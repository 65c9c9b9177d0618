// Capacities of unrated branches: the transformer's own MVA, the typical rating of its voltage, or
// its peak flow; and the summary's account of them.
#include "import/capacity_estimate.h"

#include <algorithm>
#include <cmath>

#include "import/typical_ratings.h"

bool rating_estimate_from_text(const std::string& text, Rating_Estimate* how) {
  if (text == "kv") *how = Rating_Estimate::kv;
  else if (text == "peak") *how = Rating_Estimate::peak;
  else if (text == "none") *how = Rating_Estimate::none;
  else return false;
  return true;
}

float estimate_capacity(double flow_mw) {
  double c = std::ceil(std::fabs(flow_mw) * 1.5 / 10 - 1e-9) * 10;
  return static_cast<float>(c < 10 ? 10 : c);
}

namespace {

bool known_kv(double kv) { return kv > 0 && std::isfinite(kv); }

// The voltage a branch is rated by: the lower of its ends' known base kV; 0 when neither is known.
double rating_kv(double kv_from, double kv_to) {
  if (known_kv(kv_from) && known_kv(kv_to)) return std::min(kv_from, kv_to);
  return known_kv(kv_from) ? kv_from : known_kv(kv_to) ? kv_to : 0;
}

}  // namespace

Branch_Capacity branch_capacity(const Dc_Branch& d, double kv_from, double kv_to, double peak_mw, Rating_Estimate how) {
  if (d.rating > 0) return {d.rating, Capacity_From::rating};
  if (how == Rating_Estimate::none) return {0, Capacity_From::none};
  const double by_peak = estimate_capacity(peak_mw);
  if (how == Rating_Estimate::peak) return {by_peak, Capacity_From::peak};
  if (d.transformer && d.file.rated_mva > 0 && std::isfinite(d.file.rated_mva))
    return {d.file.rated_mva, Capacity_From::transformer_mva};
  // A line rated below what the file's own day puts through it is not the line the file
  // describes (a double circuit given as one branch, a heavier conductor); nor is a generator's
  // step-up transformer, which carries the whole generator, rated as a line of its low side.
  const double typical = typical_line_rating_mva(rating_kv(kv_from, kv_to));
  if (typical >= by_peak) return {std::round(typical), Capacity_From::voltage};
  return {by_peak, Capacity_From::peak};
}

namespace {

std::string count(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

}  // namespace

std::string capacity_summary(const Capacity_Counts& c, Rating_Estimate how) {
  auto n = [&](Capacity_From f) { return c.from[static_cast<int>(f)]; };
  const int unrated = c.branches - n(Capacity_From::rating);
  if (how == Rating_Estimate::none)
    return "no capacity for " + count(unrated, "branch", "branches") + " without a rating (shown grey)";
  std::string s = "capacity estimated for " + count(unrated, "branch", "branches") + " without a rating";
  if (unrated == 0) return s;
  if (how == Rating_Estimate::peak) return s + ": 1.5 times their peak flow of the day";
  std::string parts;
  auto add = [&](int k, const std::string& words) {
    if (k) parts += (parts.empty() ? ": " : ", ") + std::to_string(k) + " " + words;
  };
  add(n(Capacity_From::voltage), "by the typical rating of their voltage");
  add(n(Capacity_From::transformer_mva), "by their transformer's own MVA base");
  add(n(Capacity_From::peak), "by 1.5 times their peak flow of the day (no base kV, or a peak above that rating)");
  return s + parts;
}
