// The table of typical line ratings by voltage level.
#include "import/typical_ratings.h"

#include <cmath>

namespace {

// Cross-sections in mm^2 of aluminium / steel (EN 50182 names, "490-AL1/64-ST1A"); an n-bundle
// is n such conductors per phase.
const Line_Type kTypes[] = {
    {0.0, "NAYY 4x150 SE cable", 0.270},           // 0.4 kV distribution cable
    {1.0, "149-AL1/24-ST1A", 0.470},               // 10 and 20 kV
    {25.0, "243-AL1/39-ST1A", 0.645},              // 30 to 69 kV (477 kcmil in North America)
    {100.0, "490-AL1/64-ST1A", 0.960},             // 110 to 161 kV
    {200.0, "2-bundle 243-AL1/39-ST1A", 1.290},    // 220, 230 and 275 kV
    {300.0, "2-bundle 490-AL1/64-ST1A", 1.920},    // 330 and 345 kV
    {360.0, "4-bundle 243-AL1/39-ST1A", 2.580},    // 380 and 400 kV
    {450.0, "3-bundle 490-AL1/64-ST1A", 2.880},    // 500 kV
    {600.0, "4-bundle 560-AL1/50-ST1A", 4.000},    // 735 to 765 kV
};

}  // namespace

const Line_Type* line_types(int* count) {
  *count = static_cast<int>(sizeof kTypes / sizeof kTypes[0]);
  return kTypes;
}

const Line_Type* line_type_of_kv(double kv) {
  if (!(kv > 0) || !std::isfinite(kv)) return nullptr;
  const Line_Type* found = &kTypes[0];
  for (const Line_Type& t : kTypes)
    if (kv >= t.from_kv) found = &t;
  return found;
}

double typical_line_rating_mva(double kv) {
  const Line_Type* t = line_type_of_kv(kv);
  return t ? std::sqrt(3.0) * kv * t->current_ka : 0;
}
