// The drawing scenes that the benchmark times and the tests compare with reference pictures: the
// network, the view state and the view of each, and one redraw as the display callbacks do it.
#pragma once

struct Draw_Scene {
  const char* name;     // also the reference picture's file name
  bool detail;          // the detail view (891 x 630) or the overview (620 x 436)
  int interval;         // interval mode with every branch overloaded, or normal mode
  int generator_heavy;  // a generator on every fifth bus instead of the full network
  int info;             // bus numbers (detail view)
  int zoom;             // detail zoom about the middle of the diagram
  int buses;            // network size: 500 (the full networks), 2383 or 13659 (case_network.h)
};

// The rows of the redraw table: at 500 buses overview normal, overview with 1000 overload discs,
// detail with 1000 pies, detail with 1000 pies and bus numbers; then the same kinds of scene at
// 2,383 and 13,659 buses (GRIDDAY_BENCH_500_ONLY set: the first four only).
const Draw_Scene* benchmark_scenes();
int benchmark_scene_count();

// Every scene the benchmark draws at 500 buses, with a reference picture of each.
const Draw_Scene* picture_scenes();
int picture_scene_count();

int scene_width(const Draw_Scene& s);
int scene_height(const Draw_Scene& s);

// Fills the tables and the view state for the scene.
void set_scene_state(const Draw_Scene& s);

// Viewport and projection of the scene in the current window (of the scene's size).
void set_scene_view(const Draw_Scene& s);

// One redraw of the current window as display3 / display do it (white background), glFinish
// included.
void draw_scene(const Draw_Scene& s);
