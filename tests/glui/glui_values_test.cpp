// Values set by the program: limits written back to live variables, sync_live, no callbacks,
// enabled state through panels, names, list items, translation values, and the layout rules.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "tests/glui/test_window.h"
#include "tests/support/panels.h"

namespace {

using gluitest::TestWindow;

// Global because a callback receives nothing but the control's id. Tests that check the count set
// it to 0 first, as it carries over from one test to the next.
int calls = 0;
void count_call(int) { ++calls; }

// ---------------------------------------------------------------- limits written back

struct LimitCase {
  // Names the case in failure messages.
  const char* what;
  double start;  // live variable before the limits
  // Both ends belong to the range. They are doubles so that one row can feed the int and the float
  // spinner, which means whole numbers: the int spinner would get a fraction cut off.
  double lo, hi;
  int type;
  double expected;  // control value and live variable after set_*_limits
};

class SpinnerLimits : public ::testing::TestWithParam<LimitCase> {};

// Every row runs through an int and a float spinner, each with its own live variable, so the two
// kinds cannot drift apart in how they apply limits.
TEST_P(SpinnerLimits, MoveTheLiveVariableIntoRange) {
  const LimitCase& c = GetParam();
  TestWindow w(1002, 748, 400, 200);
  calls = 0;
  int ilive = (int)c.start;
  float flive = (float)c.start;
  GLUI_Spinner* si = w.gui->add_spinner_to_panel(nullptr, "i", GLUI_SPINNER_INT, &ilive, 1, count_call);
  GLUI_Spinner* sf = w.gui->add_spinner_to_panel(nullptr, "f", GLUI_SPINNER_FLOAT, &flive, 2, count_call);
  // The limits act on the value the spinner already holds, at once: no set_*_val, sync_live or
  // turn of the loop comes between this and the checks.
  si->set_int_limits((int)c.lo, (int)c.hi, c.type);
  sf->set_float_limits((float)c.lo, (float)c.hi, c.type);
  EXPECT_EQ(ilive, (int)c.expected) << c.what;
  EXPECT_EQ(si->get_int_val(), (int)c.expected) << c.what;
  EXPECT_FLOAT_EQ(flive, (float)c.expected) << c.what;
  EXPECT_FLOAT_EQ(sf->get_float_val(), (float)c.expected) << c.what;
  EXPECT_EQ(calls, 0) << "limits never run the callback";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpinnerLimits,
    ::testing::Values(
        LimitCase{"hour -1 clamped to 0..23", -1, 0, 23, GLUI_LIMIT_CLAMP, 0},
        LimitCase{"30 clamped to 0..23", 30, 0, 23, GLUI_LIMIT_CLAMP, 23},
        LimitCase{"in range stays", 7, 0, 23, GLUI_LIMIT_CLAMP, 7},
        LimitCase{"bus 0 with wrap 1..176 goes to 1", 0, 1, 176, GLUI_LIMIT_WRAP, 1},
        LimitCase{"above a wrapped range goes to the bottom", 2000, -500, 1000, GLUI_LIMIT_WRAP, -500},
        LimitCase{"in a wrapped range stays", 12, 1, 176, GLUI_LIMIT_WRAP, 12},
        LimitCase{"no limits keep the value", -9, 0, 5, GLUI_LIMIT_NONE, -9}));

// ---------------------------------------------------------------- set_*_val and wrap-around

struct SetCase {
  const char* what;
  // The kind of limit, applied to the range 1..10 that the test uses for every row.
  int type;
  double value;
  // What both live variables must hold after the call.
  double expected;
};

class SpinnerSetValue : public ::testing::TestWithParam<SetCase> {};

TEST_P(SpinnerSetValue, AppliesLimitsAndWritesLiveWithoutCallback) {
  const SetCase& c = GetParam();
  TestWindow w(1002, 748, 400, 200);
  calls = 0;
  // 5 lies inside 1..10, so setting the limits leaves it alone and the outcome comes from
  // set_*_val only.
  int ilive = 5;
  float flive = 5;
  GLUI_Spinner* si = w.gui->add_spinner_to_panel(nullptr, "i", GLUI_SPINNER_INT, &ilive, 1, count_call);
  GLUI_Spinner* sf = w.gui->add_spinner_to_panel(nullptr, "f", GLUI_SPINNER_FLOAT, &flive, 2, count_call);
  si->set_int_limits(1, 10, c.type);
  sf->set_float_limits(1, 10, c.type);
  si->set_int_val((int)c.value);
  sf->set_float_val((float)c.value);
  EXPECT_EQ(ilive, (int)c.expected) << c.what;
  EXPECT_FLOAT_EQ(flive, (float)c.expected) << c.what;
  EXPECT_EQ(calls, 0);
}

// A value past one end lands on the opposite end under wrap and on the nearest end under clamp: 11
// gives 1 or 10.
INSTANTIATE_TEST_SUITE_P(
    Table, SpinnerSetValue,
    ::testing::Values(SetCase{"wrap: above the top becomes the bottom", GLUI_LIMIT_WRAP, 11, 1},
                      SetCase{"wrap: below the bottom becomes the top", GLUI_LIMIT_WRAP, 0, 10},
                      SetCase{"wrap: far below still the top", GLUI_LIMIT_WRAP, -500, 10},
                      SetCase{"wrap: inside stays", GLUI_LIMIT_WRAP, 4, 4},
                      SetCase{"clamp: above is the top", GLUI_LIMIT_CLAMP, 99, 10},
                      SetCase{"clamp: below is the bottom", GLUI_LIMIT_CLAMP, -3, 1}));

TEST(SpinnerValue, FloatKeepsFractionsAndIntRounds) {
  TestWindow w(1002, 748, 400, 200);
  float f = 0;
  int i = 0;
  GLUI_Spinner* sf = w.gui->add_spinner_to_panel(nullptr, "f", GLUI_SPINNER_FLOAT, &f);
  GLUI_Spinner* si = w.gui->add_spinner_to_panel(nullptr, "i", GLUI_SPINNER_INT, &i);
  sf->set_float_val(2.75f);
  EXPECT_FLOAT_EQ(f, 2.75f);
  // Reading a float spinner as an int cuts the fraction off, 2.75 to 2, while setting an int
  // spinner from a float rounds, 6.6 to 7. The two directions differ, so swapping one for the
  // other changes results.
  EXPECT_EQ(sf->get_int_val(), 2);
  si->set_float_val(6.6f);
  EXPECT_EQ(i, 7);
}

// ---------------------------------------------------------------- sync_live

// A finished test's panel must not stay registered: a later sync_live_all would write its
// clamped value through a live pointer into a stack frame that no longer exists.
TEST(SyncLive, PanelOfAFinishedTestIsNoLongerSyncedRegression) {
  // On the heap, so the variable outlives the window and can still be read after the block,
  // whatever the panel's end does.
  int* hour = new int(5);
  {
    TestWindow w(1002, 748, 500, 300);
    GLUI_Spinner* s = w.gui->add_spinner_to_panel(nullptr, "Hour:", GLUI_SPINNER_INT, hour, 2, count_call);
    s->set_int_limits(0, 23, GLUI_LIMIT_CLAMP);
    // Shows that the panel is really tied to the variable while it lives; otherwise the untouched
    // 99 below would prove nothing.
    w.gui->sync_live();
    ASSERT_EQ(s->get_int_val(), 5);
  }
  *hour = 99;  // out of range: syncing the old panel would clamp it to 23
  GLUI_Master.sync_live_all();
  EXPECT_EQ(*hour, 99);
  delete hour;
}

// The test window goes with its test and takes its panel, the panel's controls and its ImGui
// context with it: before, the panel only left the master's list and everything it held leaked.
TEST(SyncLive, FinishedTestWindowReleasesItsPanelRegression) {
  // Compared with a count taken beforehand rather than with 0, so panels that exist for other
  // reasons do not matter.
  const std::size_t before = GLUI_Master.get_guis().size();
  // Kept outside the block because w.gui must not be used once the window is gone.
  int panel_window = 0;
  {
    TestWindow w(100, 100, 500, 300);  // wholly on the screen: the panel draws its frames
    w.gui->add_checkbox_to_panel(nullptr, "c");
    support::wait_panel_shown(w.gui);
    panel_window = w.gui->window;
    // The lookup has to find the surface while the panel lives, or the nullptr expected after the
    // block could simply mean that it never finds one.
    ASSERT_NE(gluimpl::surface_of_window(panel_window), nullptr);
  }
  EXPECT_EQ(GLUI_Master.get_guis().size(), before);
  EXPECT_EQ(gluimpl::surface_of_window(panel_window), nullptr) << "the panel's surface outlived its window";
}

TEST(SyncLive, ReadsEveryLiveVariableAppliesLimitsAndRunsNoCallback) {
  TestWindow w(1002, 748, 500, 300);
  calls = 0;
  // The starting values lie inside the limits set below, so nothing is adjusted before the sync:
  // the corrected values checked later come from sync_live.
  int check = 0, hour = 3, bus = 5, level = 1;
  float gen = 0, pos[2] = {1, 2};
  GLUI_Checkbox* cb = w.gui->add_checkbox_to_panel(nullptr, "c", &check, 0, count_call);
  GLUI_Spinner* hs = w.gui->add_spinner_to_panel(nullptr, "Hour:", GLUI_SPINNER_INT, &hour, 2, count_call);
  hs->set_int_limits(0, 23, GLUI_LIMIT_CLAMP);
  GLUI_Spinner* bs = w.gui->add_spinner_to_panel(nullptr, "Bus:", GLUI_SPINNER_INT, &bus, 0, count_call);
  bs->set_int_limits(1, 176, GLUI_LIMIT_WRAP);
  GLUI_Spinner* gs = w.gui->add_spinner_to_panel(nullptr, "Gen:", GLUI_SPINNER_FLOAT, &gen, 1, count_call);
  gs->set_float_limits(-500, 1000, GLUI_LIMIT_WRAP);
  GLUI_Listbox* lb = w.gui->add_listbox_to_panel(nullptr, "Level:", &level, 6, count_call);
  lb->add_item(1, "138 KV");
  lb->add_item(2, " 69 KV");
  GLUI_Translation* tr =
      w.gui->add_translation_to_panel(nullptr, "Nav", GLUI_TRANSLATION_XY, pos, 7, count_call);

  // Written straight to the variables, behind the controls' backs. Hour, bus and gen are put
  // outside their ranges on purpose: -1 clamps to 0, 0 wraps to 176 and 1200 wraps to -500.
  check = 1;
  hour = -1;
  bus = 0;
  gen = 1200;
  level = 2;
  pos[0] = 40;
  pos[1] = -8;
  w.gui->sync_live();

  EXPECT_EQ(cb->get_int_val(), 1);
  EXPECT_EQ(hs->get_int_val(), 0);
  EXPECT_EQ(hour, 0) << "the clamp is written back";
  EXPECT_EQ(bs->get_int_val(), 176);
  EXPECT_EQ(bus, 176) << "below a wrapped range is its top";
  EXPECT_FLOAT_EQ(gen, -500) << "above a wrapped range is its bottom";
  EXPECT_EQ(lb->get_int_val(), 2);
  // The leading blank is part of the item's text and has to survive.
  EXPECT_STREQ(lb->current_text(), " 69 KV");
  EXPECT_FLOAT_EQ(tr->get_x(), 40);
  EXPECT_FLOAT_EQ(tr->get_y(), -8);

  hour = 99;
  // The same reading, started from the master for all registered panels: 99 is clamped to 23 and
  // written back.
  GLUI_Master.sync_live_all();
  EXPECT_EQ(hour, 23);
  EXPECT_EQ(calls, 0) << "sync_live and set_*_val never run callbacks";
}

TEST(SetValues, ChecboxListAndTranslationWriteTheirLiveVariables) {
  TestWindow w(1002, 748, 400, 200);
  calls = 0;
  int check = 0, level = 1;
  float pos[2] = {0, 0};
  GLUI_Checkbox* cb = w.gui->add_checkbox_to_panel(nullptr, "c", &check, 0, count_call);
  GLUI_Listbox* lb = w.gui->add_listbox_to_panel(nullptr, "l", &level, 1, count_call);
  lb->add_item(1, "one");
  lb->add_item(3, "three");
  GLUI_Translation* tr = w.gui->add_translation_to_panel(nullptr, "t", GLUI_TRANSLATION_XY, pos, 2, count_call);
  // A nonzero value other than 1 is brought to 1 before it is stored, so the application can
  // compare the variable with 1.
  cb->set_int_val(5);
  EXPECT_EQ(check, 1) << "a checkbox holds 0 or 1";
  lb->set_int_val(3);
  EXPECT_EQ(level, 3);
  EXPECT_STREQ(lb->current_text(), "three");
  // No item has the id 2. The text is then an empty string and not a null pointer, which
  // EXPECT_STREQ would tell apart.
  lb->set_int_val(2);
  EXPECT_STREQ(lb->current_text(), "") << "an id without item shows nothing";
  // Each setter writes its own element of the array, x to pos[0] and y to pos[1].
  tr->set_x(12.5f);
  tr->set_y(-3);
  EXPECT_FLOAT_EQ(pos[0], 12.5f);
  EXPECT_FLOAT_EQ(pos[1], -3);
  EXPECT_EQ(calls, 0);
}

TEST(Create, ControlsStartFromTheirLiveVariables) {
  TestWindow w(1002, 748, 400, 200);
  int check = 1, level = 3, hour = 12;
  float pos[2] = {1222, 882};
  // The value is read while the control is being created; no sync_live is needed for the first
  // one.
  EXPECT_EQ(w.gui->add_checkbox_to_panel(nullptr, "c", &check)->get_int_val(), 1);
  // The list has no items yet and still keeps the 3, so an application may add the items after the
  // listbox.
  EXPECT_EQ(w.gui->add_listbox_to_panel(nullptr, "l", &level)->get_int_val(), 3);
  EXPECT_EQ(w.gui->add_spinner_to_panel(nullptr, "s", GLUI_SPINNER_INT, &hour)->get_int_val(), 12);
  GLUI_Translation* t = w.gui->add_translation_to_panel(nullptr, "t", GLUI_TRANSLATION_XY, pos);
  EXPECT_FLOAT_EQ(t->get_x(), 1222);
  EXPECT_FLOAT_EQ(t->get_y(), 882);
}

// ---------------------------------------------------------------- enabled state and names

TEST(Enable, ADisabledPanelDisablesWhatItHolds) {
  TestWindow w(1002, 748, 400, 200);
  GLUI_Panel* outer = w.gui->add_panel("", GLUI_PANEL_NONE);
  GLUI_Panel* inner = w.gui->add_panel_to_panel(outer, "", GLUI_PANEL_EMBOSSED);
  GLUI_Button* b = w.gui->add_button_to_panel(inner, "Go");
  EXPECT_TRUE(b->enabled());
  inner->disable();
  EXPECT_FALSE(b->enabled());
  // A control's own setting and its effective state are two things: enabled() also asks the panels
  // around it. This call changes nothing visible while inner is off, and b comes back by itself
  // once inner is enabled.
  b->enable();
  EXPECT_FALSE(b->enabled()) << "still inside a disabled panel";
  inner->enable();
  EXPECT_TRUE(b->enabled());
  // The effect reaches through more than one level: b and inner were both enabled until now, and
  // outer alone turns them off.
  outer->disable();
  EXPECT_FALSE(b->enabled());
  EXPECT_FALSE(inner->enabled());
}

TEST(Names, SetNameRelabels) {
  TestWindow w(1002, 748, 400, 200);
  GLUI_Button* b = w.gui->add_button_to_panel(nullptr, "Animation");
  GLUI_StaticText* t = w.gui->add_statictext_to_panel(nullptr, "");
  // The names are read back with no frame drawn in between, so the new text must be stored at
  // once. The static text starts empty, the button does not.
  b->set_name("Stop!");
  t->set_name("LOAD: 12 MW");
  EXPECT_STREQ(b->get_name(), "Stop!");
  EXPECT_STREQ(t->get_name(), "LOAD: 12 MW");
}

// ---------------------------------------------------------------- layout

TEST(Layout, ColumnsGoRightAndControlsStackDown) {
  TestWindow w(1002, 748, 600, 200);
  GLUI_Panel* p = w.gui->add_panel("", GLUI_PANEL_NONE);
  GLUI_Button* a = w.gui->add_button_to_panel(p, "A");
  GLUI_Button* b = w.gui->add_button_to_panel(p, "B");
  // The last argument asks for a bar at this column break; the two breaks below pass 0, which is
  // why p->bars ends up with one entry.
  w.gui->add_column_to_panel(p, 1);
  GLUI_Button* c = w.gui->add_button_to_panel(p, "C");
  // Two breaks in a row leave an empty column between C and D. Were the gap 10 and C's right edge
  // at 100, D could start no further left than 120.
  w.gui->add_column_to_panel(p, 0);
  w.gui->add_column_to_panel(p, 0);
  GLUI_Button* d = w.gui->add_button_to_panel(p, "D");
  // Positions and sizes are filled in by the layout, which gets its turn while the loop runs; the
  // checks below depend on it.
  support::pump_for(100);
  EXPECT_EQ(a->lx, b->lx);
  EXPECT_GT(b->ly, a->ly + a->lh - 1) << "stacked without overlap";
  EXPECT_EQ(c->ly, a->ly) << "a new column starts at the top";
  EXPECT_GE(c->lx, a->lx + a->lw) << "to the right of the first column";
  EXPECT_GE(d->lx - (c->lx + c->lw), 2 * gluimpl::metrics::kColGap)
      << "each column break adds a gap, even an empty column";
  // Fatal, because the next lines index the first bar and would read past the end of an empty
  // vector.
  ASSERT_EQ(p->bars.size(), 1u);
  EXPECT_GT(p->bars[0], a->lx + a->lw);
  EXPECT_LT(p->bars[0], c->lx);
}

TEST(Layout, AlignmentAndSizes) {
  TestWindow w(1002, 748, 600, 300);
  GLUI_Panel* p = w.gui->add_panel("", GLUI_PANEL_NONE);
  // Far wider than the buttons, so that left, center and right give clearly different positions.
  p->set_w(500);
  GLUI_Button* left = w.gui->add_button_to_panel(p, "Left");
  GLUI_Button* center = w.gui->add_button_to_panel(p, "Center");
  center->set_alignment(GLUI_ALIGN_CENTER);
  GLUI_Button* right = w.gui->add_button_to_panel(p, "Right");
  right->set_alignment(GLUI_ALIGN_RIGHT);
  GLUI_Panel* tall = w.gui->add_panel_to_panel(p, "", GLUI_PANEL_EMBOSSED);
  tall->set_h(120);
  support::pump_for(100);
  EXPECT_EQ(p->lw, 500);
  EXPECT_LT(left->lx, center->lx);
  EXPECT_LT(center->lx, right->lx);
  // Halving whole pixels loses up to one on either side, hence the tolerance of 2.
  EXPECT_NEAR(center->lx + center->lw / 2, p->lx + p->lw / 2, 2);
  // Right alignment stops at the panel's inner margin, not at its outer edge.
  EXPECT_EQ(right->lx + right->lw, p->lx + p->lw - gluimpl::panel_margin(p));
  EXPECT_EQ(tall->lh, 120);
  // The inner panel sits below the three buttons, so the heights add up: at least 120 + 57 = 177.
  EXPECT_GE(w.gui->height, 120 + 3 * 19) << "the panel window grows with its content";
}

TEST(Layout, AWidthAskedForGivesWayToTheWindow) {
  TestWindow w(1002, 748, 891, 200);
  GLUI_Panel* p = w.gui->add_panel("", GLUI_PANEL_NONE);
  p->set_alignment(GLUI_ALIGN_CENTER);
  // Asks for the full width of the window, which leaves no room for margins. The layout has to
  // give the panel less or it would stick out; only its edges are checked, not the width it ends
  // up with.
  p->set_w(891);
  GLUI_Button* q = w.gui->add_button_to_panel(p, "Quit");
  q->set_alignment(GLUI_ALIGN_RIGHT);
  support::pump_for(100);
  EXPECT_LE(p->lx + p->lw, 891);
  EXPECT_GE(p->lx, 0);
  EXPECT_LT(q->lx + q->lw, 891) << "the right-aligned button keeps off the window's edge";
}

}  // namespace
