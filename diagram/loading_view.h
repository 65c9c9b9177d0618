// Which loading the diagrams show: the base loading, or in the N-1 view (key "n") the worst
// loading after any single branch outage; and the legend that names the N-1 view and says how many
// capacities are estimates.
#pragma once

#include <string>
#include <vector>

// Branch i's 24 hourly loadings (%) as the diagrams colour, mark and chart them now.
const float* shown_percent(int i);

// The diagram a legend is drawn in: the overview says the capacities are estimates in either view,
// the detail window only in the N-1 view.
enum class Legend_Window { overview, detail };

// "capacities estimated for N of M branches"; empty when no capacity is an estimate.
std::string estimated_capacities_text();

// The legend's lines in window w now: in the N-1 view its name (or the screening's progress),
// then, where capacities are estimates, the text above. None: no legend.
std::vector<std::string> legend_lines(Legend_Window w);

// Pixels the legend takes from the top of the window, its margin included; 0 with no legend.
int legend_height_px(Legend_Window w);

// The legend in the upper-left corner of the current window, one line under the other; nothing
// when it has no lines. Leaves the projection and modelview matrices as they were.
void Plot_View_Legend(Legend_Window w);
