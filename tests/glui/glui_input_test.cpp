// The user's edits with real X input (xdotool): each callback runs once, after the live variable
// holds the new value, with the panel's main graphics window current; keys go to a control that
// has the keyboard; a list box opens all its items even from a short panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/glui/test_window.h"
#include "tests/support/panels.h"

namespace {

using gluitest::TestWindow;

// Where the clicking tests put their windows (each test has an X server of its own).
constexpr int kX = 330, kY = 760;

struct Call {
  int id;
  double live;  // the live variable as the callback saw it
  int window;   // the current GLUT window during the callback
};
std::vector<Call> calls;

int check_live = 0, spin_live = 5, list_live = 1;
float float_live = 1, pos_live[2] = {100, 200};
int keys_to_app = 0;

void on_check(int id) { calls.push_back({id, (double)check_live, glutGetWindow()}); }
void on_spin(int id) { calls.push_back({id, (double)spin_live, glutGetWindow()}); }
void on_list(int id) { calls.push_back({id, (double)list_live, glutGetWindow()}); }
void on_float(int id) { calls.push_back({id, (double)float_live, glutGetWindow()}); }
void on_pos(int id) { calls.push_back({id, (double)pos_live[0], glutGetWindow()}); }
void on_button(int id) { calls.push_back({id, 0, glutGetWindow()}); }
void app_key(unsigned char, int, int) { ++keys_to_app; }

struct Panel : TestWindow {
  GLUI_Checkbox* check;
  GLUI_Spinner* spin;
  GLUI_Spinner* fspin;
  GLUI_Listbox* list;
  GLUI_Translation* pad;
  GLUI_Button* button;
  Panel() : TestWindow(kX, kY, 640, 240) {
    check_live = 0;
    spin_live = 5;
    list_live = 1;
    float_live = 1;
    pos_live[0] = 100;
    pos_live[1] = 200;
    calls.clear();
    GLUI_Panel* p = gui->add_panel("", GLUI_PANEL_NONE);
    check = gui->add_checkbox_to_panel(p, "Interval Mode", &check_live, 10, on_check);
    spin = gui->add_spinner_to_panel(p, "Hour:", GLUI_SPINNER_INT, &spin_live, 11, on_spin);
    spin->set_int_limits(0, 23, GLUI_LIMIT_CLAMP);
    fspin = gui->add_spinner_to_panel(p, "Zoom:", GLUI_SPINNER_FLOAT, &float_live, 15, on_float);
    fspin->set_float_limits(0.1f, 30, GLUI_LIMIT_CLAMP);
    gui->add_column_to_panel(p, 1);
    list = gui->add_listbox_to_panel(p, "Voltage Level:", &list_live, 12, on_list);
    list->add_item(1, "138 KV");
    list->add_item(2, " 69 KV");
    list->add_item(3, " 11 KV");
    button = gui->add_button_to_panel(p, "Animation", 14, on_button);
    gui->add_column_to_panel(p, 0);
    pad = gui->add_translation_to_panel(p, "Navigation", GLUI_TRANSLATION_XY, pos_live, 13, on_pos);
    glutSetWindow(top);
    GLUI_Master.set_glutKeyboardFunc(app_key);
    support::wait_panel_shown(gui);
  }
  void click_at(const gluimpl::Rect& r, double fx = 0.5, double fy = 0.5) {
    support::click_panel(gui, r, fx, fy);
  }
};

void expect_single_call(int id, double live, int window, const char* what) {
  ASSERT_EQ(calls.size(), 1u) << what;
  EXPECT_EQ(calls[0].id, id) << what;
  EXPECT_DOUBLE_EQ(calls[0].live, live) << what << ": live variable set before the callback";
  EXPECT_EQ(calls[0].window, window) << what << ": the main graphics window is current";
}

TEST(Input, CheckboxClick) {
  Panel w;
  w.click_at(support::control_rect(w.check), 0.05);
  expect_single_call(10, 1, w.gfx, "checkbox");
  EXPECT_EQ(check_live, 1);
}

TEST(Input, SpinnerArrowsStepOncePerClick) {
  Panel w;
  w.click_at(gluimpl::spinner_arrows(w.spin), 0.5, 0.25);
  expect_single_call(11, 6, w.gfx, "up arrow");
  calls.clear();
  w.click_at(gluimpl::spinner_arrows(w.spin), 0.5, 0.8);
  w.click_at(gluimpl::spinner_arrows(w.spin), 0.5, 0.8);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_DOUBLE_EQ(calls[1].live, 4);
  EXPECT_EQ(spin_live, 4);
}

TEST(Input, SpinnerDragUpRaisesTheValue) {
  Panel w;
  int x, y;
  support::panel_point(w.gui, gluimpl::spinner_arrows(w.spin), 0.5, 0.5, &x, &y);
  support::xdo("mousemove " + std::to_string(x) + " " + std::to_string(y), 60);
  support::xdo("mousedown 1", 60);
  for (int i = 1; i <= 5; ++i) support::xdo("mousemove " + std::to_string(x) + " " + std::to_string(y - 4 * i), 40);
  support::xdo("mouseup 1", 120);
  EXPECT_GE(spin_live, 5 + 1 + 8) << "one step for the press, then two per 4 pixels up";
  ASSERT_FALSE(calls.empty());
  EXPECT_DOUBLE_EQ(calls.back().live, spin_live);
}

TEST(Input, TypedValueIsClampedAndKeysSkipTheApplication) {
  Panel w;
  keys_to_app = 0;
  w.click_at(gluimpl::spinner_field(w.spin));
  // The pointer leaves the panel: keys now reach the parent window, yet the field keeps them.
  support::Geometry top = support::geometry(w.top);
  support::xdo("mousemove " + std::to_string(top.x + 300) + " " + std::to_string(top.y + 20), 60);
  support::xdo("type --delay 30 40", 150);
  support::xdo("key Return", 200);
  EXPECT_EQ(keys_to_app, 0) << "keys went to the focused field";
  expect_single_call(11, 23, w.gfx, "typed 40 into 0..23");
  support::xdo("type --delay 30 x", 200);
  EXPECT_EQ(keys_to_app, 1) << "after Enter the application has the keyboard again";
}

TEST(Input, RegressionTypedValuePastWrappingLimitsWraps) {
  // Where the arrows wrap round (past the top comes the bottom), a typed value past a limit
  // stops at that limit.
  support::init_glut();
  TestWindow w(kX, kY, 400, 120);
  float gen = 0;
  calls.clear();
  GLUI_Spinner* s = w.gui->add_spinner_to_panel(nullptr, "Bus Generation:", GLUI_SPINNER_FLOAT,
                                                &gen, 21, on_float);
  s->set_float_limits(-500, 1000, GLUI_LIMIT_WRAP);
  support::wait_panel_shown(w.gui);
  struct Case {
    const char* typed;
    float value;
  };
  const Case cases[] = {{"1200", 1000}, {"-700", -500}, {"300", 300}, {"1e9", 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    int x, y;
    support::panel_point(w.gui, gluimpl::spinner_field(s), 0.5, 0.5, &x, &y);
    support::click(x, y);
    support::xdo("key --delay 30 ctrl+a", 100);
    support::xdo(std::string("type --delay 30 -- ") + c.typed, 150);
    support::xdo("key Return", 200);
    EXPECT_FLOAT_EQ(gen, c.value);
    EXPECT_FLOAT_EQ(s->get_float_val(), c.value);
  }
  // The arrows still wrap: one step up from the top gives the bottom.
  s->set_float_val(1000);
  int x, y;
  support::panel_point(w.gui, gluimpl::spinner_arrows(s), 0.5, 0.25, &x, &y);
  support::click(x, y);
  EXPECT_FLOAT_EQ(gen, -500);
}

TEST(Input, RegressionArrowsStepFromAStaleValue) {
  // The program changed the live variable without telling the spinner: a click on an arrow
  // steps from the value in force, not from the one the spinner showed before.
  Panel w;
  w.click_at(gluimpl::spinner_arrows(w.spin), 0.5, 0.25);
  ASSERT_EQ(spin_live, 6);
  spin_live = 0;
  calls.clear();
  w.click_at(gluimpl::spinner_arrows(w.spin), 0.5, 0.25);
  expect_single_call(11, 1, w.gfx, "up arrow after the program set 0");
  EXPECT_EQ(w.spin->get_int_val(), 1);
}

TEST(Input, FloatSpinnerTakesTypedFractions) {
  Panel w;
  w.click_at(gluimpl::spinner_field(w.fspin));
  support::xdo("type --delay 30 2.5", 150);
  support::xdo("key Return", 200);
  expect_single_call(15, 2.5, w.gfx, "typed 2.5");
}

TEST(Input, ButtonRunsOncePerClick) {
  Panel w;
  for (int i = 0; i < 4; ++i) w.click_at(support::control_rect(w.button));
  ASSERT_EQ(calls.size(), 4u);
  for (const Call& c : calls) {
    EXPECT_EQ(c.id, 14);
    EXPECT_EQ(c.window, w.gfx);
  }
}

TEST(Input, TranslationDragMovesBothValues) {
  Panel w;
  int x, y;
  support::panel_point(w.gui, gluimpl::translation_pad(w.pad), 0.5, 0.5, &x, &y);
  support::xdo("mousemove " + std::to_string(x) + " " + std::to_string(y), 60);
  support::xdo("mousedown 1", 60);
  support::xdo("mousemove " + std::to_string(x + 10) + " " + std::to_string(y), 60);
  support::xdo("mousemove " + std::to_string(x + 10) + " " + std::to_string(y - 6), 60);
  support::xdo("mouseup 1", 120);
  EXPECT_FLOAT_EQ(pos_live[0], 110) << "right raises x";
  EXPECT_FLOAT_EQ(pos_live[1], 206) << "up raises y";
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().id, 13);
  EXPECT_DOUBLE_EQ(calls.back().live, 110);
  EXPECT_EQ(calls.back().window, w.gfx);
}

TEST(Input, ListBoxOpensEveryItemAndSelectsById) {
  Panel w;
  w.click_at(gluimpl::listbox_box(w.surface()->font, w.list));
  gluimpl::ListPopup* popup = w.surface()->popup;
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(support::pump_until([&] { return support::mapped(popup->window); }));
  support::Geometry g = support::geometry(popup->window);
  EXPECT_GE(g.h, 3 * gluimpl::ListPopup::kRowH) << "all three items";
  // Third row: " 11 KV", id 3.
  support::click(g.x + g.w / 2, g.y + 1 + 2 * gluimpl::ListPopup::kRowH + gluimpl::ListPopup::kRowH / 2);
  expect_single_call(12, 3, w.gfx, "list item 3");
  EXPECT_STREQ(w.list->current_text(), " 11 KV");
  support::pump_for(100);
  EXPECT_FALSE(support::mapped(popup->window)) << "the list closes after a choice";
}

TEST(Input, ListBoxInAShortStripShowsAllItemsOutsideIt) {
  support::init_glut();
  TestWindow w(kX, kY, 400, 220);
  list_live = 2;
  calls.clear();
  GLUI_Listbox* lb = w.gui->add_listbox_to_panel(nullptr, "Level:", &list_live, 7, on_list);
  const char* names[] = {"one", "two", "three", "four", "five", "six"};
  for (int i = 0; i < 6; ++i) lb->add_item(i + 1, names[i]);
  support::wait_panel_shown(w.gui);
  ASSERT_LT(w.gui->height, 6 * gluimpl::ListPopup::kRowH) << "the strip is shorter than the list";
  int x, y;
  support::panel_point(w.gui, gluimpl::listbox_box(w.surface()->font, lb), 0.5, 0.5, &x, &y);
  support::click(x, y);
  gluimpl::ListPopup* popup = w.surface()->popup;
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(support::pump_until([&] { return support::mapped(popup->window); }));
  support::Geometry g = support::geometry(popup->window), top = support::geometry(w.top);
  EXPECT_GE(g.h, 6 * gluimpl::ListPopup::kRowH);
  EXPECT_GE(g.y, top.y);
  EXPECT_LE(g.y + g.h, top.y + top.h) << "inside the window, above the bottom strip";
  // Every item is drawn: each row holds dark text.
  support::pump_for(100);
  support::Picture img = support::capture(popup->window);
  for (int i = 0; i < 6; ++i)
    EXPECT_GT(img.dark_pixels(2, 1 + i * gluimpl::ListPopup::kRowH, g.w - 4, gluimpl::ListPopup::kRowH), 5)
        << "row " << i;
  support::click(g.x + g.w / 2, g.y + 1 + 5 * gluimpl::ListPopup::kRowH + 8);
  expect_single_call(7, 6, w.gfx, "last item of a long list");
}

TEST(Input, ClickOutsideLetsGoOfTheKeyboard) {
  Panel w;
  keys_to_app = 0;
  // A press in the parent window (whose mouse callback goes through GLUI_Master) ends an edit.
  glutSetWindow(w.top);
  GLUI_Master.set_glutMouseFunc(nullptr);
  w.click_at(gluimpl::spinner_field(w.spin));
  support::xdo("type --delay 30 7", 150);
  support::Geometry top = support::geometry(w.top);
  support::click(top.x + 300, top.y + 20);
  support::pump_for(150);
  expect_single_call(11, 7, w.gfx, "typed 7, then clicked elsewhere");
  support::xdo("type --delay 30 q", 150);
  EXPECT_EQ(keys_to_app, 1);
}

}  // namespace

namespace {

int window_to_destroy = 0;
void destroy_window(int) { glutDestroyWindow(window_to_destroy); }

}  // namespace

// A window of panels that the program destroys (here from a button's own callback, as a "Close"
// does) takes its panels with it: the GLUI, its surface and its open list window are released,
// so building and closing such windows again and again holds no memory.
TEST(Release, DestroyingAWindowReleasesItsPanelsAndTheirListWindow) {
  ASSERT_TRUE(support::init_glut());
  const std::size_t panels = GLUI_Master.guis.size();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    glutInitWindowPosition(kX, kY);
    glutInitWindowSize(400, 160);
    window_to_destroy = glutCreateWindow("glui release test");
    glutDisplayFunc(gluitest::clear_black);
    GLUI* g = GLUI_Master.create_glui_subwindow(window_to_destroy, GLUI_SUBWINDOW_BOTTOM);
    g->set_main_gfx_window(window_to_destroy);
    GLUI_Listbox* lb = g->add_listbox_to_panel(nullptr, "Voltage Level:", &list_live);
    lb->add_item(1, "138 KV");
    lb->add_item(2, " 69 KV");
    GLUI_Button* close = g->add_button_to_panel(nullptr, "Close", 1, destroy_window);
    const int panel_window = g->window;
    gluimpl::PanelSurface* ps = gluimpl::panel_of(g);
    ASSERT_TRUE(support::pump_until([&] { return ps->frames_drawn > 0 && support::mapped(panel_window); },
                                10000));
    support::pump_for(100);
    EXPECT_EQ(GLUI_Master.guis.size(), panels + 1);

    // The list open: its window is a surface of its own.
    support::Geometry at = support::geometry(panel_window);
    gluimpl::Rect box = gluimpl::listbox_box(ps->font, lb);
    support::click(at.x + box.x + box.w / 2, at.y + box.y + box.h / 2);
    ASSERT_TRUE(support::pump_until([&] { return ps->popup && ps->popup->is_open(); }, 5000));
    const int list_window = ps->popup->window;
    ASSERT_NE(gluimpl::surface_of_window(list_window), nullptr);
    ps->popup->close();
    support::pump_for(100);

    support::click(at.x + close->lx + close->lw / 2, at.y + close->ly + close->lh / 2);
    EXPECT_TRUE(support::pump_until([&] { return GLUI_Master.guis.size() == panels; }, 5000));
    EXPECT_EQ(gluimpl::surface_of_window(panel_window), nullptr);
    EXPECT_EQ(gluimpl::surface_of_window(list_window), nullptr);
  }
}
