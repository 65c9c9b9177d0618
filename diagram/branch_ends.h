// The end buses of the diagrams' branches, with their equipment, drawn once per frame: a bus with
// four branches would otherwise be drawn four times over the same pixels.
#pragma once

#include <vector>

// Branch i's end buses and their equipment, each unless `drawn` says this frame has drawn it
// already (drawn holds one flag per bus, all clear at the start of the frame). overview: the
// overview's fixed sizes (Plot_Bus1) rather than the detail's zoomed ones (Plot_Bus).
void Plot_Branch_Ends(int i, std::vector<char>& drawn, bool overview);
