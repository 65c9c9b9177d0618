// The table control: its order (a column either way, ties in the application's order, NaN last),
// a list that reads only the rows in view and sorts only when the rows or the sort change, and
// real input: a click on a title sorts, a click on a row chooses it, the wheel scrolls.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/glui/test_window.h"
#include "tests/support/panels.h"

namespace {

using gluitest::TestWindow;

constexpr int kX = 330, kY = 300;

// The application's rows, three values each, and how often the table read them.
std::vector<std::array<double, 3>> data;
long key_reads = 0, text_reads = 0;

double key_of(int row, int column) {
  ++key_reads;
  return data[row][column];
}

void text_of(int row, int column, char* out, int size) {
  ++text_reads;
  std::snprintf(out, size, "%g", data[row][column]);
}

struct Choice {
  int live;  // the live variable as the callback saw it
  int window;
};
std::vector<Choice> choices;
int chosen = -1;
void on_row(int) { choices.push_back({chosen, glutGetWindow()}); }

std::vector<int> shown_order(GLUI_Table& t) {
  std::vector<int> v;
  for (int p = 0; p < t.get_row_count(); ++p) v.push_back(t.row_at(p));
  return v;
}

TEST(SortableTable, SortsByAColumnEitherWayTiesInRowOrderAndNaNLast) {
  const double nan = std::nan("");
  data = {{3, nan, 5}, {1, 2, 5}, {3, 1, 4}, {2, 2, 6}};
  GLUI_Table t;  // no window: the order alone
  for (const char* title : {"a", "b", "c"}) t.add_column(title, 40);
  int live = -1;
  t.live = &live;
  t.set_rows(4, key_of, text_of);
  struct Case {
    int column;
    bool descending;
    std::vector<int> order;
  };
  const Case cases[] = {
      {-1, false, {0, 1, 2, 3}},  // the application's own order
      {0, false, {1, 3, 0, 2}},   // 3 and 3 tie: rows 0, 2 as the application has them
      {0, true, {0, 2, 3, 1}},
      {1, false, {2, 1, 3, 0}},   // NaN last
      {1, true, {1, 3, 2, 0}},    // ... either way
      {2, true, {3, 0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("column " + std::to_string(c.column) + (c.descending ? " down" : " up"));
    t.sort_by(c.column, c.descending);
    EXPECT_EQ(shown_order(t), c.order);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(t.position_of(t.row_at(p)), p);
  }
  EXPECT_EQ(t.row_at(-1), -1);
  EXPECT_EQ(t.row_at(4), -1);
  EXPECT_EQ(t.position_of(9), -1);

  // A chosen row that the rows no longer hold is let go, in the live variable too.
  t.set_int_val(3);
  EXPECT_EQ(live, 3);
  t.rows_changed(2);
  EXPECT_EQ(t.get_int_val(), -1);
  EXPECT_EQ(live, -1);
  EXPECT_EQ(shown_order(t), (std::vector<int>{0, 1}));
  t.set_int_val(7);  // not a row
  EXPECT_EQ(t.get_int_val(), -1);
}

// A window with a table of many rows, as the application would build it.
struct Big : TestWindow {
  GLUI_Table* table;
  explicit Big(int rows) : TestWindow(kX, kY, 560, 420) {
    data.resize(rows);
    for (int r = 0; r < rows; ++r)  // column 1 holds r * 7 mod rows: every value once
      data[r] = {double(r % 10), double((r * 7L) % rows), double(rows - r)};
    chosen = -1;
    choices.clear();
    table = gui->add_table_to_panel(nullptr, "table", &chosen, 31, on_row);
    table->add_column("Tens", 60, GLUI_ALIGN_LEFT);
    table->add_column("Load %", 90, GLUI_ALIGN_RIGHT, true);
    table->add_column("Rest", 90, GLUI_ALIGN_RIGHT);
    table->set_h(340);
    table->set_rows(rows, key_of, text_of);
    support::wait_panel_shown(gui);
  }
  // Draws the panel once more and waits for that frame.
  void redraw() {
    const long until = surface()->frames_drawn + 1;
    surface()->post_redisplay();
    EXPECT_TRUE(support::pump_until([&] { return surface()->frames_drawn >= until; }));
  }
  // Position p lies wholly in the list's area as last drawn.
  bool in_view(int p) const {
    const gluimpl::Rect area = gluimpl::table_rows(table), r = gluimpl::table_row(table, p);
    return r.y >= area.y && r.y + r.h <= area.y + area.h;
  }
  void click_row(int position) { support::click_panel(gui, gluimpl::table_row(table, position), 0.3, 0.5); }
  void click_title(int column) { support::click_panel(gui, gluimpl::table_title(table, column)); }
};

TEST(SortableTable, TwentyThousandRowsAreReadOnlyInViewAndSortedOnlyWhenTheyChange) {
  Big w(20000);
  const int in_view = w.table->get_rows_in_view();
  ASSERT_GE(in_view, 15);
  key_reads = 0;
  w.table->sort_by(1, true);
  w.redraw();
  EXPECT_EQ(key_reads, 20000) << "one key per row for the new order";
  EXPECT_EQ(data[w.table->row_at(0)][1], 19999);

  // Frames that change nothing read no key and only the cells in view.
  key_reads = text_reads = 0;
  for (int k = 0; k < 5; ++k) w.redraw();
  EXPECT_EQ(key_reads, 0);
  EXPECT_GT(text_reads, 0);
  EXPECT_LE(text_reads, 5L * (in_view + 2) * 3) << "rows out of view were read";

  // New values: sorted again, once.
  key_reads = 0;
  data[123][1] = 1e9;
  w.table->rows_changed(20000);
  w.redraw();
  EXPECT_EQ(key_reads, 20000);
  EXPECT_EQ(w.table->row_at(0), 123);
}

TEST(SortableTable, TitleClicksSortAndRowClicksChooseTheApplicationsRow) {
  Big w(500);
  // "Load %" sorts largest first, a second click smallest first; "Rest" smallest first.
  w.click_title(1);
  ASSERT_TRUE(support::pump_until([&] { return w.table->get_sort_column() == 1; }));
  EXPECT_TRUE(w.table->get_sort_descending());
  EXPECT_EQ(data[w.table->row_at(0)][1], 499);
  w.click_title(1);
  ASSERT_TRUE(support::pump_until([&] { return !w.table->get_sort_descending(); }));
  EXPECT_EQ(data[w.table->row_at(0)][1], 0);
  w.click_title(2);
  ASSERT_TRUE(support::pump_until([&] { return w.table->get_sort_column() == 2; }));
  EXPECT_FALSE(w.table->get_sort_descending());
  EXPECT_EQ(w.table->row_at(0), 499);  // Rest = 500 - r: the last row first

  // A row click gives the application's row, not its place in the list; once per click.
  const int want = w.table->row_at(3);
  w.click_row(3);
  ASSERT_TRUE(support::pump_until([&] { return !choices.empty(); }));
  w.redraw();
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(choices[0].live, want) << "the live variable holds the row before the callback";
  EXPECT_EQ(choices[0].window, w.gfx) << "the main graphics window is current";
  EXPECT_EQ(w.table->get_int_val(), want);

  // The chosen row is drawn highlighted, in its place.
  const gluimpl::Rect r = gluimpl::table_row(w.table, 3);
  const support::Picture shown = support::capture(w.gui->window);
  EXPECT_GT(shown.count(support::Rgb{51, 97, 168}, r.x, r.y, r.x + r.w - 1, r.y + r.h - 1, 2), r.w * r.h / 2);
  const gluimpl::Rect other = gluimpl::table_row(w.table, 5);
  EXPECT_EQ(shown.count(support::Rgb{51, 97, 168}, other.x, other.y, other.x + other.w - 1, other.y + other.h - 1, 2), 0);

  // Sorting again keeps the chosen row, now elsewhere, and in view.
  w.click_title(0);
  ASSERT_TRUE(support::pump_until([&] { return w.table->get_sort_column() == 0; }));
  w.redraw();
  const int p = w.table->position_of(want);
  EXPECT_GT(p, w.table->get_rows_in_view()) << "the chosen row moved out of the first page";
  EXPECT_TRUE(w.in_view(p));
}

TEST(SortableTable, TheWheelScrollsAndARowClickedThereIsTheOneShown) {
  Big w(20000);
  w.table->sort_by(2, false);
  int x, y;
  support::panel_point(w.gui, gluimpl::table_rows(w.table), 0.5, 0.5, &x, &y);
  support::xdo("mousemove " + std::to_string(x) + " " + std::to_string(y), 60);
  for (int k = 0; k < 3; ++k) support::xdo("click 5", 60);
  ASSERT_TRUE(support::pump_until([&] { return w.table->get_first_shown() >= 6; }))
      << "three notches down scroll several rows";
  w.redraw();
  const int first = w.table->get_first_shown() + 1;  // the first row wholly in view
  const int want = w.table->row_at(first);
  w.click_row(first);
  ASSERT_TRUE(support::pump_until([&] { return !choices.empty(); }));
  EXPECT_EQ(choices.back().live, want);
  support::xdo("click 4", 60);
  ASSERT_TRUE(support::pump_until([&] { return w.table->get_first_shown() < first - 1; }))
      << "a notch up scrolls back";

  // The program brings a far row into view.
  w.table->show_position(15000);
  ASSERT_TRUE(support::pump_until([&] { return w.in_view(15000); }));
}

}  // namespace
