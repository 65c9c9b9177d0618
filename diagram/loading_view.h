// Which loading the diagrams show: the base loading, or in the N-1 view (key "n") the worst
// loading after any single branch outage; and the legend that names the N-1 view.
#pragma once

// Branch i's 24 hourly loadings (%) as the diagrams colour, mark and chart them now.
const float* shown_percent(int i);

// In the N-1 view, the branch whose outage gives branch i its shown loading at hour h; -1 in the
// base view, for an hour not screened yet, or when no outage applies.
int shown_outage(int i, int h);

// In the N-1 view, a small legend in the upper-left corner of the current window naming it;
// nothing otherwise. Leaves the projection and modelview matrices as they were.
void Plot_View_Legend();
// Inside a frame, before it ends: keeps the frame's labels off where that legend will stand.
void Keep_Labels_Off_View_Legend();
