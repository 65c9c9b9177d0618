// The open "Branch Load Evolution" windows, one per branch, each with its own panel.
#pragma once

#include <vector>

#include "charts/evolution_chart.h"

// Every evolution window open (shown or behind others), oldest first; the last is the newest.
std::vector<Evolution_Panel>& evolution_panels();

// The panel of window `win`, or of branch b; nullptr when there is none.
Evolution_Panel* find_evolution_panel(int win);
Evolution_Panel* find_evolution_branch(int b);

// The newest window's panel (the last opened or re-shown); an empty panel (window 0, no
// controls) when none is open.
Evolution_Panel newest_evolution_panel();

// Number of evolution windows open.
int evolution_window_count();

// The branch shown by evolution window `win`, -1 for a window that is not an evolution window.
int evolution_window_branch(int win);

// Posts a redisplay of every evolution window.
void post_evolution_redisplays();
