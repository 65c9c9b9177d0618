// One screening thread at a time; its inputs are copies, so the tables may change meanwhile and
// n1_store drops the hours that ran again since.
#include "security/n1_background.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "model/loadflow.h"
#include "model/state.h"
#include "security/n1.h"
#include "security/n1_screen.h"

double n1_background_work = 5e8;

namespace {

struct Job {
  N1_Inputs in;
  N1_Screened out;
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  std::atomic<int> percent{0};
  bool ok = false;
  std::thread thread;
  ~Job() {  // a screening still running at exit stops first
    cancel = true;
    if (thread.joinable()) thread.join();
  }
};

// The legend's progress moves in steps this large (each step redraws the N-1 views).
constexpr int kProgressStep = 5;

std::unique_ptr<Job> job;
void (*on_start)() = nullptr;
unsigned stamp = 1;
int shown_percent = -1;     // the progress the last stamp covered
bool checked = false;       // the results are known in step with these load flow results
unsigned checked_results = 0;

// Outages times (buses + branches x hours): the screening's cost, about a nanosecond each here.
double work(const N1_Inputs& in) {
  const double branches = static_cast<double>(in.tap.size());
  return branches * (in.buses + branches * static_cast<double>(in.hours.size()));
}

void cancel_job() {
  if (!job) return;
  job->cancel = true;
  job->thread.join();
  job.reset();
  ++stamp;
}

// The viewer keeps a core: the screening takes the others (one at least).
int worker_threads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 2 ? static_cast<int>(cores) - 1 : 1;
}

void start(N1_Inputs&& in) {
  job = std::make_unique<Job>();
  shown_percent = 0;
  job->in = std::move(in);
  Job* j = job.get();
  j->thread = std::thread([j] {
    N1_Control control;
    control.threads = worker_threads();
    control.cancel = &j->cancel;
    control.progress = [j](double done) { j->percent = static_cast<int>(100 * done); };
    j->ok = n1_screen(j->in, j->out, control);
    j->done = true;
  });
  ++stamp;
  if (on_start) on_start();
}

// The running screening is for the same network, hours and load flows as the stale ones.
bool running_for(const std::vector<int>& stale) {
  if (!job || job->in.factor_version != loadflow_factor_version() || job->in.hours != stale) return false;
  for (size_t i = 0; i < stale.size(); ++i)
    if (job->in.hour_versions[i] != loadflow_hour_version(stale[i])) return false;
  return true;
}

void keep_up() {
  checked = true;
  checked_results = loadflow_results_version();
  const std::vector<int> stale = n1_stale_hours();
  if (stale.empty() || running_for(stale)) return;
  cancel_job();
  N1_Inputs in;
  if (!n1_begin(in)) {
    ++stamp;
    return;
  }
  ++stamp;
  if (work(in) < n1_background_work) {
    N1_Screened screened;
    n1_finish(in, n1_screen(in, screened) ? &screened : nullptr);
    return;
  }
  start(std::move(in));
}

}  // namespace

void n1_keep_up() {
  if (checked && checked_results == loadflow_results_version() && n1_dsp.size() == static_cast<size_t>(branch_rows()))
    return;
  keep_up();
}

bool n1_screening() { return job != nullptr; }

std::vector<int> n1_screening_hours() { return job ? job->in.hours : std::vector<int>(); }

int n1_progress_percent() { return job ? std::clamp(shown_percent, 0, 100) : 100; }

bool n1_collect() {
  if (!job) return false;
  if (!job->done) {
    const int step = job->percent / kProgressStep * kProgressStep;
    if (step != shown_percent) {
      shown_percent = step;
      ++stamp;
      return true;  // the legend's progress
    }
    return false;
  }
  job->thread.join();
  std::unique_ptr<Job> finished = std::move(job);
  n1_finish(finished->in, finished->ok ? &finished->out : nullptr);
  ++stamp;
  keep_up();  // hours whose load flow ran again meanwhile
  return true;
}

unsigned n1_shown_stamp() { return stamp; }

void n1_on_background_start(void (*started)()) { on_start = started; }

void n1_stop_background() { cancel_job(); }
