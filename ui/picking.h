// Mouse in the detail window: wheel zoom, drag panning, re-centre, and Shift+click picking.
#pragma once

#include <cstddef>

// Entries of the selection buffer a pick uses.
enum { PICK_BUFFER_SIZE = 1024 };

void processMouse(int button, int state, int x, int y);
// Pointer motion with a button held in the detail window: a left or middle drag pans.
void detail_motion(int x, int y);

// Evaluates a selection buffer of PICK_BUFFER_SIZE entries holding `hits` hit records.
void processHits(int hits, unsigned int* buffer);

// The same for a buffer of `size` entries: a record that claims more names than the buffer
// holds, or a name that is not a branch index, selects nothing.
void processHits(int hits, const unsigned int* buffer, std::size_t size);
