// A branch shown from the "Worst branches" list: the detail view, the hour and its evolution.
#include "ui/show_branch.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>

#include "charts/chart_frame.h"
#include "diagram/branch_box.h"
#include "model/state.h"
#include "runtime/latency_log.h"
#include "ui/detail_window.h"
#include "ui/evolution_window.h"
#include "ui/sync_controls.h"
#include "ui/view.h"

namespace {

constexpr int kMarkMs = 4000;  // the branch stays framed this long
int mark_serial = 0;           // a later mark keeps its own time

void unmark(int serial) {
  if (serial != mark_serial) return;
  marked_branch = -1;
  if (DetailWindow != 0) glutPostWindowRedisplay(DetailWindow);
}

// The smaller of the zooms at which each end bar reads: both read.
float ends_readable_zoom(int k) {
  float z = INFINITY;
  for (int end : {branch[k].tap_bus, branch[k].z_bus})
    if (end >= 1 && end <= bus_rows()) z = std::min(z, readable_zoom(Gbus[end - 1].bar));
  return std::isfinite(z) ? z : zf;
}

}  // namespace

void show_branch(int k, int hour) {
  if (k < 0 || k >= branch_rows()) return;
  float box[4];
  if (!branch_box(k, box)) return;  // nothing of it drawn anywhere
  const float cx = (box[0] + box[2]) / 2, cy = (box[1] + box[3]) / 2;

  // The hour first: the detail window and the evolution window open on it.
  if (show_interval == 0) show_interval = 1;
  horario = clamp_hour(hour);
  line = 1;
  show_level(branch[k].circuit);
  selected_branch = k;
  marked_branch = k;
  glutTimerFunc(kMarkMs, unmark, ++mark_serial);

  show_detail_window(cx, cy);
  // Framed whole, its end bars readable where the branch allows.
  zf = std::min(zoom_to_frame(box[2] - box[0], box[3] - box[1]), ends_readable_zoom(k));
  center[0] = cx;
  center[1] = cy;
  latency_await(DetailWindow);
  open_evolution_window(k);

  sync_controls();
  post_main_views_redisplay();
  reproject_detail_view();
}
