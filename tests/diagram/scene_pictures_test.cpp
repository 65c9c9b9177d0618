// Every benchmark scene looks as it did when its reference picture was taken (tests/diagram/
// reference, drawn by the renderer that read its discs, pies and texts back pixel by pixel),
// up to shapes that meet in another order, edges a pixel off and texts now drawn over the shapes;
// no shape is drawn the slow way;
// and a kept picture is never shown once something it was drawn from has changed.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/diagram/scenes.h"
#include "diagram/detail.h"
#include "diagram/frame.h"
#include "diagram/picture_cache.h"
#include "model/state.h"
#include "tests/diagram/feedback.h"

using namespace support;

namespace {

void use_scene_window(const Draw_Scene& s) {
  use_window(scene_width(s), scene_height(s));
  set_scene_view(s);
}

// The window's pixels, rows from the bottom.
std::vector<unsigned char> drawn(const Draw_Scene& s) {
  draw_scene(s);
  return read_pixels(0, 0, scene_width(s), scene_height(s)).rgb;
}

// The scene drawn afresh, without the kept picture.
std::vector<unsigned char> afresh(const Draw_Scene& s) {
  set_picture_caching(false);
  std::vector<unsigned char> px = drawn(s);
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

// The reference picture of a scene, rows from the bottom as read_pixels gives them.
std::vector<unsigned char> reference(const Draw_Scene& s) {
  const std::string file = std::string(GRIDDAY_REFERENCE_DIR) + "/" + s.name + ".png";
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 3);
  std::vector<unsigned char> px;
  if (!data) {
    ADD_FAILURE() << "cannot read " << file;
    return px;
  }
  if (w == scene_width(s) && h == scene_height(s)) {
    px.resize(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
      std::copy(data + (h - 1 - y) * w * 3, data + (h - y) * w * 3, px.begin() + y * w * 3);
  } else {
    ADD_FAILURE() << file << " is " << w << " x " << h;
  }
  stbi_image_free(data);
  return px;
}

// With GRIDDAY_SCENE_PICTURES naming a folder, each scene as drawn now is written there under its
// reference's name: how the references are made again after a deliberate change of the drawing.
void write_if_asked(const Draw_Scene& s, const std::vector<unsigned char>& px) {
  const char* folder = std::getenv("GRIDDAY_SCENE_PICTURES");
  if (!folder) return;
  const int w = scene_width(s), h = scene_height(s);
  std::vector<unsigned char> top_down(px.size());
  for (int y = 0; y < h; ++y)
    std::copy(px.begin() + (h - 1 - y) * w * 3, px.begin() + (h - y) * w * 3, top_down.begin() + y * w * 3);
  const std::string file = std::string(folder) + "/" + s.name + ".png";
  EXPECT_TRUE(stbi_write_png(file.c_str(), w, h, 3, top_down.data(), w * 3)) << file;
}

// How far a picture strays from another of the same scene. Texts (black) are drawn after every
// shape now, where they were covered by the shapes drawn after them: a text pixel on either side
// is compared as text only.
struct Likeness {
  double equal = 0;  // share of the pixels that show no text on either side that are equal
  // Pixels, two or more together, drawn in `was` with no pixel of their colour within 1 px in
  // `now`, which shows background there: a shape or text gone or moved by more than a pixel.
  int missing = 0;
  // Pixels, two or more together, background in `was` where `now` draws a colour found nowhere
  // within 1 px in `was`: a shape or text added or moved.
  int painted = 0;
};

Likeness compare(const std::vector<unsigned char>& was, const std::vector<unsigned char>& now,
                 int w, int h) {
  const unsigned char background[3] = {255, 255, 255}, text[3] = {0, 0, 0};
  Likeness l;
  if (was.size() != now.size() || was.size() != static_cast<std::size_t>(w) * h * 3) {
    l.missing = l.painted = -1;
    return l;
  }
  auto at = [w](const std::vector<unsigned char>& p, int x, int y) { return &p[(y * w + x) * 3]; };
  auto same = [](const unsigned char* a, const unsigned char* b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
  };
  auto near = [&](const std::vector<unsigned char>& p, int x, int y, const unsigned char* c) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int xx = x + dx, yy = y + dy;
        if (xx >= 0 && yy >= 0 && xx < w && yy < h && same(at(p, xx, yy), c)) return true;
      }
    return false;
  };
  int shapes = 0, equal = 0;
  std::vector<char> gone(static_cast<std::size_t>(w) * h, 0), added(gone);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char *a = at(was, x, y), *b = at(now, x, y);
      if (!same(a, text) && !same(b, text)) {
        ++shapes;
        if (same(a, b)) ++equal;
      }
      if (same(a, b)) continue;
      if (!same(a, background) && same(b, background) && !near(now, x, y, a)) gone[y * w + x] = 1;
      if (same(a, background) && !same(b, background) && !near(was, x, y, b)) added[y * w + x] = 1;
    }
  l.equal = shapes ? static_cast<double>(equal) / shapes : 0;
  // A lone pixel is an edge the two renderers decided otherwise; two that touch are a shape.
  auto in_clusters = [w, h](const std::vector<char>& m) {
    int n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (!m[y * w + x]) continue;
        bool touches = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int xx = x + dx, yy = y + dy;
            if ((dx || dy) && xx >= 0 && yy >= 0 && xx < w && yy < h && m[yy * w + xx]) touches = true;
          }
        if (touches) ++n;
      }
    return n;
  };
  l.missing = in_clusters(gone);
  l.painted = in_clusters(added);
  return l;
}

class ScenePictures : public ::testing::Test {
 protected:
  void TearDown() override {
    set_picture_caching(true);
    detail_visible_coords = nullptr;
    reset_state();
  }
};

TEST_F(ScenePictures, EveryBenchmarkSceneLooksAsItsReferenceAndNothingIsDrawnTheSlowWay) {
  for (int k = 0; k < picture_scene_count(); ++k) {
    const Draw_Scene& s = picture_scenes()[k];
    SCOPED_TRACE(s.name);
    set_scene_state(s);
    use_scene_window(s);
    const std::vector<unsigned char> was = reference(s);
    const long slow = slow_shapes();
    const std::vector<unsigned char> now = afresh(s);
    EXPECT_EQ(slow_shapes() - slow, 0) << "shapes drawn outside the frame";
    write_if_asked(s, now);
    const Likeness l = compare(was, now, scene_width(s), scene_height(s));
    EXPECT_GE(l.equal, 0.995);
    std::printf("%-32s %.4f equal\n", s.name, l.equal);
    EXPECT_EQ(l.missing, 0);
    EXPECT_EQ(l.painted, 0);
    // The scene is not blank: a comparison of two empty windows would prove nothing.
    EXPECT_GT(differing_pixels(now, std::vector<unsigned char>(now.size(), 255)), 1000);
    // The kept picture is what was drawn.
    invalidate_diagrams();
    const std::vector<unsigned char> first = drawn(s);
    EXPECT_EQ(differing_pixels(first, now), 0) << "drawn afresh with the picture kept";
    EXPECT_EQ(differing_pixels(drawn(s), now), 0) << "the kept picture";
  }
}

struct Change {
  int scene;  // into benchmark_scenes()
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
TEST_F(ScenePictures, KeptPictureIsNotShownOnceTheSceneChanged) {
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
      {normal, "bus numbers", [] { info = 1; }},  // the overview with discs leaves numbers no room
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
    const Draw_Scene& s = benchmark_scenes()[c.scene];
    SCOPED_TRACE(std::string(s.name) + ": " + c.what);
    set_scene_state(s);
    for (int k = 0; k < 40; ++k) branch_dsp[k].percent[5] = 10.0f;
    for (int k = 40; k < 80; ++k) branch_dsp[k].percent[0] = 10.0f;
    use_scene_window(s);
    std::vector<unsigned char> kept_before = drawn(s);
    kept_before = drawn(s);  // now from the kept picture
    c.apply();
    std::vector<unsigned char> expected = afresh(s);
    EXPECT_GT(differing_pixels(kept_before, expected), 0) << "the change shows nowhere";
    EXPECT_EQ(differing_pixels(drawn(s), expected), 0);
    std::copy(saved_bus, saved_bus + 3, bus_color);
    std::copy(saved_branch, saved_branch + 3, branch_color);
  }
}

// What the key does not cover is shown once invalidate_diagrams is called. Here: the line width
// the detail diagram starts with, which its first branch line is drawn in.
TEST_F(ScenePictures, InvalidatedPictureIsDrawnAfresh) {
  const Draw_Scene s = picture_scenes()[4];  // detail normal
  set_scene_state(s);
  use_scene_window(s);
  drawn(s);
  std::vector<unsigned char> kept = drawn(s);
  glLineWidth(4);
  std::vector<unsigned char> expected = afresh(s);
  ASSERT_GT(differing_pixels(kept, expected), 0) << "the wider first line shows nowhere";
  invalidate_diagrams();
  glLineWidth(4);
  EXPECT_EQ(differing_pixels(drawn(s), expected), 0);
  glLineWidth(1);
}

// The overview in interval mode shows the hour's loadings, no selection, and nothing of the detail
// view (without bus numbers): a branch shown from the list, framed in the detail window, keeps the
// overview's picture, which is what drawing afresh gives.
TEST_F(ScenePictures, OverviewKeepsItsPictureWhenOnlyWhatItDoesNotShowChanges) {
  const Draw_Scene s = benchmark_scenes()[1];  // overview-interval
  set_scene_state(s);
  use_scene_window(s);
  drawn(s);
  selected_branch = 45;
  zf = 7.5f;
  float detail_view[4] = {100, 100, 300, 250};
  detail_visible_coords = detail_view;
  EXPECT_TRUE(replay_picture(PICTURE_OVERVIEW)) << "selection and detail view are not drawn there";
  EXPECT_EQ(differing_pixels(drawn(s), afresh(s)), 0);
  detail_visible_coords = nullptr;
}

// A global registered with picture_depends_on is part of the key: changing it ends the replay.
TEST_F(ScenePictures, RegisteredStateJoinsTheKey) {
  static int overlay = 0;  // stands for a switch a later view adds
  picture_depends_on(&overlay, sizeof overlay);
  picture_depends_on(&overlay, sizeof overlay);  // twice: still one entry, no harm
  const Draw_Scene s = benchmark_scenes()[0];
  set_scene_state(s);
  use_scene_window(s);
  drawn(s);
  EXPECT_TRUE(replay_picture(PICTURE_OVERVIEW)) << "nothing changed: the kept picture";
  overlay = 1;
  EXPECT_FALSE(replay_picture(PICTURE_OVERVIEW)) << "the registered switch changed";
  overlay = 0;
  EXPECT_TRUE(replay_picture(PICTURE_OVERVIEW)) << "back as it was: the kept picture again";
}

}  // namespace
