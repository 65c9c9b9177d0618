// Branch lines in a grid of cells over the diagram: the line nearest a click is found among the few
// cells around it instead of every branch of the network.
#pragma once

// The branch whose line passes nearest (x, y), no farther than `reach` (diagram units), among the
// branches the detail diagram draws in `view` (x1, y1, x2, y2): not above the circuit level
// shown, their polyline's box meeting the view. Of two at the same distance the lower index.
// -1 when none is that near, and in interval mode, where a pick selects no branch. The grid is
// built again when the branches' drawings change.
int nearest_branch(float x, float y, float reach, const float view[4]);
