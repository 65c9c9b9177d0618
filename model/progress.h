// Progress lines: what a long start or computation is doing ("Connected to MySQL...",
// "176 BUSES, QUERY IS OK!"). They go where the loader's lines go (loader_out, stdout when null),
// or nowhere once quiet_progress is set (the programs' -q). Warnings and errors never pass here.
#pragma once

extern bool quiet_progress;

void progress(const char* format, ...) __attribute__((format(printf, 1, 2)));
