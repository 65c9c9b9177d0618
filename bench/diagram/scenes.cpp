// The drawing benchmark's scenes: full-capacity networks, overview and detail views.
#include "bench/diagram/scenes.h"

#include <GL/gl.h>

#include <cstdlib>

#include "bench/diagram/case_network.h"
#include "bench/diagram/full_network.h"
#include "data/generator/networks.h"
#include "diagram/detail.h"
#include "diagram/overview.h"
#include "model/state.h"

namespace {

// Benchmarks pick a row by its index, and BM_Pick takes rows 0, 4 and 8 as its three network
// sizes, so a row inserted above them changes what it measures.
const Draw_Scene table[] = {
    {"overview-normal", false, 0, 0, 0, 1, 500},
    {"overview-interval", false, 1, 0, 0, 1, 500},
    {"detail-interval", true, 1, 0, 0, 1, 500},
    {"detail-interval-numbers", true, 1, 0, 1, 1, 500},
    // Imported networks, one branch in ten overloaded; the zoomed detail shows under 2,000 buses.
    {"overview-normal-2383", false, 0, 0, 0, 1, 2383},
    {"overview-interval-2383", false, 1, 0, 0, 1, 2383},
    {"detail-interval-2383", true, 1, 0, 0, 1, 2383},
    {"detail-interval-numbers-2383-zoom2", true, 1, 0, 1, 2, 2383},
    {"overview-normal-13659", false, 0, 0, 0, 1, 13659},
    {"overview-interval-13659", false, 1, 0, 0, 1, 13659},
    {"detail-interval-13659", true, 1, 0, 0, 1, 13659},
    {"detail-interval-numbers-13659-zoom3", true, 1, 0, 1, 3, 13659},
};
// The 500-bus rows must stay first, as benchmark_scene_count cuts the table off after this many.
const int table_at_500 = 4;

const Draw_Scene pictures[] = {
    table[0], table[1], table[2], table[3],
    {"detail-normal", true, 0, 0, 0, 1, 500},
    {"detail-interval-zoom4", true, 1, 0, 0, 4, 500},
    {"detail-interval-zoom4-numbers", true, 1, 0, 1, 4, 500},
    {"overview-interval-generators", false, 1, 1, 0, 1, 500},
    {"detail-interval-generators", true, 1, 1, 0, 1, 500},
    {"overview-normal-generators", false, 0, 1, 0, 1, 500},
    {"detail-normal-generators", true, 0, 1, 0, 1, 500},
};

}  // namespace

const Draw_Scene* benchmark_scenes() { return table; }
int benchmark_scene_count() {
  // Only the variable's presence counts: even a value of 0 limits the run to the first rows.
  return std::getenv("GRIDDAY_BENCH_500_ONLY") ? table_at_500 : sizeof table / sizeof table[0];
}
const Draw_Scene* picture_scenes() { return pictures; }
int picture_scene_count() { return sizeof pictures / sizeof pictures[0]; }

int scene_width(const Draw_Scene& s) { return s.detail ? 891 : 620; }
int scene_height(const Draw_Scene& s) { return s.detail ? 630 : 436; }

void set_scene_state(const Draw_Scene& s) {
  const float percent = s.interval ? 90.0f : 50.0f;
  if (s.buses != 500) {
    if (!load_case_network(s.buses)) std::exit(1);
    // Branches 0, 10, 20 and so on get 90 and the others 50 in both modes; s.interval changes only
    // how they are shown.
    for (int k = 0; k < branch_num; ++k)
      for (int h = 0; h < HOURS; ++h) branch_dsp[k].percent[h] = k % 10 == 0 ? 90.0f : 50.0f;
  } else if (s.generator_heavy == 0) {
    reset_state();
    build_full_network();
    for (int k = 0; k < branch_num; ++k)
      for (int h = 0; h < HOURS; ++h) branch_dsp[k].percent[h] = percent;
  } else {
    build_full_capacity_network(percent);
  }
  current_circuit = 3;  // every level
  show_interval = s.interval;
  horario = 0;
  // The overview ignores the scene's info and zoom.
  info = s.detail ? s.info : 0;
  zf = s.detail ? static_cast<float>(s.zoom) : 1.0f;
}

void set_scene_view(const Draw_Scene& s) {
  glViewport(0, 0, scene_width(s), scene_height(s));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const float z = s.detail ? static_cast<float>(s.zoom) : 1.0f;  // about the middle
  // The window spans 1/z of each axis about the centre: at zoom 4 x runs from 3/8 to 5/8 of
  // max_coord[0].
  glOrtho(max_coord[0] / 2 - max_coord[0] / (2 * z), max_coord[0] / 2 + max_coord[0] / (2 * z),
          max_coord[1] / 2 - max_coord[1] / (2 * z), max_coord[1] / 2 + max_coord[1] / (2 * z),
          -1, 1);
  // draw_scene resets whichever matrix is current, so modelview must be left selected or the
  // projection set here would be lost.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void draw_scene(const Draw_Scene& s) {
  static float view[4];
  glClearColor(bkg1[0], bkg1[1], bkg1[2], bkg1[3]);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  if (s.detail) {
    // The visible area is taken anew at each redraw because the projection may have moved since
    // the last, as BM_NewView does. Plot_Detail finds it through the global pointer, which is set
    // only for the length of that call.
    GetVisibleArea(view);
    detail_visible_coords = view;
    Plot_Detail();
    detail_visible_coords = nullptr;
  } else {
    Plot_Main();
  }
  // Waits until the drawing is complete, so that a caller's timing covers the rendering and not
  // just the issuing of commands.
  glFinish();
}
