// Redraw time of the overview (620 x 436) and of the detail view (891 x 630) for a network at
// full capacity, in normal mode and in interval mode with every branch overloaded, glFinish
// included. Needs an X display (scripts/xvfb.sh).
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include "bench/diagram/full_network.h"
#include "data/generator/networks.h"
#include "diagram/detail.h"
#include "diagram/overview.h"
#include "diagram/primitives.h"
#include "diagram/symbols.h"
#include "model/state.h"

namespace {

int window_of_size(int w, int h) {
  static bool started = false;
  if (!started) {
    int argc = 1;
    char name[] = "gridday-bench-draw";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    started = true;
  }
  glutInitWindowSize(w, h);
  int id = glutCreateWindow("bench");
  glutDisplayFunc([] {});
  for (int n = 0; n < 3; ++n) glutMainLoopEvent();
  return id;
}

// The whole diagram in the window, as the views are at start-up.
void whole_diagram_view(int w, int h) {
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, max_coord[0], 0, max_coord[1], -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// range(0): interval mode (every branch overloaded at the hour) or normal mode;
// range(1): the project's full-capacity network (0) or one with a generator on every fifth bus (1).
void set_mode(const benchmark::State& state) {
  const bool interval = state.range(0) != 0;
  const float percent = interval ? 90.0f : 50.0f;
  if (state.range(1) == 0) {
    reset_state();
    build_full_network();
    for (int k = 0; k < branch_num; ++k)
      for (int h = 0; h < HOURS; ++h) branch_dsp[k].percent[h] = percent;
  } else {
    build_full_capacity_network(percent);
  }
  current_circuit = 3;  // every level
  show_interval = interval;
  horario = 0;
  zf = 1;
}

void BM_Overview(benchmark::State& state) {
  static int window = window_of_size(620, 436);
  glutSetWindow(window);
  set_mode(state);
  whole_diagram_view(620, 436);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    Plot_Main(GL_RENDER);
    glFinish();
  }
}
BENCHMARK(BM_Overview)
    ->ArgNames({"interval", "generator_heavy"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_Detail(benchmark::State& state) {
  static int window = window_of_size(891, 630);
  glutSetWindow(window);
  set_mode(state);
  info = static_cast<int>(state.range(2));
  zf = static_cast<float>(state.range(3));  // zoomed about the middle of the diagram
  whole_diagram_view(891, 630);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(max_coord[0] / 2 - max_coord[0] / (2 * zf), max_coord[0] / 2 + max_coord[0] / (2 * zf),
          max_coord[1] / 2 - max_coord[1] / (2 * zf), max_coord[1] / 2 + max_coord[1] / (2 * zf),
          -1, 1);
  glMatrixMode(GL_MODELVIEW);
  float view[4];
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    GetVisibleArea(view);
    detail_visible_coords = view;
    Plot_Detail(GL_RENDER);
    glFinish();
  }
  detail_visible_coords = nullptr;
}
BENCHMARK(BM_Detail)
    ->ArgNames({"interval", "generator_heavy", "info", "zoom"})
    ->Args({0, 0, 0, 1})
    ->Args({1, 0, 0, 1})
    ->Args({1, 0, 1, 1})
    ->Args({1, 0, 0, 4})
    ->Args({0, 1, 0, 1})
    ->Args({1, 1, 0, 1})
    ->Unit(benchmark::kMillisecond);

// Where the time goes: 1000 of one shape per iteration, in the detail window's view.
void BM_Shapes(benchmark::State& state) {
  static int window = window_of_size(891, 630);
  glutSetWindow(window);
  whole_diagram_view(891, 630);
  const int shape = static_cast<int>(state.range(0));
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 0, 0);
    for (int n = 0; n < 1000; ++n) {
      float x = 50 + (n % 40) * 58.0f, y = 50 + (n / 40) * 65.0f;
      switch (shape) {
        case 0: circunference(15, x, y, 0); break;
        case 1: circunference(15, x, y, 1); break;
        case 2: pie_chart(x, y, 10, 1, 0, 0, 80, 500); break;
        case 3: Plot_Generator(1, x, y, nullptr, nullptr); break;
        case 4: Plot_Load(1, x, y); break;
        case 5:  // a 3-pixel bus bar, then a 1-pixel line: the width changes twice
        case 6:  // the same two lines, both 1 pixel wide
          if (shape == 5) glLineWidth(3);
          glBegin(GL_LINES);
          glVertex2f(x - 20, y);
          glVertex2f(x + 20, y);
          glEnd();
          if (shape == 5) glLineWidth(1);
          glBegin(GL_LINE_STRIP);
          glVertex2f(x, y);
          glVertex2f(x + 30, y + 30);
          glEnd();
          break;
      }
    }
    glFinish();
  }
}
BENCHMARK(BM_Shapes)
    ->ArgName("outline0_disc1_pie2_generator3_load4_wide5_thin6")
    ->DenseRange(0, 6)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
