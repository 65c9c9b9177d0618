// Arrays, compiled lists and kept pictures change nothing on the screen: every benchmark scene
// drawn the old way (vertex by vertex, everything every time) and the new way, afresh and from
// the kept picture, gives the same pixels; and a kept picture is never shown once something it
// was drawn from has changed.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bench/diagram/scenes.h"
#include "diagram/detail.h"
#include "diagram/picture_cache.h"
#include "diagram/primitives.h"
#include "model/state.h"
#include "tests/diagram/feedback.h"

using namespace support;

namespace {

void use_scene_window(const Draw_Scene& s) {
  use_window(scene_width(s), scene_height(s));
  set_scene_view(s);
}

std::vector<unsigned char> drawn(const Draw_Scene& s) {
  draw_scene(s);
  return read_pixels(0, 0, scene_width(s), scene_height(s)).rgb;
}

// The scene as the old code drew it.
std::vector<unsigned char> old_way(const Draw_Scene& s) {
  set_retained_geometry(false);
  set_picture_caching(false);
  std::vector<unsigned char> px = drawn(s);
  set_retained_geometry(true);
  set_picture_caching(true);
  return px;
}

// Pixels that differ between two pictures of the same size.
int differing_pixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (size_t i = 0; i + 2 < a.size(); i += 3)
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++n;
  return n;
}

class RetainedDrawing : public ::testing::Test {
 protected:
  void TearDown() override {
    set_retained_geometry(true);
    set_picture_caching(true);
    detail_visible_coords = nullptr;
    reset_state();
  }
};

const Draw_Scene more_scenes[] = {
    {"detail normal", true, 0, 0, 0, 1},
    {"detail interval, zoom 4", true, 1, 0, 0, 4},
    {"detail interval, zoom 4, bus numbers", true, 1, 0, 1, 4},
    {"overview interval, generator on every fifth bus", false, 1, 1, 0, 1},
    {"detail interval, generator on every fifth bus", true, 1, 1, 0, 1},
};

TEST_F(RetainedDrawing, EveryBenchmarkSceneHasTheSamePixelsOldAndNew) {
  std::vector<Draw_Scene> scenes(std::begin(table_scenes), std::end(table_scenes));
  scenes.insert(scenes.end(), std::begin(more_scenes), std::end(more_scenes));
  for (const Draw_Scene& s : scenes) {
    SCOPED_TRACE(s.name);
    set_scene_state(s);
    use_scene_window(s);
    std::vector<unsigned char> before = old_way(s);
    invalidate_diagrams();
    std::vector<unsigned char> afresh = drawn(s);
    std::vector<unsigned char> kept = drawn(s);  // nothing changed: the kept picture
    EXPECT_EQ(differing_pixels(before, afresh), 0) << "drawn afresh";
    EXPECT_EQ(differing_pixels(before, kept), 0) << "kept picture";
    // The scene is not blank: a comparison of two empty windows would prove nothing.
    EXPECT_GT(differing_pixels(before, std::vector<unsigned char>(before.size(), 0)), 1000);
  }
}

struct Change {
  int scene;  // into table_scenes
  const char* what;
  std::function<void()> apply;
};

void zoom_in() {
  glMatrixMode(GL_PROJECTION);
  glScalef(2, 2, 1);  // about the middle
  glMatrixMode(GL_MODELVIEW);
}

// After each change, the next redraw shows the changed scene, not the kept picture. Every
// scene starts with branches 0..39 light at hour 5 and branches 40..79 light at hour 0, so
// that hours, selections and branch colours show.
TEST_F(RetainedDrawing, KeptPictureIsNotShownOnceTheSceneChanged) {
  const int normal = 0, overview = 1, detail = 2;
  const std::vector<Change> changes = {
      {overview, "hour", [] { horario = 5; }},
      {detail, "hour", [] { horario = 5; }},
      {overview, "interval mode off", [] { show_interval = 0; }},
      {overview, "voltage level", [] { current_circuit = 1; }},
      {detail, "voltage level", [] { current_circuit = 1; }},
      {normal, "selected branch", [] { selected_branch = 45; }},
      {detail, "selected branch", [] { selected_branch = 45; }},
      {overview, "a what-if lowers loadings",
       [] {
         for (int k = 100; k < 140; ++k) branch_dsp[k].percent[0] = 10.0f;
       }},
      {detail, "a what-if lowers loadings",
       [] {
         for (int k = 100; k < 140; ++k) branch_dsp[k].percent[0] = 10.0f;
       }},
      {overview, "bus numbers", [] { info = 1; }},
      {detail, "bus numbers", [] { info = 1; }},
      {overview, "overload threshold", [] { carregamento_overload = 95.0f; }},
      {normal, "bus colour", [] { bus_color[2] = 0.5f; }},
      {detail, "branch colour", [] { branch_color[1] = 0.5f; }},
      {overview, "a branch moved", [] { Gbranch[7].points[1][1] += 300.0f; }},
      {detail, "a branch moved", [] { Gbranch[7].points[1][1] += 300.0f; }},
      {overview, "the view", zoom_in},
      {detail, "the view", zoom_in},
  };
  float saved_bus[3], saved_branch[3];
  std::copy(bus_color, bus_color + 3, saved_bus);
  std::copy(branch_color, branch_color + 3, saved_branch);
  for (const Change& c : changes) {
    const Draw_Scene& s = table_scenes[c.scene];
    SCOPED_TRACE(std::string(s.name) + ": " + c.what);
    set_scene_state(s);
    for (int k = 0; k < 40; ++k) branch_dsp[k].percent[5] = 10.0f;
    for (int k = 40; k < 80; ++k) branch_dsp[k].percent[0] = 10.0f;
    use_scene_window(s);
    std::vector<unsigned char> kept_before = drawn(s);
    kept_before = drawn(s);  // now from the kept picture
    c.apply();
    std::vector<unsigned char> expected = old_way(s);
    EXPECT_GT(differing_pixels(kept_before, expected), 0) << "the change shows nowhere";
    EXPECT_EQ(differing_pixels(drawn(s), expected), 0);
    std::copy(saved_bus, saved_bus + 3, bus_color);
    std::copy(saved_branch, saved_branch + 3, branch_color);
  }
}

// What the key does not cover is shown once invalidate_diagrams is called. Here: the line width
// the detail diagram starts with, which its first branch line is drawn in.
TEST_F(RetainedDrawing, InvalidatedPictureIsDrawnAfresh) {
  const Draw_Scene s = {"detail normal", true, 0, 0, 0, 1};
  set_scene_state(s);
  use_scene_window(s);
  drawn(s);
  std::vector<unsigned char> kept = drawn(s);
  glLineWidth(4);
  std::vector<unsigned char> expected = old_way(s);
  ASSERT_GT(differing_pixels(kept, expected), 0) << "the wider first line shows nowhere";
  invalidate_diagrams();
  glLineWidth(4);
  EXPECT_EQ(differing_pixels(drawn(s), expected), 0);
  glLineWidth(1);
}

// A global registered with picture_depends_on is part of the key: changing it ends the replay.
TEST_F(RetainedDrawing, RegisteredStateJoinsTheKey) {
  static int overlay = 0;  // stands for a switch a later view adds
  picture_depends_on(&overlay, sizeof overlay);
  picture_depends_on(&overlay, sizeof overlay);  // twice: still one entry, no harm
  const Draw_Scene s = table_scenes[0];
  set_scene_state(s);
  use_scene_window(s);
  drawn(s);
  EXPECT_TRUE(replay_picture(PICTURE_OVERVIEW)) << "nothing changed: the kept picture";
  overlay = 1;
  EXPECT_FALSE(replay_picture(PICTURE_OVERVIEW)) << "the registered switch changed";
  overlay = 0;
  EXPECT_TRUE(replay_picture(PICTURE_OVERVIEW)) << "back as it was: the kept picture again";
}

// Picking draws the named branches each time, kept picture or not.
TEST_F(RetainedDrawing, PickingStillHitsAfterAKeptPictureWasShown) {
  const Draw_Scene s = {"detail normal", true, 0, 0, 0, 1};
  set_scene_state(s);
  use_scene_window(s);
  drawn(s);
  drawn(s);
  // Pick at the first vertex of branch 0, in window pixels of this view.
  const float* p = Gbranch[0].points[0];
  GLdouble mv[16], pr[16], wx, wy, wz;
  GLint vp[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  glGetIntegerv(GL_VIEWPORT, vp);
  gluProject(p[0], p[1], 0, mv, pr, vp, &wx, &wy, &wz);
  GLuint buffer[512];
  glSelectBuffer(512, buffer);
  glRenderMode(GL_SELECT);
  glInitNames();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluPickMatrix(wx, wy, 5, 5, vp);
  glMultMatrixd(pr);
  glMatrixMode(GL_MODELVIEW);
  Plot_Detail(GL_SELECT);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  int hits = glRenderMode(GL_RENDER);
  ASSERT_GE(hits, 1);
  bool found = false;
  GLuint* h = buffer;
  for (int n = 0; n < hits; ++n) {
    GLuint names = h[0];
    for (GLuint k = 0; k < names; ++k) found = found || h[3 + k] == 0;
    h += 3 + names;
  }
  EXPECT_TRUE(found) << "branch 0 not among the hits";
}

}  // namespace
