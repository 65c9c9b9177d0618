// The end buses of the diagrams' branches, with their equipment, drawn once per frame.
//
// A diagram draws each branch's two end buses and their generators, loads and susceptances with
// the branch, so a bus with four branches was drawn four times a frame. Every such draw lights the
// same pixels in the same opaque colour, so only the last one shows: everything an earlier one
// painted is painted again by the last. Only the last is drawn now, which leaves the picture as
// it was. Bus dots are the exception and are drawn every time: they are smoothed points, blended
// at their edges where a renderer smooths them (Mesa's software renderer does not), and each
// blended draw would darken those edges a little more.
#pragma once

#include <vector>

// For each bus, the last branch (in drawing order) that the diagram draws in this view and that
// ends at the bus; -1 where none does. Empty when every draw must still be made: picking and
// feedback count primitives, and the vertex-by-vertex path is kept as it was.
std::vector<int> last_branch_at_each_bus(const float view[4]);

// Branch i's end buses and their equipment: every draw when last is empty, otherwise only what
// branch i draws last. overview: the overview's fixed sizes (Plot_Bus_Pair1) rather than the
// detail's zoomed ones (Plot_Bus_Pair).
void Plot_Branch_Ends(int i, const std::vector<int>& last, bool overview);
