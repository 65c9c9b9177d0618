// The screening when memory runs out, under a real address-space limit in a child process: no
// abort; std::bad_alloc reaches the caller once every worker has ended (a worker's own allocation
// failing included), and workers whose threads cannot be started are done without, with the same
// results.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "model/loadflow.h"
#include "model/state.h"
#include "security/n1.h"
#include "security/n1_rescreen.h"
#include "security/n1_screen.h"
#include "tests/support/network.h"

using namespace support;

namespace {

long vm_size_bytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long kb = 0;
  while (status >> key)
    if (key == "VmSize:" && status >> kb) return kb * 1024;
  return 0;
}

// From here on this process may map only `more` bytes beyond what it has mapped now.
void limit_memory_to(long more) {
  rlimit r;
  getrlimit(RLIMIT_AS, &r);
  r.rlim_cur = static_cast<rlim_t>(vm_size_bytes() + more);
  setrlimit(RLIMIT_AS, &r);
}

std::vector<int> every_hour() {
  std::vector<int> hours;
  for (int h = 0; h < HOURS; ++h) hours.push_back(h);
  return hours;
}

// Exit codes of the children.
constexpr int kOutOfMemory = 42, kSame = 43, kDifferent = 44;

bool same(const N1_Screened& a, const N1_Screened& b) {
  return a.worst_flow == b.worst_flow && a.worst_outage == b.worst_outage && a.islanding == b.islanding;
}

// An hour screened again against screened whole: the same but for rounding (rows of B's inverse
// solved the other way round).
bool close(const N1_Screened& a, const N1_Screened& b) {
  if (a.worst_flow.size() != b.worst_flow.size() || a.islanding != b.islanding) return false;
  for (size_t l = 0; l < a.worst_flow.size(); ++l)
    if (std::fabs(a.worst_flow[l] - b.worst_flow[l]) > 1e-6f * (1 + b.worst_flow[l])) return false;
  return true;
}

}  // namespace

// 4,000 buses and 8,000 branches: each worker's worst cases of the day take 6 MB (with the
// candidates kept, 20 MB). With 20 MB to spare the two workers' threads start (8 MB of stack
// each), then their allocations fail.
TEST(Memory, AWorkersAllocationFailingReachesTheCallerAsBadAlloc) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer maps terabytes of shadow memory: no address-space limit fits it";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a child of its own: no heap left by earlier tests
  ring_with_chords_day(4000);
  N1_Inputs in;
  ASSERT_TRUE(n1_inputs(every_hour(), in));
  for (bool keep : {false, true}) {
    N1_Control control;
    control.threads = 2;
    control.keep = keep;
    EXPECT_EXIT(
        {
          limit_memory_to(keep ? 24l << 20 : 20l << 20);
          N1_Screened out;
          try {
            n1_screen(in, out, control);
          } catch (const std::bad_alloc&) {
            _exit(kOutOfMemory);
          }
          _exit(0);
        },
        ::testing::ExitedWithCode(kOutOfMemory), "")
        << (keep ? "keeping candidates" : "worst cases only");
  }
}

// A small network (under 1 MB of work) with 4 MB to spare: no worker thread can be started, the
// calling thread screens alone, and the results are those of one thread without the limit (the
// references are made without starting a thread, so that none of their stacks is kept for reuse).
TEST(Memory, WorkersWithoutAThreadAreDoneWithout) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer maps terabytes of shadow memory: no address-space limit fits it";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ring_with_chords_day(300);
  N1_Inputs in;
  ASSERT_TRUE(n1_inputs(every_hour(), in));
  N1_Control one;
  one.threads = 1;
  one.keep = true;
  N1_Screened reference;
  ASSERT_TRUE(n1_screen(in, reference, one));
  bus_dsp[150].gen[5] += 25;  // and a what-if screened again
  simulator(5);
  N1_Inputs hour;
  ASSERT_TRUE(n1_inputs({5}, hour));
  N1_Screened hour_reference;
  ASSERT_TRUE(n1_screen(hour, hour_reference, one));
  N1_Control two = one;
  two.threads = 2;
  two.progress = [](double) {};  // so that even one worker would get a thread of its own
  auto screen_limited = [&] {
    limit_memory_to(4l << 20);
    N1_Screened out;
    N1_Screened again;
    try {
      const bool ok = n1_screen(in, out, two) && n1_rescreen(hour, *reference.kept, 5, again, two);
      _exit(ok && same(out, reference) && close(again, hour_reference) ? kSame : kDifferent);
    } catch (const std::bad_alloc&) {
      _exit(kOutOfMemory);
    }
  };
  EXPECT_EXIT(screen_limited(), ::testing::ExitedWithCode(kSame), "");
}
