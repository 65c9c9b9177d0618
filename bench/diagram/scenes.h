// The drawing benchmark's scenes, shared with the test that compares old and new drawing: the
// network, the view state and the view of each, and one redraw as the display callbacks do it.
#pragma once

struct Draw_Scene {
  const char* name;
  bool detail;          // the detail view (891 x 630) or the overview (620 x 436)
  int interval;         // interval mode with every branch overloaded, or normal mode
  int generator_heavy;  // a generator on every fifth bus instead of the full network
  int info;             // bus numbers (detail view)
  int zoom;             // detail zoom about the middle of the diagram
};

// The rows of the redraw table: overview normal, overview with 1000 overload discs, detail
// with 1000 pies, detail with 1000 pies and bus numbers.
extern const Draw_Scene table_scenes[4];

int scene_width(const Draw_Scene& s);
int scene_height(const Draw_Scene& s);

// Fills the tables and the view state for the scene.
void set_scene_state(const Draw_Scene& s);

// Viewport and projection of the scene in the current window (of the scene's size).
void set_scene_view(const Draw_Scene& s);

// One redraw of the current window as display3 / display do it, glFinish included.
void draw_scene(const Draw_Scene& s);
