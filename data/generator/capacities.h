// Capacities of the sample network's branches, set from the day's computed flows.
#pragma once

#include <cstdio>

// From branch_dsp.flow (the day as the program computes it): a handful of branches reach 70 % at
// the evening peak (hours 18-21), a few of them over 100 %, and no branch reaches 70 % at night
// (hours 0-5) nor, apart from those few, at any hour. Sets capacity and rating1..3.
void tune_capacities();

// One line per figure: how many branches reach 70 % / exceed 100 % at hours 18-21, the highest
// loading at hours 0-5, and the balance of generation and load.
void print_day_summary(FILE* out);
