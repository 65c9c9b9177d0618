// Progress lines for work that reports the fraction it has done.
#include "model/work_progress.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "model/progress.h"

namespace {

const double kTerminalEvery = 1;  // seconds between rewrites of a terminal's line

}  // namespace

// The time left assumes a steady pace: 30 s elapsed at 0.25 done gives 30 * 0.75 / 0.25, so "25 %,
// about 90 s left". The percentage is rounded down and the seconds up, so neither promises too
// much.
std::string work_progress_text(const std::string& program, const std::string& what, double elapsed, double done) {
  char line[320];
  // At half a percent or less the division would give a huge, jumpy estimate, or divide by zero,
  // so only the elapsed time is shown.
  if (done > 0.005) {
    const double left = elapsed * (1 - done) / done;
    std::snprintf(line, sizeof line, "%s: %s: %2.0f %%, about %.0f s left", program.c_str(), what.c_str(),
                  std::floor(100 * done), std::ceil(left));
  } else {
    std::snprintf(line, sizeof line, "%s: %s: 0 %% after %.0f s", program.c_str(), what.c_str(), elapsed);
  }
  return line;
}

Work_Progress::Work_Progress(const char* program, std::string what, FILE* out, double quiet_seconds)
    : Work_Progress(program, std::move(what), out, quiet_seconds, out && isatty(fileno(out))) {}

Work_Progress::Work_Progress(const char* program, std::string what, FILE* out, double quiet_seconds, bool terminal)
    : program_(program), what_(std::move(what)), out_(out), quiet_(quiet_seconds), terminal_(terminal),
      start_(Clock::now()) {}

double Work_Progress::elapsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

void Work_Progress::update(double done) {
  if (!out_ || finished_) return;
  const double t = elapsed();
  if (t < quiet_) return;
  // Once a line is out, a file or pipe gets no further updates, while a terminal's line is
  // rewritten at most once per kTerminalEvery.
  if (last_line_ >= 0 && (!terminal_ || t - last_line_ < kTerminalEvery)) return;
  const std::string text = work_progress_text(program_, what_, t, done < 0 ? 0 : done > 1 ? 1 : done);
  if (terminal_) {
    // The carriage return goes back over the old line, and padding to its width blanks what a
    // shorter text would leave behind.
    std::fprintf(out_, "\r%-*s", static_cast<int>(width_), text.c_str());
    width_ = text.size();
  } else {
    std::fprintf(out_, "%s\n", text.c_str());
  }
  std::fflush(out_);
  last_line_ = t;
}

void Work_Progress::finish() {
  if (!out_ || finished_) return;
  finished_ = true;
  // Work that ended before any line was shown ends silently too.
  if (last_line_ < 0) return;
  char end[320];
  std::snprintf(end, sizeof end, "%s: %s: done in %.1f s", program_.c_str(), what_.c_str(), elapsed());
  if (terminal_)
    std::fprintf(out_, "\r%-*s\n", static_cast<int>(width_), end);
  else
    std::fprintf(out_, "%s\n", end);
  std::fflush(out_);
}

// The work runs on a second thread while the calling one prints, except when quiet or without a
// stream, where it runs directly on the caller's.
void run_with_progress(const char* program, const std::string& what, double expected_seconds,
                       const std::function<void()>& work, FILE* out, double quiet_seconds) {
  if (quiet_progress || !out) {  // -q
    work();
    return;
  }
  Work_Progress meter(program, what, out, quiet_seconds);
  std::mutex m;
  std::condition_variable done_cv;
  bool done = false;
  std::thread worker([&] {
    work();
    // Setting done under the mutex that the waiting loop holds while testing it keeps the wake-up
    // from being lost.
    std::lock_guard<std::mutex> lock(m);
    done = true;
    done_cv.notify_one();
  });
  {
    // The meter prints no more often than it should; waking a few times a second is enough for it.
    std::unique_lock<std::mutex> lock(m);
    // The first wait is shortened to quiet_seconds when that is below a quarter second, so the
    // first line is not late.
    double wait = std::min(quiet_seconds, kTerminalEvery / 4);
    while (!done_cv.wait_for(lock, std::chrono::duration<double>(wait), [&] { return done; })) {
      // Progress is guessed from time and capped at 0.99: 12 s into an expected 10 s still shows
      // 99 %, as only the worker's end means done.
      meter.update(expected_seconds > 0 ? std::min(0.99, meter.elapsed() / expected_seconds) : 0.99);
      wait = kTerminalEvery / 4;
    }
  }
  worker.join();
  meter.finish();
}
