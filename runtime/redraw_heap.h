// Keeps the memory the software renderer frees after a frame, for the next frame.
#pragma once

// Call once at start-up, before the first window. Mesa's software renderer allocates and frees
// tens of megabytes of small blocks per frame; with the C library's default rules the freed top of
// the heap is handed back to the kernel after the frame, and the next frame faults every page in
// again, which made one overview redraw 5 to 8 times slower depending on what the process had
// allocated before. Up to 64 MB of freed memory is now kept for reuse.
void keep_freed_memory_for_redraws();
