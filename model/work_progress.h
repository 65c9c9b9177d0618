// Progress of long work that can say how far it is (N-1 screening, a layout, ...), on stderr.
// Work done within quiet_seconds (2 s) prints nothing. Longer work prints, on a terminal, one line
// rewritten every second with the percent done and the time left; to a file or pipe, one line
// when it has run quiet_seconds and one when it ends.
//
//   Work_Progress meter("gridday-report", "N-1 screening of 2896 outages");
//   ... meter.update(fraction_done) as often as it likes ...
//   meter.finish();
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

class Work_Progress {
 public:
  // out nullptr: nothing is printed (a quiet program). terminal: out is a terminal (by default
  // asked of out itself).
  Work_Progress(const char* program, std::string what, FILE* out = stderr, double quiet_seconds = 2);
  Work_Progress(const char* program, std::string what, FILE* out, double quiet_seconds, bool terminal);

  // done: 0..1. Prints when a line is due; cheap otherwise.
  void update(double done);
  // The end line, when anything was printed; once.
  void finish();
  // Seconds since the meter was made.
  double elapsed() const;

 private:
  using Clock = std::chrono::steady_clock;
  std::string program_, what_;
  FILE* out_;
  double quiet_;
  bool terminal_;
  Clock::time_point start_;
  double last_line_ = -1;  // elapsed seconds at the last line; -1 none yet
  size_t width_ = 0;        // of the terminal line last written
  bool finished_ = false;
};

// The text of a progress line: "program: what: 45 %, about 12 s left" (for the tests).
std::string work_progress_text(const std::string& program, const std::string& what, double elapsed, double done);

// Runs work on a thread of its own (it must not print) and shows a Work_Progress for it, for work
// that cannot say how far it is (a Graphviz layout): the fraction done is the time it has taken
// against expected_seconds, held below 100 % until it ends. Quiet (out nullptr, or the program's
// -q) it only runs the work.
void run_with_progress(const char* program, const std::string& what, double expected_seconds,
                       const std::function<void()>& work, FILE* out = stderr, double quiet_seconds = 2);
