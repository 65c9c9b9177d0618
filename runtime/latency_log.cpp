// The input latency log: events wait for their frames; a GLUT timer, armed only while one waits,
// writes the line once the frames are on the screen.
#include "runtime/latency_log.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The timer looks again this soon; it is armed only while an event waits.
constexpr unsigned kCheckMs = 1;
// An event's effect is on the screen once no view has drawn for this long: a window mapped or
// shown draws a pass or two later, when the window system says it is exposed.
constexpr double kQuietMs = 30;
// An event whose awaited windows never draw (hidden again at once) is given up after this long.
constexpr double kGiveUpMs = 10000;

struct Waiting {
  std::string action;
  double arrival = 0;
  double last_frame = -1;    // end of the last view frame (or awaited one) since the arrival; -1 none
  int checks = 0;            // timer checks since the arrival
  std::vector<int> windows;  // windows whose next frame is still awaited
};

std::vector<Waiting> waiting;
bool timer_armed = false;
std::vector<int> panels;  // control panels: their frames end no event unless it awaits them

FILE* log_file() {
  static FILE* f = [] {
    const char* path = std::getenv("GRIDDAY_LATENCY_LOG");
    if (!path || !*path) return static_cast<FILE*>(nullptr);
    FILE* opened = std::fopen(path, "a");
    if (!opened) std::fprintf(stderr, "gridday: cannot write the latency log %s\n", path);
    return opened;
  }();
  return f;
}

void check(int);

void arm_timer() {
  if (timer_armed) return;
  timer_armed = true;
  glutTimerFunc(kCheckMs, check, 0);
}

// Timers run between the loop's passes over the windows: a check after a pass sees all of its
// frames. The first check may come before the pass that draws the event (a long handler), the
// second never does: an event with no frame by then drew nothing.
void check(int) {
  timer_armed = false;
  const double now = latency_now_ms();
  FILE* f = log_file();
  auto done = [&](Waiting& w) {
    ++w.checks;
    const bool gave_up = now - w.arrival > kGiveUpMs;
    const bool settled = w.windows.empty() && now - w.last_frame >= kQuietMs;
    if (w.last_frame >= 0 && (settled || gave_up)) {
      std::fprintf(f, "%s %.1f\n", w.action.c_str(), w.last_frame - w.arrival);
      std::fflush(f);
      return true;
    }
    return gave_up || (w.last_frame < 0 && w.windows.empty() && w.checks >= 2);
  };
  waiting.erase(std::remove_if(waiting.begin(), waiting.end(), done), waiting.end());
  if (!waiting.empty()) arm_timer();
}

}  // namespace

bool latency_logging() { return log_file() != nullptr; }

double latency_now_ms() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void latency_input(const std::string& action) {
  if (latency_logging()) latency_input_at(action, latency_now_ms());
}

void latency_input_at(const std::string& action, double arrival_ms) {
  if (action.empty() || !latency_logging()) return;
  Waiting w;
  w.action = action;
  w.arrival = arrival_ms;
  waiting.push_back(w);
  arm_timer();
}

void latency_await(int window) {
  if (window <= 0 || waiting.empty()) return;
  // Awaited once: one frame of it shows the event (opening a window may await it too).
  std::vector<int>& windows = waiting.back().windows;
  if (std::find(windows.begin(), windows.end(), window) == windows.end()) windows.push_back(window);
}

void latency_frame_presented() {
  if (waiting.empty()) return;
  glFinish();
  const double now = latency_now_ms();
  const int window = glutGetWindow();
  const bool panel = std::find(panels.begin(), panels.end(), window) != panels.end();
  for (Waiting& w : waiting) {
    if (now < w.arrival) continue;
    const auto awaited = std::find(w.windows.begin(), w.windows.end(), window);
    if (!panel || awaited != w.windows.end()) w.last_frame = now;
    if (awaited != w.windows.end()) w.windows.erase(awaited);
  }
}

void latency_panel_window(int window, bool is_panel) {
  panels.erase(std::remove(panels.begin(), panels.end(), window), panels.end());
  if (is_panel) panels.push_back(window);
}

std::string key_action(unsigned char key) {
  switch (key) {
    case 27: return "key:Escape";
    case 13: return "key:Return";
    case 8: return "key:BackSpace";
    case 127: return "key:Delete";
    case ' ': return "key:space";
    default: break;
  }
  if (key < 32 || key > 126) return "key:" + std::to_string(key);
  return std::string("key:") + static_cast<char>(key);
}

std::string special_key_action(int key) {
  switch (key) {
    case GLUT_KEY_LEFT: return "key:Left";
    case GLUT_KEY_RIGHT: return "key:Right";
    case GLUT_KEY_UP: return "key:Up";
    case GLUT_KEY_DOWN: return "key:Down";
    case GLUT_KEY_PAGE_UP: return "key:Prior";
    case GLUT_KEY_PAGE_DOWN: return "key:Next";
    case GLUT_KEY_HOME: return "key:Home";
    case GLUT_KEY_END: return "key:End";
    case GLUT_KEY_SHIFT_L: case GLUT_KEY_SHIFT_R: case GLUT_KEY_CTRL_L: case GLUT_KEY_CTRL_R:
    case GLUT_KEY_ALT_L: case GLUT_KEY_ALT_R:
      return "";  // a modifier alone answers nothing
    default: break;
  }
  if (key >= GLUT_KEY_F1 && key <= GLUT_KEY_F12) return "key:F" + std::to_string(key);
  return "key:special" + std::to_string(key);
}
