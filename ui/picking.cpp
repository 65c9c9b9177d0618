// Mouse in the detail window: the wheel zooms about the pointer, a left or middle drag pans, a
// click re-centres; right zooms in, Shift+right out, Shift+left picks.
#include "ui/picking.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>

#include "diagram/branch_index.h"
#include "diagram/overview.h"
#include "diagram/pointer.h"
#include "model/bus_numbers.h"
#include "model/state.h"
#include "model/symbol_scale.h"
#include "runtime/latency_log.h"
#include "shell/callbacks.h"
#include "ui/evolution_window.h"
#include "ui/sync_controls.h"
#include "ui/view.h"

namespace {

constexpr double kPickReachPx = 4.0;  // a click this near a line picks it

// What the detail view showed when the button went down; the pick looks among what it drew.
float visible_rect[4];

// Mouse wheel steps, as GLUT reports them to the mouse callback.
constexpr int kWheelUp = 3, kWheelDown = 4;
// A press that moves less than this (pixels, each way) is a click, not a drag.
constexpr int kDragSlopPx = 3;

// A drag that pans the view: the button held, where it went down, whether it has moved.
struct Pan {
  int button = -1;
  int x = 0, y = 0;
  bool moved = false;
} pan;

// Diagram units per pixel of the detail view now.
double units_per_pixel() {
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  float r[4];
  GetVisibleArea(r);
  return vp[2] > 0 ? (r[2] - r[0]) / vp[2] : 0;
}

// Zoom zf to z about diagram point (wx, wy): the point under the pointer stays under it.
void zoom_about(float z, float wx, float wy) {
  z = std::min(zoom_limit(), std::max(zf_min, z));
  if (!(zf > 0)) zf = 1;
  const float keep = zf / z;
  center[0] = wx + (center[0] - wx) * keep;
  center[1] = wy + (center[1] - wy) * keep;
  zf = z;
}

// Picks the branch line nearest the click, within kPickReachPx of it, or none.
void pick(const GLint viewport[4], double wx, double wy) {
  const double units_per_px = viewport[2] > 0 ? (visible_rect[2] - visible_rect[0]) / viewport[2] : 0;
  pick_branch(nearest_branch(static_cast<float>(wx), static_cast<float>(wy),
                             static_cast<float>(kPickReachPx * std::fabs(units_per_px)), visible_rect));
}

// The latency log's name for a button event, or none: the wheel, a Shift+left pick, a press that
// zooms and a release that re-centres.
void note_input(int button, int state, int modifiers) {
  if (button == kWheelUp || button == kWheelDown) {
    if (state == GLUT_DOWN) latency_input("wheel");
  } else if (state == GLUT_DOWN && modifiers == GLUT_ACTIVE_SHIFT && button == GLUT_LEFT_BUTTON) {
    latency_input("pick");
  } else if (state == GLUT_DOWN ? button == GLUT_RIGHT_BUTTON : button == pan.button && !pan.moved) {
    latency_input("click");
  }
}

}  // namespace

void processMouse(int button, int state, int x, int y) {
  principal = 0;
  int detail = glutGetWindow();
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  int modifiers = glutGetModifiers();

  double pointer_x = 0, pointer_y = 0;
  pointer_position(x, y, &pointer_x, &pointer_y);  // a singular view leaves the origin
  const float wx = (float)pointer_x, wy = (float)pointer_y;
  GetVisibleArea(visible_rect);
  detail_visible_coords = visible_rect;

  note_input(button, state, modifiers);
  if (button == kWheelUp || button == kWheelDown) {
    // A notch zooms by a constant factor about the pointer (GLUT reports press and release).
    if (state == GLUT_DOWN) zoom_about(zoom_wheel_step(zf, button == kWheelUp ? +1 : -1), wx, wy);
  } else if (state == GLUT_UP) {
    // A left or middle press that did not move is a click: it re-centres there.
    if (button == pan.button && !pan.moved) {
      center[0] = wx;
      center[1] = wy;
    }
    if (button == pan.button) pan.button = -1;
  } else if (modifiers == 0 && (button == GLUT_LEFT_BUTTON || button == GLUT_MIDDLE_BUTTON)) {
    pan = Pan{button, x, y, false};  // a drag pans; a click re-centres on release
  } else if (state == GLUT_DOWN) {
    bool shift_only = modifiers == GLUT_ACTIVE_SHIFT;
    if (shift_only && button == GLUT_RIGHT_BUTTON) {
      zf = zoom_key_step(zf, -1);
      center[0] = wx;
      center[1] = wy;
    } else if (shift_only && button == GLUT_LEFT_BUTTON) {
      pick(viewport, pointer_x, pointer_y);
      // A pick may have opened an evolution window; the view below is the detail window's.
      if (detail != 0) glutSetWindow(detail);
    } else if (shift_only) {
      // Shift with another button does nothing.
    } else if (button == GLUT_RIGHT_BUTTON) {
      zf = zoom_key_step(zf, +1);
      center[0] = wx;
      center[1] = wy;
    } else {
      center[0] = wx;
      center[1] = wy;
    }
  }

  sync_controls();
  reproject_detail_view();
}

void detail_motion(int x, int y) {
  if (pan.button < 0) return;
  const int dx = x - pan.x, dy = y - pan.y;
  if (!pan.moved && std::abs(dx) <= kDragSlopPx && std::abs(dy) <= kDragSlopPx) return;
  pan.moved = true;
  // The diagram follows the pointer.
  const double u = units_per_pixel();
  center[0] -= static_cast<float>(dx * u);
  center[1] += static_cast<float>(dy * u);
  pan.x = x;
  pan.y = y;
  principal = 0;
  sync_controls();
  reproject_detail_view();
}

void pick_branch(int k) {
  const bool found = k >= 0 && k < branch_rows();
  std::printf("hits = %d\n", found ? 1 : 0);
  std::fflush(stdout);
  if (!found) return;

  selected_branch = k;
  std::printf("   Hit Branch %i ", selected_branch);
  // The buses by the numbers the diagram shows them with (an imported network's file numbers).
  std::printf("-- goes from bus %s to %s\n", bus_number_text(branch[selected_branch].tap_bus - 1).c_str(),
              bus_number_text(branch[selected_branch].z_bus - 1).c_str());
  std::fflush(stdout);
  // Without a capacity the chart still shows the branch's flows, on the scale of its largest.
  open_evolution_window(selected_branch);
}
