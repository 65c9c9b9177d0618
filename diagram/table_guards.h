// Bounds of the network tables as the diagrams may read them: counts and indices from outside
// input are clamped here so that drawing never reads past a table.
#pragma once

#include "diagram/loading_view.h"
#include "model/state.h"

inline int bus_count() { return bus_rows(); }
inline int branch_count() { return branch_rows(); }
inline bool valid_bus(int k) { return k >= 0 && k < bus_count(); }
inline bool valid_branch(int i) { return i >= 0 && i < branch_count(); }

// Vertices of branch i's polyline that exist.
inline int point_count(int i) {
  int n = Gbranch[i].npoints;
  return n < 0 ? 0 : n > MAX_POINTS ? MAX_POINTS : n;
}

// Loading of branch i above the threshold at the current hour; no current hour, no overload.
inline bool overloaded_now(int i) {
  if (!hour_is_valid(horario)) return false;
  return shown_percent(i)[horario] > carregamento_overload;
}
