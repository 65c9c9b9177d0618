// What panels show on screen without any input: changes made by the program appear at once, a
// settled panel stops redrawing, disabled controls look grey, and panels follow their window's
// edges when it is resized.
#include <gtest/gtest.h>

#include "tests/glui/test_window.h"

namespace {

using gluitest::TestWindow;

// Where the render-only tests put their windows (each test has an X server of its own).
constexpr int kX = 1002, kY = 748;

// Pumps until the panel is on screen and has stopped drawing frames (nothing left to show).
void settle(TestWindow& w) {
  // A failed ASSERT in a helper leaves only the helper: the calling test still goes on to its
  // captures. A frame count alone is not enough here, because the captures that follow need a
  // mapped window.
  ASSERT_TRUE(support::pump_until([&] {
    return w.surface()->frames_drawn > 0 && support::mapped(w.gui->window);
  }, 10000)) << "the panel never drew";
  // No frame count equals -1, so the first round can never end the wait. Counts of 4, 6 and 6 give
  // false, false and true: it takes two equal readings, 60 ms apart, to call the panel still.
  long last = -1;
  support::pump_until([&] {
    support::pump_for(60);
    long now = w.surface()->frames_drawn;
    bool still = now == last;
    last = now;
    return still;
  });
}

// After a change made by the program: the panel draws again by itself (no input), then settles.
void redrawn(TestWindow& w) {
  // Call this right after the change, with no pumping in between. A frame drawn before this line
  // is already in the count, and the wait below would then look for one more that may never come.
  long before = w.surface()->frames_drawn;
  EXPECT_TRUE(support::pump_until([&] { return w.surface()->frames_drawn > before; }, 5000))
      << "no redraw after a change made by the program";
  // The first new frame need not be the last one, so a capture has to wait until the count stands
  // still.
  settle(w);
}

TEST(Screen, ProgramChangesShowWithoutAnyInput) {
  TestWindow w(kX, kY, 270, 200);
  int hour = 3;
  GLUI_StaticText* text = w.gui->add_statictext_to_panel(nullptr, "");
  GLUI_Button* button = w.gui->add_button_to_panel(nullptr, "Animation");
  GLUI_Spinner* spin = w.gui->add_spinner_to_panel(nullptr, "Hour:", GLUI_SPINNER_INT, &hour);
  settle(w);
  support::Picture before = support::capture(w.gui->window);
  // The strip is a fixed 200 pixels wide, not the text's own width, so the same area is measured
  // while the text is empty and after it is set. The position comes from the layout, which is why
  // it is read after settle.
  EXPECT_EQ(before.dark_pixels(text->lx, text->ly, 200, text->lh), 0) << "empty text draws nothing";

  // All three changes are made before the loop runs again, so one call of redrawn covers them. The
  // comparisons below then look at each control's own rectangle, and a change in one cannot stand
  // in for another.
  text->set_name("LOAD: 123.4 MW");
  button->set_name("Stop!");
  spin->set_int_val(17);
  redrawn(w);  // the loop only: no pointer motion, no key
  support::Picture after = support::capture(w.gui->window);
  EXPECT_GT(after.dark_pixels(text->lx, text->ly, 200, text->lh), 30) << "the new text is drawn";
  EXPECT_FALSE(after.same_region(before, button->lx, button->ly, button->lw, button->lh));
  gluimpl::Rect f = gluimpl::spinner_field(spin);
  EXPECT_FALSE(after.same_region(before, f.x, f.y, f.w, f.h));

  // Writing the variable tells the panel nothing; the spinner still shows 17 until sync_live reads
  // the 5.
  hour = 5;
  w.gui->sync_live();
  redrawn(w);
  support::Picture synced = support::capture(w.gui->window);
  EXPECT_FALSE(synced.same_region(after, f.x, f.y, f.w, f.h)) << "sync_live shows the new value";
}

TEST(Screen, ASettledPanelStopsDrawingAndStaysTheSame) {
  TestWindow w(kX, kY, 270, 200);
  w.gui->add_checkbox_to_panel(nullptr, "Interval Mode");
  w.gui->add_button_to_panel(nullptr, "Quit");
  settle(w);
  // Read before the first capture, so a frame drawn during either capture or the 300 ms between
  // them breaks the equality below.
  long frames = w.surface()->frames_drawn;
  support::Picture a = support::capture(w.gui->window);
  support::pump_for(300);
  support::Picture b = support::capture(w.gui->window);
  EXPECT_EQ(w.surface()->frames_drawn, frames) << "no busy redrawing while nothing changes";
  EXPECT_TRUE(a == b) << "no flicker: the picture stays";
  // Without this, a panel that never drew at all would pass the test with 0 equal to 0.
  EXPECT_GT(frames, 0);
}

TEST(Screen, DisabledControlsAreGrey) {
  TestWindow w(kX, kY, 270, 200);
  GLUI_Panel* p = w.gui->add_panel("", GLUI_PANEL_EMBOSSED);
  GLUI_Checkbox* c = w.gui->add_checkbox_to_panel(p, "Interval Mode");
  GLUI_Button* b = w.gui->add_button_to_panel(p, "Change Constraints");
  settle(w);
  support::Picture on = support::capture(w.gui->window);
  int label_ink = on.dark_pixels(c->lx, c->ly, c->lw, c->lh);
  int button_ink = on.dark_pixels(b->lx, b->ly, b->lw, b->lh);
  EXPECT_GT(label_ink, 30);
  EXPECT_GT(button_ink, 30);

  // Only the panel is disabled; both controls must turn grey because they are inside it.
  p->disable();
  redrawn(w);
  support::Picture off = support::capture(w.gui->window);
  // The leftmost 16 pixels are left out so that the check box itself does not count, only its
  // label.
  EXPECT_EQ(off.dark_pixels(c->lx + 16, c->ly, c->lw - 16, c->lh), 0) << "no black label text";
  // The same area counted with a higher limit for what is dark: nothing at the default limit but
  // more than 30 pixels at 190 means the label is drawn, in grey.
  EXPECT_GT(off.dark_pixels(c->lx + 16, c->ly, c->lw - 16, c->lh, 190), 30)
      << "but still readable grey text";
  // Two pixels are cut off on each side to keep the button's border out of the count.
  EXPECT_EQ(off.dark_pixels(b->lx + 2, b->ly + 2, b->lw - 4, b->lh - 4), 0);
}

// ---------------------------------------------------------------- resizing the parent

int viewport_seen[4];
// The callback ignores the size it is given: auto_set_viewport works out the area the panels leave
// free, and the result is read back from OpenGL into a global, as a reshape callback has no other
// way to hand it to the test.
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
  support::pump_for(200);
  support::Geometry gfx_before = support::place_in_parent(w.gfx);
  // Both heights are taken before the resize and serve as the expected values after it, since a
  // resize must not change them.
  int h = w.gui->height, top_h = top->height;
  ASSERT_GT(h, 19);
  support::Geometry p = support::place_in_parent(w.gui->window);
  EXPECT_EQ(p.y, 250 - h);
  EXPECT_EQ(p.w, 270);

  // glutReshapeWindow acts on the current window and only asks for the new size, so the top window
  // is selected first and the result is polled for. With h = 40, say, the panel goes from y = 210
  // to y = 180.
  glutSetWindow(w.top);
  glutReshapeWindow(240, 220);
  ASSERT_TRUE(support::pump_until([&] { return support::place_in_parent(w.gui->window).y == 220 - h; }))
      << "the bottom panel moves to the new bottom edge";
  // The wait above ends once the bottom panel has moved; the top panel's new width and the
  // application's callback may still be on their way.
  support::pump_for(100);
  p = support::place_in_parent(w.gui->window);
  EXPECT_EQ(p.w, 240) << "full width again";
  EXPECT_EQ(p.h, h);
  support::Geometry t = support::place_in_parent(top->window);
  EXPECT_EQ(t.y, 0);
  EXPECT_EQ(t.w, 240);
  support::Geometry gfx_after = support::place_in_parent(w.gfx);
  EXPECT_EQ(gfx_after.x, gfx_before.x);
  EXPECT_EQ(gfx_after.y, gfx_before.y);
  EXPECT_EQ(gfx_after.w, gfx_before.w);
  EXPECT_EQ(gfx_after.h, gfx_before.h);
  // The application's reshape ran after the panels moved: its viewport leaves them out.
  EXPECT_EQ(viewport_seen[0], 0);
  // OpenGL counts y from the bottom, so the viewport starts at the bottom panel's height. With h =
  // 40 and top_h = 30 it is 0, 40, 240, 150.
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
  support::pump_for(150);
  support::Geometry p = support::place_in_parent(w.gui->window);
  // The panel grows upwards, its lower edge fixed to the window's: with h2 = 60 it starts at y =
  // 190.
  EXPECT_EQ(p.h, h2);
  EXPECT_EQ(p.y, 250 - h2);
}

TEST(ShowHide, HideUnmapsShowMaps) {
  TestWindow w(kX, kY, 270, 250);
  w.gui->add_button_to_panel(nullptr, "Close");
  support::pump_for(100);
  EXPECT_TRUE(support::mapped(w.gui->window));
  w.gui->hide();
  support::pump_for(100);
  EXPECT_FALSE(support::mapped(w.gui->window));
  w.gui->show();
  support::pump_for(100);
  EXPECT_TRUE(support::mapped(w.gui->window));
  EXPECT_EQ(w.gui->get_glut_window_id(), w.gui->window);
}

}  // namespace
