// Redraw time of the overview (620 x 436) and of the detail view (891 x 630) for a network at
// full capacity, in normal mode and in interval mode with every branch overloaded, glFinish
// included. Needs an X display (scripts/xvfb.sh).
//
//   BM_Table      the rows of the redraw table: before (vertex by vertex, no kept picture) and
//                 after (arrays and lists; the scene changed, or unchanged), rounds interleaved so
//                 that each pair is measured side by side on a busy machine; medians as counters
//   BM_NewView    the first redraw of a view never drawn before (a pan, a zoom, a resize): the
//                 same rows, before and after side by side, each redraw in a view moved by a
//                 fraction of a pixel, so that nothing worked out per view can be reused
//   BM_Overview, BM_Detail   more scenes, one path per row
//   BM_Shapes     where the time goes: 1000 of one shape
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/diagram/scenes.h"
#include "diagram/picture_cache.h"
#include "diagram/primitives.h"
#include "diagram/redraw_heap.h"
#include "diagram/symbols.h"
#include "model/state.h"

namespace {

int window_of_size(int w, int h) {
  static bool started = false;
  if (!started) {
    int argc = 1;
    char name[] = "gridday-bench-draw";
    char* argv[] = {name, nullptr};
    keep_freed_memory_for_redraws();  // as the viewer does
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

int window_for(const Draw_Scene& s) {
  static int overview = 0, detail = 0;
  int& id = s.detail ? detail : overview;
  if (id == 0) id = window_of_size(scene_width(s), scene_height(s));
  glutSetWindow(id);
  return id;
}

// 0: before (vertex by vertex, every redraw draws everything); 1: after, the scene changed since
// the last redraw (an hour, a level, a what-if: everything is drawn); 2: after, nothing changed;
// 3: arrays and shared widths but no kept picture.
void use_path(int path) {
  set_retained_geometry(path != 0);
  set_picture_caching(path == 1 || path == 2);
  if (path == 1) invalidate_diagrams();
}

double thread_cpu_ms() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

long minor_faults() {
  rusage r;
  getrusage(RUSAGE_SELF, &r);
  return r.ru_minflt;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Times of one kind of redraw, one entry per redraw.
struct Redraw_Times {
  std::vector<double> wall, cpu, faults;
};

// Draws the scene once and notes its wall and CPU time (ms) and its page faults.
void time_redraw(const Draw_Scene& s, Redraw_Times* times) {
  auto t0 = std::chrono::steady_clock::now();
  double c0 = thread_cpu_ms();
  long f0 = minor_faults();
  draw_scene(s);
  times->cpu.push_back(thread_cpu_ms() - c0);
  times->faults.push_back(static_cast<double>(minor_faults() - f0));
  times->wall.push_back(
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
}

// Medians as counters NAME_ms, NAME_cpu_ms and NAME_faults.
void report(benchmark::State& state, const std::string& name, const Redraw_Times& times) {
  state.counters[name + "_ms"] = median(times.wall);
  state.counters[name + "_cpu_ms"] = median(times.cpu);
  state.counters[name + "_faults"] = median(times.faults);
}

void BM_Table(benchmark::State& state) {
  const Draw_Scene& s = table_scenes[state.range(0)];
  window_for(s);
  set_scene_state(s);
  set_scene_view(s);
  const int rounds = static_cast<int>(state.range(1));
  Redraw_Times times[3];
  for (auto _ : state) {
    for (int path = 0; path < 3; ++path) {  // warm-up: lists and arrays built, picture kept
      use_path(path);
      draw_scene(s);
    }
    for (int r = 0; r < rounds; ++r) {
      for (int path = 0; path < 3; ++path) {
        use_path(path);
        time_redraw(s, &times[path]);
      }
    }
  }
  state.SetLabel(s.name);
  const char* names[3] = {"before", "after_changed", "after_unchanged"};
  for (int path = 0; path < 3; ++path) report(state, names[path], times[path]);
  use_path(2);
}
BENCHMARK(BM_Table)
    ->ArgNames({"row", "rounds"})
    ->Args({0, 15})
    ->Args({1, 15})
    ->Args({2, 9})
    ->Args({3, 9})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Moves the view right by n 64ths of a pixel and up by n 128ths: a view never drawn before.
void move_view(const Draw_Scene& s, int n) {
  set_scene_view(s);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glMatrixMode(GL_PROJECTION);
  glTranslatef(2.0f * (n % 64) / 64.0f / viewport[2] + 2.0f * n / (64.0f * 64.0f * viewport[2]),
               2.0f * n / 128.0f / viewport[3], 0.0f);
  glMatrixMode(GL_MODELVIEW);
}

void BM_NewView(benchmark::State& state) {
  const Draw_Scene& s = table_scenes[state.range(0)];
  window_for(s);
  set_scene_state(s);
  const int rounds = static_cast<int>(state.range(1));
  Redraw_Times times[2];
  static int moves = 0;  // never a view an earlier row drew
  for (auto _ : state) {
    for (int r = 0; r < rounds; ++r) {
      for (int path = 0; path < 2; ++path) {
        use_path(path);
        move_view(s, ++moves);
        time_redraw(s, &times[path]);
      }
    }
  }
  state.SetLabel(s.name);
  report(state, "before", times[0]);
  report(state, "after_new_view", times[1]);
  set_scene_view(s);
  use_path(2);
}
BENCHMARK(BM_NewView)
    ->ArgNames({"row", "rounds"})
    ->Args({0, 9})
    ->Args({1, 9})
    ->Args({2, 7})
    ->Args({3, 7})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void run_scene(benchmark::State& state, const Draw_Scene& s, int path) {
  window_for(s);
  set_scene_state(s);
  set_scene_view(s);
  use_path(path);
  draw_scene(s);
  for (auto _ : state) {
    if (path == 1) invalidate_diagrams();
    draw_scene(s);
  }
  use_path(2);
}

// range(0): interval mode (every branch overloaded at the hour) or normal mode;
// range(1): the project's full-capacity network (0) or one with a generator on every fifth bus (1);
// range(2): path as in use_path.
void BM_Overview(benchmark::State& state) {
  Draw_Scene s{"overview", false, static_cast<int>(state.range(0)),
               static_cast<int>(state.range(1)), 0, 1};
  run_scene(state, s, static_cast<int>(state.range(2)));
}
BENCHMARK(BM_Overview)
    ->ArgNames({"interval", "generator_heavy", "path"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1, 3}})
    ->Unit(benchmark::kMillisecond);

void BM_Detail(benchmark::State& state) {
  Draw_Scene s{"detail", true, static_cast<int>(state.range(0)),
               static_cast<int>(state.range(1)), static_cast<int>(state.range(2)),
               static_cast<int>(state.range(3))};
  run_scene(state, s, static_cast<int>(state.range(4)));
}
BENCHMARK(BM_Detail)
    ->ArgNames({"interval", "generator_heavy", "info", "zoom", "path"})
    ->ArgsProduct({{0}, {0, 1}, {0}, {1}, {0, 1}})
    ->ArgsProduct({{1}, {0}, {0}, {4}, {0, 1}})
    ->ArgsProduct({{1}, {1}, {0}, {1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Where the time goes: 1000 of one shape per iteration, in the detail window's view;
// range(1): vertex by vertex (0) or arrays and lists (1).
void BM_Shapes(benchmark::State& state) {
  static int window = window_of_size(891, 630);
  glutSetWindow(window);
  glViewport(0, 0, 891, 630);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, max_coord[0], 0, max_coord[1], -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const int shape = static_cast<int>(state.range(0));
  set_retained_geometry(state.range(1) != 0);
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
  set_retained_geometry(true);
}
BENCHMARK(BM_Shapes)
    ->ArgNames({"outline0_disc1_pie2_generator3_load4_wide5_thin6", "retained"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
