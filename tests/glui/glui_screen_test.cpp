// What panels show on screen without any input: changes made by the program appear at once, a
// settled panel stops redrawing, disabled controls look grey, and panels follow their window's
// edges when it is resized.
#include <gtest/gtest.h>

#include "tests/glui/test_window.h"

namespace {

using gluitest::TestWindow;

// Render-only tests run beside tests that click: their windows keep to the screen's lower right
// corner, where neither the clicking tests nor the program's own windows go.
constexpr int kX = 1002, kY = 748;

// Pumps until the panel is on screen and has stopped drawing frames (nothing left to show).
void settle(TestWindow& w) {
  ASSERT_TRUE(gui::pump_until([&] {
    return w.surface()->frames_drawn > 0 && gui::mapped(w.gui->window);
  }, 10000)) << "the panel never drew";
  long last = -1;
  gui::pump_until([&] {
    gui::pump(60);
    long now = w.surface()->frames_drawn;
    bool still = now == last;
    last = now;
    return still;
  });
}

// After a change made by the program: the panel draws again by itself (no input), then settles.
void redrawn(TestWindow& w) {
  long before = w.surface()->frames_drawn;
  EXPECT_TRUE(gui::pump_until([&] { return w.surface()->frames_drawn > before; }, 5000))
      << "no redraw after a change made by the program";
  settle(w);
}

TEST(Screen, ProgramChangesShowWithoutAnyInput) {
  TestWindow w(kX, kY, 270, 200);
  int hour = 3;
  GLUI_StaticText* text = w.gui->add_statictext_to_panel(nullptr, "");
  GLUI_Button* button = w.gui->add_button_to_panel(nullptr, "Animation");
  GLUI_Spinner* spin = w.gui->add_spinner_to_panel(nullptr, "Hour:", GLUI_SPINNER_INT, &hour);
  settle(w);
  gui::Image before = gui::capture(w.gui->window);
  EXPECT_EQ(before.dark_pixels(text->lx, text->ly, 200, text->lh), 0) << "empty text draws nothing";

  text->set_name("LOAD: 123.4 MW");
  button->set_name("Stop!");
  spin->set_int_val(17);
  redrawn(w);  // the loop only: no pointer motion, no key
  gui::Image after = gui::capture(w.gui->window);
  EXPECT_GT(after.dark_pixels(text->lx, text->ly, 200, text->lh), 30) << "the new text is drawn";
  EXPECT_FALSE(after.same_region(before, button->lx, button->ly, button->lw, button->lh));
  gluimpl::Rect f = gluimpl::spinner_field(spin);
  EXPECT_FALSE(after.same_region(before, f.x, f.y, f.w, f.h));

  hour = 5;
  w.gui->sync_live();
  redrawn(w);
  gui::Image synced = gui::capture(w.gui->window);
  EXPECT_FALSE(synced.same_region(after, f.x, f.y, f.w, f.h)) << "sync_live shows the new value";
}

TEST(Screen, ASettledPanelStopsDrawingAndStaysTheSame) {
  TestWindow w(kX, kY, 270, 200);
  w.gui->add_checkbox_to_panel(nullptr, "Interval Mode");
  w.gui->add_button_to_panel(nullptr, "Quit");
  settle(w);
  long frames = w.surface()->frames_drawn;
  gui::Image a = gui::capture(w.gui->window);
  gui::pump(300);
  gui::Image b = gui::capture(w.gui->window);
  EXPECT_EQ(w.surface()->frames_drawn, frames) << "no busy redrawing while nothing changes";
  EXPECT_TRUE(a == b) << "no flicker: the picture stays";
  EXPECT_GT(frames, 0);
}

TEST(Screen, DisabledControlsAreGrey) {
  TestWindow w(kX, kY, 270, 200);
  GLUI_Panel* p = w.gui->add_panel("", GLUI_PANEL_EMBOSSED);
  GLUI_Checkbox* c = w.gui->add_checkbox_to_panel(p, "Interval Mode");
  GLUI_Button* b = w.gui->add_button_to_panel(p, "Change Constraints");
  settle(w);
  gui::Image on = gui::capture(w.gui->window);
  int label_ink = on.dark_pixels(c->lx, c->ly, c->lw, c->lh);
  int button_ink = on.dark_pixels(b->lx, b->ly, b->lw, b->lh);
  EXPECT_GT(label_ink, 30);
  EXPECT_GT(button_ink, 30);

  p->disable();
  redrawn(w);
  gui::Image off = gui::capture(w.gui->window);
  EXPECT_EQ(off.dark_pixels(c->lx + 16, c->ly, c->lw - 16, c->lh), 0) << "no black label text";
  EXPECT_GT(off.dark_pixels(c->lx + 16, c->ly, c->lw - 16, c->lh, 190), 30)
      << "but still readable grey text";
  EXPECT_EQ(off.dark_pixels(b->lx + 2, b->ly + 2, b->lw - 4, b->lh - 4), 0);
}

// ---------------------------------------------------------------- resizing the parent

int viewport_seen[4];
void record_viewport(int, int) {
  GLUI_Master.auto_set_viewport();
  glGetIntegerv(GL_VIEWPORT, viewport_seen);
}

TEST(Reshape, BottomPanelFollowsTheNewEdgeOthersStay) {
  TestWindow w(kX, kY, 270, 250);
  glutSetWindow(w.top);
  GLUI_Master.set_glutReshapeFunc(record_viewport);
  w.gui->add_button_to_panel(nullptr, "Quit");
  GLUI* top = GLUI_Master.create_glui_subwindow(w.top, GLUI_SUBWINDOW_TOP);
  top->add_statictext_to_panel(nullptr, "top strip");
  gui::pump(200);
  gui::Geometry gfx_before = gui::place_in_parent(w.gfx);
  int h = w.gui->height, top_h = top->height;
  ASSERT_GT(h, 19);
  gui::Geometry p = gui::place_in_parent(w.gui->window);
  EXPECT_EQ(p.y, 250 - h);
  EXPECT_EQ(p.w, 270);

  glutSetWindow(w.top);
  glutReshapeWindow(240, 220);
  ASSERT_TRUE(gui::pump_until([&] { return gui::place_in_parent(w.gui->window).y == 220 - h; }))
      << "the bottom panel moves to the new bottom edge";
  gui::pump(100);
  p = gui::place_in_parent(w.gui->window);
  EXPECT_EQ(p.w, 240) << "full width again";
  EXPECT_EQ(p.h, h);
  gui::Geometry t = gui::place_in_parent(top->window);
  EXPECT_EQ(t.y, 0);
  EXPECT_EQ(t.w, 240);
  gui::Geometry gfx_after = gui::place_in_parent(w.gfx);
  EXPECT_EQ(gfx_after.x, gfx_before.x);
  EXPECT_EQ(gfx_after.y, gfx_before.y);
  EXPECT_EQ(gfx_after.w, gfx_before.w);
  EXPECT_EQ(gfx_after.h, gfx_before.h);
  // The application's reshape ran after the panels moved: its viewport leaves them out.
  EXPECT_EQ(viewport_seen[0], 0);
  EXPECT_EQ(viewport_seen[1], h);
  EXPECT_EQ(viewport_seen[2], 240);
  EXPECT_EQ(viewport_seen[3], 220 - h - top_h);

  top->hide();
  glutSetWindow(w.top);
  GLUI_Master.auto_set_viewport();
  int vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ(vp[3], 220 - h) << "a hidden panel covers nothing";
}

TEST(Reshape, AddingControlsGrowsThePanelAlongItsEdge) {
  TestWindow w(kX, kY, 270, 250);
  w.gui->add_button_to_panel(nullptr, "One");
  int h1 = w.gui->height;
  w.gui->add_button_to_panel(nullptr, "Two");
  int h2 = w.gui->height;
  EXPECT_GT(h2, h1) << "known at once, before the loop runs (auto_set_viewport needs it)";
  gui::pump(150);
  gui::Geometry p = gui::place_in_parent(w.gui->window);
  EXPECT_EQ(p.h, h2);
  EXPECT_EQ(p.y, 250 - h2);
}

TEST(ShowHide, HideUnmapsShowMaps) {
  TestWindow w(kX, kY, 270, 250);
  w.gui->add_button_to_panel(nullptr, "Close");
  gui::pump(100);
  EXPECT_TRUE(gui::mapped(w.gui->window));
  w.gui->hide();
  gui::pump(100);
  EXPECT_FALSE(gui::mapped(w.gui->window));
  w.gui->show();
  gui::pump(100);
  EXPECT_TRUE(gui::mapped(w.gui->window));
  EXPECT_EQ(w.gui->get_glut_window_id(), w.gui->window);
}

}  // namespace
