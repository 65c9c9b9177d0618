/*
 * Prints printf-style lines, looking up the destination at every call, so a changed loader_out
 * applies from the next line.
 */
#include "model/progress.h"

#include <cstdarg>
#include <cstdio>

#include "model/loader.h"

bool quiet_progress = false;

void progress(const char* format, ...) {
  if (quiet_progress) return;
  FILE* out = loader_out ? loader_out : stdout;
  va_list args;
  va_start(args, format);
  std::vfprintf(out, format, args);
  va_end(args);
}
