// Mouse in the detail window: zoom, re-centre, and Shift+click picking of a branch.
#pragma once

void processMouse(int button, int state, int x, int y);
void processHits(int hits, unsigned int* buffer);
