// Capacities from the day's flows: a few branches stressed at the evening peak, the rest with headroom.
#include "data/generator/capacities.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/state.h"

namespace {

const float OVERLOAD = 70;  // the program's overload threshold, %
const int NIGHT_FIRST = 0, NIGHT_LAST = 5, EVENING_FIRST = 18, EVENING_LAST = 21;

float peak(int k, int first, int last) {
  float m = 0;
  for (int h = first; h <= last; ++h) m = std::max(m, branch_dsp[k].flow[h]);
  return m;
}

// Kinds of branch, each with a smallest sensible capacity (MW) and how many to stress.
enum Kind { LINE138, XFMR138, LINE69, XFMR69, LINE11, KINDS };
const float MIN_CAPACITY[KINDS] = {150, 100, 40, 15, 8};
const int STRESSED[KINDS] = {1, 1, 2, 1, 2};
// Evening loading aimed at by the stressed branches, in the order they are picked.
const float TARGET[] = {1.12f, 0.82f, 1.05f, 0.76f, 0.9f, 1.03f, 0.72f, 0.85f};
// Night loading a stressed branch must stay under (a margin below the threshold).
const float NIGHT_LIMIT = 0.62f;

Kind kind(int k) {
  bool xf = branch[k].type != 0;
  switch (branch[k].circuit) {
    case 1: return LINE138;
    case 2: return xf ? XFMR138 : LINE69;
    default: return xf ? XFMR69 : LINE11;
  }
}

// Rounded up to a step that suits its size.
float round_up(float c) {
  float step = c < 10 ? 1 : c < 50 ? 5 : c < 200 ? 10 : 25;
  return std::ceil(c / step) * step;
}

float round_near(float c) {
  float step = c < 20 ? 0.5f : 1;
  return std::round(c / step) * step;
}

void set_capacity(int k, float c) {
  branch_dsp[k].capacity = c;
  branch[k].rating1 = static_cast<int>(std::lround(c));
  branch[k].rating2 = static_cast<int>(std::lround(c * 1.15));
  branch[k].rating3 = static_cast<int>(std::lround(c * 1.3));
}

// Loading as the load flow computes it.
float percent(int k, int h) {
  float c = branch_dsp[k].capacity;
  return c == 0 ? 0 : static_cast<float>(branch_dsp[k].flow[h] / c * 100);
}

}  // namespace

void tune_capacities() {
  // Headroom for every branch: its highest flow of the day at 35-60 % (varied by branch).
  for (int k = 0; k < branch_num; ++k) {
    double use = 0.35 + 0.25 * ((k * 7919) % 101) / 100.0;
    set_capacity(k, std::max(MIN_CAPACITY[kind(k)], round_up(static_cast<float>(peak(k, 0, HOURS - 1) / use))));
  }
  // The stressed ones: those whose evening flow most exceeds their night flow, per kind.
  std::vector<int> order;
  for (int k = 0; k < branch_num; ++k)
    if (peak(k, EVENING_FIRST, EVENING_LAST) > MIN_CAPACITY[kind(k)] * 0.2f) order.push_back(k);
  // Rank by the flow held through the evening (the least of hours 19-21), so the stressed branches
  // follow the evening load rather than one hour's generation override.
  auto score = [](int k) {
    float held = std::min({branch_dsp[k].flow[19], branch_dsp[k].flow[20], branch_dsp[k].flow[21]});
    return held / std::max(peak(k, NIGHT_FIRST, NIGHT_LAST), 0.001f);
  };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return score(a) > score(b); });
  int picked[KINDS] = {0, 0, 0, 0, 0};
  size_t t = 0;
  for (int k : order) {
    Kind kd = kind(k);
    if (picked[kd] >= STRESSED[kd] || t >= sizeof TARGET / sizeof TARGET[0]) continue;
    float evening = peak(k, EVENING_FIRST, EVENING_LAST), night = peak(k, NIGHT_FIRST, NIGHT_LAST);
    float c = round_near(evening / TARGET[t]);
    if (night / c > NIGHT_LIMIT) c = round_up(night / NIGHT_LIMIT);
    if (evening / c * 100 < OVERLOAD) continue;
    set_capacity(k, c);
    ++picked[kd];
    ++t;
  }
}

void print_day_summary(FILE* out) {
  int reach = 0, over = 0, other = 0;
  float night_max = 0, evening_max = 0;
  for (int k = 0; k < branch_num; ++k) {
    float e = 0, n = 0, d = 0;
    for (int h = 0; h < HOURS; ++h) {
      float p = percent(k, h);
      if (h >= EVENING_FIRST && h <= EVENING_LAST) e = std::max(e, p);
      if (h >= NIGHT_FIRST && h <= NIGHT_LAST) n = std::max(n, p);
      d = std::max(d, p);
    }
    reach += e >= OVERLOAD;
    over += e > 100;
    other += e < OVERLOAD && d >= OVERLOAD;
    night_max = std::max(night_max, n);
    evening_max = std::max(evening_max, e);
  }
  std::fprintf(out, "branches >= 70 %% at hours 18-21: %d (of which > 100 %%: %d; highest %.1f %%)\n", reach, over,
               evening_max);
  std::fprintf(out, "branches >= 70 %% only outside hours 18-21: %d\n", other);
  std::fprintf(out, "highest loading at hours 0-5: %.1f %%\n", night_max);
  std::fprintf(out, "hour, branches >= 70 %%, highest %%:");
  for (int h = EVENING_FIRST - 1; h <= EVENING_LAST + 1; ++h) {
    int n = 0;
    float top = 0;
    for (int k = 0; k < branch_num; ++k) n += percent(k, h) >= OVERLOAD, top = std::max(top, percent(k, h));
    std::fprintf(out, "  %d: %d, %.1f", h, n, top);
  }
  std::fputc('\n', out);
  for (int h : {0, 5, 13, 20}) {
    double load = 0, gen = 0;
    for (int i = 0; i < bus_num; ++i) load += bus_dsp[i].load[h], gen += bus_dsp[i].gen[h];
    std::fprintf(out, "hour %2d: generation %.1f MW, load %.1f MW, taken up at bus 1 %.1f MW\n", h, gen, load,
                 load - gen);
  }
}
