// Tiny networks built inline for the diagram tests: buses, branches, loadings.
#pragma once

#include <initializer_list>
#include <utility>

// Clears every table and state variable; the next bus gets number 1.
void start_network();

// A bus whose bar runs from (x1, y1) to (x2, y2) (equal ends: a dot); returns its number.
int add_bus(float x1, float y1, float x2, float y2);

// A branch between two bus numbers through the given vertices; returns its index. The marker
// point is (mx, my).
int add_branch(int tap, int z, std::initializer_list<std::pair<float, float>> points,
               int circuit = 1, int type = 0, float mx = 0, float my = 0);

// Every hour of branch k loaded at `percent`.
void load_all_hours(int k, float percent);
