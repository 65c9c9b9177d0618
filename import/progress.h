// Progress of long work on stderr. Work done within 2 s prints nothing. Longer work prints, on a
// terminal, one line rewritten at least every 2 s with the percent done and the time left; to a
// file or pipe, one line when it has run 2 s and one when it ends.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Runs work (on a thread of its own; it must not print) and reports on it while it runs, unless
// quiet_progress (model/progress.h, the program's -q) is set: then it only runs it. The
// percent is the elapsed time against expected_seconds (work that gives no progress of its own),
// held below 100 until the work ends. Lines start with "program: what". out and quiet_seconds
// are for the tests.
void run_with_progress(const char* program, const std::string& what, double expected_seconds,
                       const std::function<void()>& work, FILE* out = stderr, double quiet_seconds = 2);

// The text of a progress line at `elapsed` seconds of `expected` (for the tests).
std::string progress_text(const char* program, const std::string& what, double elapsed, double expected);
