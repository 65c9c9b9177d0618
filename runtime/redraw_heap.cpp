// Heap rules for a process that redraws diagrams with the software renderer.
#include "runtime/redraw_heap.h"

#include <malloc.h>

void keep_freed_memory_for_redraws() {
  // A fixed trim threshold also fixes the mmap threshold (no dynamic adjustment): blocks up to
  // 32 MB come from the heap and are reused; freed memory above 64 MB at the top is returned.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
}
