// The find field of the detail window, and the search behind it.
#include "ui/find_bus.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "charts/chart_frame.h"
#include "model/bus_numbers.h"
#include "model/state.h"
#include "model/symbol_scale.h"
#include "shell/callbacks.h"
#include "ui/sync_controls.h"
#include "ui/view.h"

namespace {

constexpr unsigned char kReturn = 13, kEscape = 27, kBackspace = 8, kDelete = 127;
constexpr int kMarkMs = 4000;         // the found bus stays marked this long

int mark_serial = 0;  // a later find keeps its own mark when an earlier one's time is up

void unmark(int serial) {
  if (serial != mark_serial) return;
  marked_bus = -1;
  find_message[0] = '\0';
  if (DetailWindow != 0) glutPostWindowRedisplay(DetailWindow);
}

std::string lower(const char* s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// Centres the view on bus i, zoomed so its bar reads well, and marks it for a few seconds.
void show_bus(int i) {
  const float* b = Gbus[i].bar;
  center[0] = (b[0] + b[2]) / 2;
  center[1] = (b[1] + b[3]) / 2;
  zf = readable_zoom(b);
  // The diagrams draw a bus with its branches of the levels shown: show down to its highest level.
  int level = 0;
  for (int k = 0; k < branch_num; ++k)
    if (branch[k].tap_bus == i + 1 || branch[k].z_bus == i + 1)
      level = level == 0 ? branch[k].circuit : std::min(level, branch[k].circuit);
  show_level(level);
  marked_bus = i;
  // An imported bus's name starts with its number already.
  const std::string number = bus_number_text(i);
  if (std::strncmp(bus[i].name, number.c_str(), number.size()) == 0)
    std::snprintf(find_message, sizeof find_message, "bus %s", bus[i].name);
  else
    std::snprintf(find_message, sizeof find_message, "bus %s %s", number.c_str(), bus[i].name);
  glutTimerFunc(kMarkMs, unmark, ++mark_serial);
}

void search() {
  find_open = 0;
  const int i = find_bus(find_text);
  if (i < 0) {
    std::snprintf(find_message, sizeof find_message, "no bus %s", find_text);
    marked_bus = -1;
    glutTimerFunc(kMarkMs, unmark, ++mark_serial);
  } else {
    show_bus(i);
  }
  std::printf("find: %s\n", find_message);
  std::fflush(stdout);
}

}  // namespace

int find_bus(const char* text) {
  if (!text || !*text) return -1;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (*end == '\0') {
    return n < INT_MIN || n > INT_MAX ? -1 : bus_row_shown_as(static_cast<int>(n));
  }
  const std::string want = lower(text);
  for (int i = 0; i < bus_num; ++i)
    if (lower(bus[i].name).find(want) != std::string::npos) return i;
  return -1;
}

bool find_key(unsigned char key) {
  if (!find_open) {
    if (key != 'f') return false;
    find_open = 1;
    find_text[0] = '\0';
    find_message[0] = '\0';
  } else if (key == kReturn) {
    search();
    sync_controls();  // "Zoom:", "Navigation" and the level lists show the view found
    post_main_views_redisplay();  // the overview follows a level the bus needed
    reproject_detail_view();
  } else if (key == kEscape) {
    find_open = 0;
  } else if (key == kBackspace || key == kDelete) {
    const std::size_t n = std::strlen(find_text);
    if (n > 0) find_text[n - 1] = '\0';
  } else if (std::isprint(key)) {
    const std::size_t n = std::strlen(find_text);
    if (n + 1 < sizeof find_text) {
      find_text[n] = static_cast<char>(key);
      find_text[n + 1] = '\0';
    }
  }
  if (DetailWindow != 0) glutPostWindowRedisplay(DetailWindow);
  return true;
}
