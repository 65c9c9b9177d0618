// The hourly columns of a generated network: the day's profile and flows, and the demand totals.
#include "data/generator/day_columns.h"

#include <cstring>

#include "model/loader.h"
#include "model/profile.h"
#include "model/state.h"

void settle_day_columns() {
  float mean[HOURS], top[HOURS];
  std::memcpy(mean, carregamento_perc, sizeof mean);
  std::memcpy(top, max_carregamento_perc, sizeof top);

  start_data();

  std::memcpy(carregamento_perc, mean, sizeof mean);
  std::memcpy(max_carregamento_perc, top, sizeof top);
  for (int k = 0; k < branch_num; ++k) std::memset(branch_dsp[k].percent, 0, sizeof branch_dsp[k].percent);

  total_demand();  // as the loader totals them
}
