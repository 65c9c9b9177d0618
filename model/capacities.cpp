// Estimated capacities, as the importer marks them: a capacity without a rating.
#include "model/capacities.h"

#include "model/state.h"

bool has_capacity(int k) { return k >= 0 && k < branch_rows() && branch_dsp[k].capacity > 0; }

bool capacity_estimated(int k) {
  if (k < 0 || k >= branch_rows()) return false;
  return branch[k].rating1 <= 0 && branch_dsp[k].capacity > 0;
}

int estimated_capacity_count() {
  int n = 0;
  for (int k = 0; k < branch_rows(); ++k) n += capacity_estimated(k);
  return n;
}
