// Progress lines for long work.
#include "import/progress.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "model/progress.h"

namespace {

// Runs the work on a second thread while the calling thread sleeps on a condition variable, waking
// at intervals to print. Progress is estimated from elapsed against expected time; the work
// signals only its end, through a flag guarded by the mutex.
const double terminal_every = 1;  // a terminal's line is rewritten this often (at most 2 s apart)

}  // namespace

std::string progress_text(const char* program, const std::string& what, double elapsed, double expected) {
  char line[256];
  double fraction = expected > 0 ? elapsed / expected : 1;
  // Cut at 0.99 so that a late run does not show 100 %: 30 s of an expected 120 gives 25 % and 90
  // s left, while an expectation of 0 goes straight to the other text.
  if (fraction < 0.99) {
    std::snprintf(line, sizeof line, "%s: %s: %2.0f %%, about %.0f s left", program, what.c_str(), 100 * fraction,
                  std::ceil(expected - elapsed));
  } else {
    std::snprintf(line, sizeof line, "%s: %s: 99 %%, taking longer than expected (%.0f s so far)", program,
                  what.c_str(), elapsed);
  }
  return line;
}

void run_with_progress(const char* program, const std::string& what, double expected_seconds,
                       const std::function<void()>& work, FILE* out, double quiet_seconds) {
  if (quiet_progress) {  // -q
    work();
    return;
  }
  using clock = std::chrono::steady_clock;
  const clock::time_point start = clock::now();
  std::mutex m;
  std::condition_variable done_cv;
  bool done = false;
  std::thread worker([&] {
    work();
    std::lock_guard<std::mutex> lock(m);
    done = true;
    done_cv.notify_one();
  });
  const bool terminal = isatty(fileno(out));
  bool shown = false;
  size_t width = 0;  // of the line last written on the terminal
  auto elapsed = [&] { return std::chrono::duration<double>(clock::now() - start).count(); };
  {
    std::unique_lock<std::mutex> lock(m);
    double wait = quiet_seconds;
    // The predicate catches work that ended before the wait began, when the notification had no
    // listener; a timeout with the work unfinished enters the body.
    while (!done_cv.wait_for(lock, std::chrono::duration<double>(wait), [&] { return done; })) {
      if (terminal) {
        std::string text = progress_text(program, what, elapsed(), expected_seconds);
        // Padding to the previous length blanks the tail of a longer line, as when 100 s left
        // becomes 99.
        std::fprintf(out, "\r%-*s", static_cast<int>(width), text.c_str());
        width = text.size();
      } else if (!shown) {
        std::fprintf(out, "%s: %s (about %.0f s)...\n", program, what.c_str(), std::ceil(expected_seconds));
      }
      std::fflush(out);
      shown = true;
      wait = terminal_every;
    }
  }
  worker.join();
  if (!shown) return;
  char end[256];
  std::snprintf(end, sizeof end, "%s: %s: done in %.1f s", program, what.c_str(), elapsed());
  if (terminal) std::fprintf(out, "\r%-*s\n", static_cast<int>(width), end);
  else std::fprintf(out, "%s\n", end);
}
