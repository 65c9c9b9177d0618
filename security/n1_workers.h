// Work shared out to threads so that a shortage of memory ends it cleanly: a thread that cannot be
// started is done without, and an exception in one (std::bad_alloc) stops the others and reaches
// the caller once every thread has ended.
#pragma once

#include <atomic>
#include <functional>

// Runs work(t) for t = 0..count-1, each on a thread of its own, while the calling thread waits and
// calls progress (when given) every 200 ms. The work must be shared out by a counter, so that any
// number of the workers finish it: a worker whose thread cannot be started (no memory for its
// stack) never runs, and when none can be started, work(0) runs on the calling thread. When a
// worker throws, `stop` is set (the others should look at it and end soon) and the first exception
// is rethrown here after every started thread has been joined.
void run_workers(int count, const std::function<void(int)>& work, std::atomic<bool>& stop,
                 const std::function<void()>& progress);
