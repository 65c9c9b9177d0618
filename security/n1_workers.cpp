// Threads started one by one; a failure to start one ends the starting, never the program.
#include "security/n1_workers.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

void run_workers(int count, const std::function<void(int)>& work, std::atomic<bool>& stop,
                 const std::function<void()>& progress) {
  std::mutex mutex;
  std::condition_variable finished;
  int running = 0;
  std::exception_ptr failure;
  auto guarded = [&](int t) {
    try {
      work(t);
    } catch (...) {
      stop = true;
      std::lock_guard<std::mutex> lock(mutex);
      if (!failure) failure = std::current_exception();
    }
  };
  std::vector<std::thread> pool;
  try {
    pool.reserve(static_cast<size_t>(count));
    for (int t = 0; t < count; ++t) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        ++running;
      }
      try {
        pool.emplace_back([&, t] {
          guarded(t);
          std::lock_guard<std::mutex> lock(mutex);
          --running;
          finished.notify_one();
        });
      } catch (...) {  // no thread (std::system_error) or no memory for it: the others do its part
        std::lock_guard<std::mutex> lock(mutex);
        --running;
        break;
      }
    }
  } catch (...) {  // reserve: no memory even for the list of threads
  }
  if (pool.empty()) {
    guarded(0);
  } else {
    std::unique_lock<std::mutex> lock(mutex);
    while (!finished.wait_for(lock, std::chrono::milliseconds(200), [&] { return running == 0; }))
      if (progress) {
        lock.unlock();
        progress();
        lock.lock();
      }
  }
  for (std::thread& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
}
