// Capacities the network's source did not give: gridday-import stores an estimate where a case
// file has no rating (rating1 0), or no capacity at all when asked to (capacity 0).
#pragma once

// Branch k has a capacity (a positive one): its loading means something.
bool has_capacity(int k);

// Branch k has a capacity but no rating of its own: its capacity is an estimate.
bool capacity_estimated(int k);

// How many of the network's branches have an estimated capacity.
int estimated_capacity_count();
