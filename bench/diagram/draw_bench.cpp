// Redraw time of the overview (620 x 436) and of the detail view (891 x 630) for networks at
// full capacity, in normal mode and in interval mode with every branch overloaded, glFinish
// included. Needs an X display (scripts/xvfb.sh).
//
//   BM_Table      the rows of the redraw table: the scene changed since the last redraw (an hour,
//                 a level, a what-if: everything is drawn) and unchanged (the kept picture),
//                 rounds interleaved; medians as counters, with the shapes drawn the slow way
//   BM_NewView    the first redraw of a view never drawn before (a pan, a zoom, a resize): each
//                 redraw in a view moved by a fraction of a pixel
//   BM_Shapes     where the time goes: 1000 of one shape in one frame
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <stb/stb_image_write.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/diagram/scenes.h"
#include "diagram/branch_index.h"
#include "diagram/frame.h"
#include "diagram/picture_cache.h"
#include "diagram/primitives.h"
#include "runtime/redraw_heap.h"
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

void use_window_for(const Draw_Scene& s) {
  static int overview = 0, detail = 0;
  int& id = s.detail ? detail : overview;
  if (id == 0) id = window_of_size(scene_width(s), scene_height(s));
  glutSetWindow(id);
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
  std::vector<double> wall, cpu, faults, slow;
};

// Draws the scene once and notes its wall and CPU time (ms), its page faults and the shapes it
// drew the slow way.
void time_redraw(const Draw_Scene& s, Redraw_Times* times) {
  const long slow0 = slow_shapes();
  auto t0 = std::chrono::steady_clock::now();
  double c0 = thread_cpu_ms();
  long f0 = minor_faults();
  draw_scene(s);
  times->cpu.push_back(thread_cpu_ms() - c0);
  times->faults.push_back(static_cast<double>(minor_faults() - f0));
  times->wall.push_back(
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  times->slow.push_back(static_cast<double>(slow_shapes() - slow0));
}

// Medians as counters NAME_ms, NAME_cpu_ms, NAME_faults and NAME_slow_shapes.
void report(benchmark::State& state, const std::string& name, const Redraw_Times& times) {
  state.counters[name + "_ms"] = median(times.wall);
  state.counters[name + "_cpu_ms"] = median(times.cpu);
  state.counters[name + "_faults"] = median(times.faults);
  state.counters[name + "_slow_shapes"] = median(times.slow);
}

// With GRIDDAY_SCENE_PICTURES naming a folder, the scene as the benchmark draws it, as a PNG.
void write_picture_if_asked(const Draw_Scene& s) {
  const char* folder = std::getenv("GRIDDAY_SCENE_PICTURES");
  if (!folder) return;
  const int w = scene_width(s), h = scene_height(s);
  std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  stbi_flip_vertically_on_write(1);
  const std::string file = std::string(folder) + "/" + s.name + ".png";
  if (!stbi_write_png(file.c_str(), w, h, 3, rgb.data(), w * 3)) std::fprintf(stderr, "cannot write %s\n", file.c_str());
}

void BM_Table(benchmark::State& state) {
  const Draw_Scene& s = benchmark_scenes()[state.range(0)];
  use_window_for(s);
  set_scene_state(s);
  set_scene_view(s);
  const int rounds = static_cast<int>(state.range(1));
  Redraw_Times changed, unchanged;
  set_picture_caching(true);
  for (auto _ : state) {
    draw_scene(s);  // warm-up
    write_picture_if_asked(s);
    for (int r = 0; r < rounds; ++r) {
      invalidate_diagrams();
      time_redraw(s, &changed);
      time_redraw(s, &unchanged);
    }
  }
  state.SetLabel(s.name);
  report(state, "changed", changed);
  report(state, "unchanged", unchanged);
}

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
  const Draw_Scene& s = benchmark_scenes()[state.range(0)];
  use_window_for(s);
  set_scene_state(s);
  const int rounds = static_cast<int>(state.range(1));
  Redraw_Times times;
  static int moves = 0;  // never a view an earlier row drew
  for (auto _ : state) {
    for (int r = 0; r < rounds; ++r) {
      move_view(s, ++moves);
      time_redraw(s, &times);
    }
  }
  state.SetLabel(s.name);
  report(state, "new_view", times);
  set_scene_view(s);
}

void scene_rows(benchmark::internal::Benchmark* b) {
  b->ArgNames({"scene", "rounds"});
  for (int k = 0; k < benchmark_scene_count(); ++k)
    b->Args({k, benchmark_scenes()[k].buses > 1000 ? 5 : 11});
}
BENCHMARK(BM_Table)->Apply(scene_rows)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewView)->Apply(scene_rows)->Iterations(1)->Unit(benchmark::kMillisecond);

// A Shift+click in the detail view: the branch nearest the click through the grid of lines, on the
// networks of 500, 2,383 and 13,659 buses (range(0): a benchmark scene of that size); the first
// pick after the network changed builds the grid (first_ms), the others find it built (pick_ms).
void BM_Pick(benchmark::State& state) {
  const Draw_Scene& s = benchmark_scenes()[state.range(0)];
  set_scene_state(s);
  show_interval = 0;
  float whole[4] = {0, 0, max_coord[0], max_coord[1]};
  const float reach = 4 * max_coord[0] / 891;  // 4 pixels of the detail window at zoom 1
  Gbranch[0].points[0][0] += 1e-3f;  // the drawings changed: the first pick builds the grid
  auto t0 = std::chrono::steady_clock::now();
  int found = nearest_branch(max_coord[0] / 2, max_coord[1] / 2, reach, whole) >= 0;
  state.counters["first_ms"] =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  unsigned n = 0;
  for (auto _ : state) {
    ++n;
    const float x = max_coord[0] * ((n * 7919u) % 1000) / 1000.0f, y = max_coord[1] * ((n * 104729u) % 1000) / 1000.0f;
    found += nearest_branch(x, y, reach, whole) >= 0;
  }
  state.counters["found"] = found;
  state.SetLabel(std::to_string(branch_num) + " branches");
}
BENCHMARK(BM_Pick)->Arg(0)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// Where the time goes: 1000 of one shape in a frame, in the detail window's view.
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
  const float red[3] = {1, 0, 0};
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3fv(red);
    begin_frame();
    for (int n = 0; n < 1000; ++n) {
      float x = 50 + (n % 40) * 58.0f, y = 50 + (n / 40) * 65.0f;
      switch (shape) {
        case 0: circunference(15, x, y, 0); break;
        case 1: circunference(15, x, y, 1); break;
        case 2: pie_chart(x, y, 10, red, 80); break;
        case 3: Plot_Generator(1, x, y, nullptr, nullptr); break;
        case 4: Plot_Load(1, x, y); break;
        case 5: OutputString(x, y, "123", fonte1); break;
      }
    }
    end_frame();
    glFinish();
  }
}
BENCHMARK(BM_Shapes)
    ->ArgNames({"outline0_disc1_pie2_generator3_load4_text5"})
    ->DenseRange(0, 5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
