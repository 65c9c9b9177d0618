// The hourly columns of a generated network: the day's profile and flows, and the demand totals.
#include "data/generator/day_columns.h"

#include <cstring>

#include "model/profile.h"
#include "model/state.h"

void settle_day_columns() {
  int hour = horario;
  float mean[HOURS], top[HOURS];
  std::memcpy(mean, carregamento_perc, sizeof mean);
  std::memcpy(top, max_carregamento_perc, sizeof top);

  start_data();

  horario = hour;
  std::memcpy(carregamento_perc, mean, sizeof mean);
  std::memcpy(max_carregamento_perc, top, sizeof top);
  for (int k = 0; k < branch_num; ++k) std::memset(branch_dsp[k].percent, 0, sizeof branch_dsp[k].percent);

  // As the loader totals them: double sums stored as float, the first strictly greater maximum.
  for (int h = 0; h < HOURS; ++h) {
    double sum = 0;
    for (int i = 0; i < bus_num; ++i) sum += bus_dsp[i].load[h];
    demanda_L[h] = static_cast<float>(sum);
  }
  max_demanda_L = demanda_L[0];
  for (int h = 1; h < HOURS; ++h)
    if (demanda_L[h] > max_demanda_L) max_demanda_L = demanda_L[h];
}
