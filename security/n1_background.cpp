// One piece of work at a time on a thread of its own; its inputs are copies, so the tables may
// change meanwhile and n1_store drops the hours whose flows changed since.
#include "security/n1_background.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

#include "model/loadflow.h"
#include "model/state.h"
#include "security/n1.h"
#include "security/n1_screen.h"

double n1_background_work = 5e8;

namespace {

struct Job {
  std::vector<N1_Task> tasks;  // hours screened again from kept candidates, or one whole screening
  std::vector<N1_Screened> out;
  std::vector<char> ok;
  std::string failure;
  unsigned factor_version = 0;
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  std::atomic<int> percent{0};
  std::thread thread;
  ~Job() {  // work still running at exit stops first
    cancel = true;
    if (thread.joinable()) thread.join();
  }
  bool whole() const { return tasks.size() == 1 && !tasks[0].kept; }
};

// The legend's progress moves in steps this large (each step redraws the N-1 views).
constexpr int kProgressStep = 5;

std::unique_ptr<Job> job;
void (*on_start)() = nullptr;
unsigned stamp = 1;
int shown_percent = -1;     // the progress the last stamp covered
bool checked = false;       // the results are known in step with these load flow results
unsigned checked_results = 0;
std::string failure;

// Outages times (buses + branches x hours): the cost of a whole screening, about a nanosecond each
// here. A screening again costs a fraction of its hour's whole one; it runs where that would.
double work(const std::vector<N1_Task>& tasks) {
  double sum = 0;
  for (const N1_Task& t : tasks) {
    const double branches = static_cast<double>(t.in.tap.size());
    sum += branches * (t.in.buses + branches * static_cast<double>(t.in.hours.size()));
  }
  return sum;
}

// What a failure is called in the legend and on the console.
std::string failure_of(const std::exception& e) {
  if (dynamic_cast<const std::bad_alloc*>(&e)) return "out of memory";
  if (dynamic_cast<const std::system_error*>(&e)) return std::string("no thread could be started: ") + e.what();
  return e.what();
}

// Runs the tasks in order (each task's results on failure or cancel stay unset).
void run_tasks(std::vector<N1_Task>& tasks, std::vector<N1_Screened>& out, std::vector<char>& ok,
               std::string& failed, N1_Control control, std::atomic<int>* percent) {
  out.resize(tasks.size());
  ok.assign(tasks.size(), 0);
  for (size_t i = 0; i < tasks.size(); ++i) {
    if (percent)
      control.progress = [percent, i, n = tasks.size()](double done) {
        *percent = static_cast<int>(100 * (static_cast<double>(i) + done) / static_cast<double>(n));
      };
    try {
      ok[i] = n1_run(tasks[i], out[i], control);
    } catch (const std::exception& e) {
      failed = failure_of(e);
      return;
    }
    if (control.cancel && control.cancel->load()) return;
  }
}

// Stores what ran; an hour that could not be screened (not for want of memory) gets its base
// values for good.
void store(std::vector<N1_Task>& tasks, std::vector<N1_Screened>& out, const std::vector<char>& ok, bool failed,
           bool cancelled) {
  for (size_t i = 0; i < tasks.size(); ++i)
    if (i < ok.size() && ok[i])
      n1_store(tasks[i].in, out[i]);
    else if (!failed && !cancelled)
      n1_give_up(tasks[i].in);
}

// What finished before the cancel is stored all the same (n1_store keeps only what still holds).
void cancel_job() {
  if (!job) return;
  job->cancel = true;
  job->thread.join();
  store(job->tasks, job->out, job->ok, true, true);
  job.reset();
  ++stamp;
}

void fail(const std::string& why) {
  failure = why;
  ++stamp;
}

// The viewer keeps a core: the screening takes the others (one at least).
int worker_threads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 2 ? static_cast<int>(cores) - 1 : 1;
}

void start(std::vector<N1_Task>&& tasks) {
  auto j = std::make_unique<Job>();
  shown_percent = 0;
  j->tasks = std::move(tasks);
  j->factor_version = loadflow_factor_version();
  Job* p = j.get();
  try {
    p->thread = std::thread([p] {
      N1_Control control;
      control.threads = worker_threads();
      control.cancel = &p->cancel;
      run_tasks(p->tasks, p->out, p->ok, p->failure, control, &p->percent);
      p->done = true;
    });
  } catch (const std::exception& e) {
    fail(failure_of(e));
    return;
  }
  job = std::move(j);
  ++stamp;
  if (on_start) on_start();
}

void keep_up() {
  checked = true;
  checked_results = loadflow_results_version();
  if (job && job->whole() && job->factor_version == loadflow_factor_version()) {
    // A whole screening keeps running: what it keeps serves the hours changed meanwhile next.
    // Their results until then are the base values.
    try {
      n1_plan();
    } catch (const std::bad_alloc&) {
    }
    ++stamp;
    return;
  }
  cancel_job();
  std::vector<N1_Task> tasks;
  try {
    tasks = n1_plan();
  } catch (const std::exception& e) {
    fail(failure_of(e));
    return;
  }
  ++stamp;
  if (tasks.empty()) return;
  if (work(tasks) < n1_background_work) {
    std::vector<N1_Screened> out;
    std::vector<char> ok;
    std::string failed;
    run_tasks(tasks, out, ok, failed, N1_Control(), nullptr);
    store(tasks, out, ok, !failed.empty(), false);
    if (!failed.empty()) fail(failed);
    return;
  }
  // The hours screened again from kept candidates first: they are quick, and what the user changed.
  std::vector<N1_Task> again;
  for (N1_Task& t : tasks)
    if (t.kept) again.push_back(std::move(t));
  if (again.empty()) again = std::move(tasks);
  start(std::move(again));
}

// Memory running out on this thread (the inputs' copies, storing results) ends the work the same
// way as on the screening's.
template <class Step>
void guarded(const Step& step) {
  try {
    step();
  } catch (const std::exception& e) {
    fail(failure_of(e));
  }
}

}  // namespace

void n1_keep_up() {
  if (failure.empty() && checked && checked_results == loadflow_results_version() &&
      n1_dsp.size() == static_cast<size_t>(branch_rows()))
    return;
  if (!failure.empty()) fail("");
  guarded(keep_up);
}

bool n1_screening() { return job != nullptr; }

std::vector<int> n1_screening_hours() {
  std::vector<int> hours;
  if (job)
    for (const N1_Task& t : job->tasks) hours.insert(hours.end(), t.in.hours.begin(), t.in.hours.end());
  std::sort(hours.begin(), hours.end());
  return hours;
}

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
  guarded([&] { store(finished->tasks, finished->out, finished->ok, !finished->failure.empty(), false); });
  ++stamp;
  if (!finished->failure.empty()) {
    fail(finished->failure);
    return true;
  }
  guarded(keep_up);  // hours whose flows changed meanwhile, or still to be screened whole
  return true;
}

const std::string& n1_failure() { return failure; }

unsigned n1_shown_stamp() { return stamp + n1_results_version(); }  // both only grow

void n1_on_background_start(void (*started)()) { on_start = started; }

void n1_stop_background() { cancel_job(); }
