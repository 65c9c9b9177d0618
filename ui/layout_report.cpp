// Rectangles of the panel controls on standard output, when GRIDDAY_PRINT_RECTS=1.
#include "ui/layout_report.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "glui/glui.h"
#include "glui/rect_report.h"
#include "ui/handles.h"
#include "ui/evolution_panels.h"

namespace {

constexpr int kSettleMs = 400;  // a few frames: the layout is made when a panel is first drawn

bool enabled() {
  const char* v = std::getenv("GRIDDAY_PRINT_RECTS");
  return v && std::strcmp(v, "1") == 0;
}

void print_all(int) {
  print_control_rects(glui_main, "main");
  print_control_rects(glui_detail, "detail");
  // The detail panel's own place: the view fits the part of the window above it.
  if (glui_detail)
    std::printf("rect detail/#panel %d %d %d %d\n", glui_detail->x, glui_detail->y, glui_detail->width,
                glui_detail->height);
  print_control_rects(glui_sim, "sim");
  print_control_rects(newest_evolution_panel().glui, "evolution");
  print_control_rects(glui_worst, "worst");
  std::printf("rects done\n");
  std::fflush(stdout);
}

}  // namespace

void report_layout_soon() {
  if (enabled()) glutTimerFunc(kSettleMs, print_all, 0);
}
