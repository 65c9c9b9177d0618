// Branches sorted by the loading their colour shows.
#include "diagram/draw_order.h"

#include <algorithm>
#include <cmath>

#include "diagram/look.h"
#include "diagram/table_guards.h"
#include "model/state.h"

namespace {

std::vector<float> key;  // per branch row, as last sorted

// What a diagram colours branch i by, as a number: the loading at the current hour (interval
// mode) or the day's highest (normal mode); NaN from corrupt tables sorts first.
float loading_key(int i) {
  const float* p = shown_percent(i);
  float most = -INFINITY;
  if (show_interval) {
    if (hour_is_valid(horario)) most = p[horario];
  } else {
    for (int h = 0; h < day_hours(); ++h) most = std::max(most, p[h]);
  }
  return std::isnan(most) ? -INFINITY : most;
}

}  // namespace

void sort_by_loading(std::vector<int>& branches, bool selection_shown) {
  key.resize(branch_count());
  for (int i : branches)
    if (valid_branch(i)) key[i] = selection_shown && i == selected_branch ? INFINITY : loading_key(i);
  std::stable_sort(branches.begin(), branches.end(), [](int a, int b) { return key[a] < key[b]; });
}

bool dense_view(const std::vector<int>& order) {
  return static_cast<int>(order.size()) > look::dense_view_branches;
}

bool faint_when_dense(int i, bool overloaded, bool selection_shown) {
  if (overloaded || (selection_shown && i == selected_branch)) return false;
  return show_interval || !(i < static_cast<int>(key.size()) && key[i] >= carregamento_overload);
}
