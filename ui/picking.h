// Mouse in the detail window: wheel zoom, drag panning, re-centre, and Shift+click picking.
#pragma once

void processMouse(int button, int state, int x, int y);
// Pointer motion with a button held in the detail window: a left or middle drag pans.
void detail_motion(int x, int y);

// What a Shift+click that found branch k does (-1, or any index that is not a branch of the
// network: none found): prints "hits = 1" and "   Hit Branch K -- goes from bus A to B" ("hits = 0"
// for none), selects the branch and opens its evolution window (for a branch without a capacity
// its flows alone).
void pick_branch(int k);
