// The table control: its values and sorting, its geometry, and its frame (column titles that sort,
// a scrolling list that builds only the rows in view).
//
// Index: values, sorting, geometry, drawing.
#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include <imgui.h>
#include <imgui_internal.h>

#include "glui/internal.h"

using namespace gluimpl;
using namespace gluimpl::metrics;

// ---------------------------------------------------------------- values

void GLUI_Table::add_column(const char* title, int width, int align, bool largest_first) {
  Column c;
  // A std::string must not be built from a null pointer, so a null title becomes an empty one.
  c.title = title ? title : "";
  // At least one pixel each, so the sum that table_column_widths divides by is positive once there
  // is a column.
  c.width = width > 0 ? width : 1;
  c.align = align;
  c.largest_first = largest_first;
  columns.push_back(c);
  changed(this);
}

// The pointer reaches into the column's own string: copy the text if it is needed after another
// add_column, which may move the columns.
const char* GLUI_Table::get_column_title(int column) const {
  return column >= 0 && column < (int)columns.size() ? columns[column].title.c_str() : "";
}

void GLUI_Table::set_rows(int count, GLUI_TableKey k, GLUI_TableText t) {
  key = k;
  text = t;
  rows_changed(count);
}

// Also needed when the count is the same but the values differ: keys are read only in sort_now,
// and clearing sorted is what makes it run again. The choice is kept by row number, so it does not
// follow a row that the application moves.
void GLUI_Table::rows_changed(int count) {
  row_count = count > 0 ? count : 0;
  sorted = false;
  if (int_val >= row_count) {  // the chosen row is gone
    int_val = -1;
    write_live(this);
  }
  changed(this);
}

// A column out of range gives -1, which means the application's own order. Sorting itself waits
// until the order is next asked for or drawn.
void GLUI_Table::sort_by(int column, bool descending) {
  sort_column = column >= 0 && column < (int)columns.size() ? column : -1;
  sort_descending = descending;
  sorted = false;
  sort_changed();
  changed(this);
}

// Keeps the pointers, so the variables must live as long as the table may write to them; either
// may be null. Their old contents are overwritten at once, not read: to restore a saved order,
// pass it to sort_by.
void GLUI_Table::keep_sort_in(int* column, bool* descending) {
  kept_column = column;
  kept_descending = descending;
  sort_changed();
}

void GLUI_Table::sort_changed() {
  if (kept_column) *kept_column = sort_column;
  if (kept_descending) *kept_descending = sort_descending;
}

// Takes the application's row number, not a position in the sorted list; a row out of range clears
// the choice. The control's callback is not run and the list does not scroll.
void GLUI_Table::set_int_val(int row) {
  int_val = row >= 0 && row < row_count ? row : -1;
  float_val = (float)int_val;
  write_live(this);
  changed(this);
}

// Position to row, the inverse of position_of. Either may sort first and so call the application's
// key function.
int GLUI_Table::row_at(int position) {
  if (!sorted) sort_now();
  return position >= 0 && position < row_count ? order[position] : -1;
}

int GLUI_Table::position_of(int row) {
  if (!sorted) sort_now();
  return row >= 0 && row < row_count ? place[row] : -1;
}

// Rounds down, so a first row partly hidden above counts. scroll is as of the last drawn frame.
int GLUI_Table::get_first_shown() const { return (int)(scroll / kTableRowH); }

int GLUI_Table::get_rows_in_view() const { return table_rows(this).h / kTableRowH; }

// Takes a position in the sorted list, so convert a row with position_of first. draw_rows does the
// scrolling in the next frame and then clears the request.
void GLUI_Table::show_position(int position) {
  scroll_to = position;
  changed(this);
}

// ---------------------------------------------------------------- sorting

void GLUI_Table::sort_now() {
  // order maps position to row and place maps row back to position. Keys 5, 9, 7 sorted descending
  // give order 1, 2, 0 and place 2, 0, 1.
  order.resize(row_count);
  std::iota(order.begin(), order.end(), 0);
  if (sort_column >= 0 && key) {
    // Each key read once; equal keys keep the application's order.
    std::vector<double> k(row_count);
    for (int r = 0; r < row_count; ++r) k[r] = key(r, sort_column);
    const bool down = sort_descending;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      const double x = k[a], y = k[b];
      // A number goes before a NaN in both directions, and two NaNs count as equal. Comparing them
      // with < alone would break the consistent ordering that stable_sort requires.
      if (std::isnan(x) || std::isnan(y)) return !std::isnan(x) && std::isnan(y);
      return down ? x > y : x < y;
    });
  }
  place.assign(row_count, -1);
  for (int p = 0; p < row_count; ++p) place[order[p]] = p;
  sorted = true;
}

// ---------------------------------------------------------------- geometry

namespace gluimpl {

int table_width(const GLUI_Table* t) {
  int w = 0;
  for (const GLUI_Table::Column& c : t->columns) w += c.width;
  // The 2 is the one-pixel border on the left and right.
  return w + kScrollbarW + 2;
}

std::vector<int> table_column_widths(const GLUI_Table* t) {
  // A table wider than its columns need shares the rest out in proportion.
  std::vector<int> w;
  int natural = 0;
  for (const GLUI_Table::Column& c : t->columns) natural += c.width;
  const int room = t->lw - kScrollbarW - 2;
  int given = 0;
  for (const GLUI_Table::Column& c : t->columns) {
    // Widths 50, 70 and 80 in a room of 333 become 83, 116 and 133, which is 332; the last column
    // then takes the missing pixel. With too little room the columns keep their own widths.
    const int cw = natural > 0 && room > natural ? (int)((long)c.width * room / natural) : c.width;
    w.push_back(cw);
    given += cw;
  }
  if (!w.empty() && room > natural) w.back() += room - given;  // rounding
  return w;
}

// A column past either end gets a rectangle of zero width.
Rect table_title(const GLUI_Table* t, int column) {
  const std::vector<int> w = table_column_widths(t);
  int x = t->lx + 1;
  for (int c = 0; c < column && c < (int)w.size(); ++c) x += w[c];
  const int cw = column >= 0 && column < (int)w.size() ? w[column] : 0;
  return Rect{x, t->ly + 1, cw, kTableTitleH};
}

// Leaves out the border and the scroll bar; draw_rows adds the bar's width back for its child
// window.
Rect table_rows(const GLUI_Table* t) {
  const int top = t->ly + 1 + kTableTitleH;
  const int h = t->ly + t->lh - 1 - top;
  return Rect{t->lx + 1, top, t->lw - 2 - kScrollbarW, h > 0 ? h : 0};
}

// May lie outside the list's area when the row is scrolled away. If rows were 20 pixels high,
// position 3 at scroll 50 would start 10 pixels below the area's top.
Rect table_row(const GLUI_Table* t, int position) {
  const Rect area = table_rows(t);
  return Rect{area.x, area.y + (int)std::lround(position * kTableRowH - t->scroll), area.w, kTableRowH};
}

// ---------------------------------------------------------------- drawing

namespace {

const ImU32 kWhite = IM_COL32(255, 255, 255, 255);
const ImU32 kShadow = IM_COL32(128, 128, 128, 255);
const ImU32 kGrid = IM_COL32(215, 215, 215, 255);
const ImU32 kStripe = IM_COL32(244, 244, 244, 255);
const ImU32 kHover = IM_COL32(226, 234, 248, 255);

// Text in a cell, aligned, clipped to the cell less a small margin.
void cell_text(ImDrawList* dl, ImFont* f, float x, float y, float w, float h, int align, ImU32 col,
               const char* s) {
  const float pad = 4;
  const float tw = f->CalcTextSizeA(f->FontSize, FLT_MAX, 0, s).x;
  float tx = x + pad;
  if (align == GLUI_ALIGN_RIGHT) tx = x + w - pad - tw;
  if (align == GLUI_ALIGN_CENTER) tx = x + (w - tw) / 2;
  // Text too wide for its cell starts at the left margin whatever its alignment, so its beginning
  // shows and its end is clipped.
  if (tx < x + pad) tx = x + pad;
  const ImVec4 clip(x + 1, y, x + w - 1, y + h);
  dl->AddText(f, f->FontSize, ImVec2(tx, y + (h - f->FontSize) / 2), col, s, nullptr, 0, &clip);
}

// The sort arrow in a title: pointing down for largest first.
void sort_arrow(ImDrawList* dl, float x, float cy, bool down, ImU32 col) {
  const float s = 4;
  if (down)
    dl->AddTriangleFilled(ImVec2(x - s, cy - s / 2), ImVec2(x + s, cy - s / 2), ImVec2(x, cy + s / 2), col);
  else
    dl->AddTriangleFilled(ImVec2(x - s, cy + s / 2), ImVec2(x + s, cy + s / 2), ImVec2(x, cy - s / 2), col);
}

void draw_titles(PanelSurface& ps, GLUI_Table* t, ImFont* f) {
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImU32 ink = ImGui::GetColorU32(ImGuiCol_Text);
  for (int c = 0; c < (int)t->columns.size(); ++c) {
    const Rect r = table_title(t, c);
    const float x = (float)r.x, y = (float)r.y, w = (float)r.w, h = (float)r.h;
    // The titles share one label, so the column number is what gives each button its own ImGui id.
    ImGui::PushID(c);
    ImGui::SetCursorScreenPos(ImVec2(x, y));
    // ImGui asserts on an invisible button of zero width.
    const bool clicked = ImGui::InvisibleButton("##title", ImVec2(w > 1 ? w : 1, h));
    const ImGuiCol fill = ImGui::IsItemActive() ? ImGuiCol_ButtonActive
                          : ImGui::IsItemHovered() ? ImGuiCol_ButtonHovered : ImGuiCol_Button;
    ImGui::PopID();
    // A raised cell: light top and left edges, dark bottom and right.
    dl->AddRectFilled(ImVec2(x, y), ImVec2(x + w, y + h), ImGui::GetColorU32(fill));
    dl->AddLine(ImVec2(x, y), ImVec2(x + w, y), kWhite);
    dl->AddLine(ImVec2(x, y), ImVec2(x, y + h), kWhite);
    dl->AddLine(ImVec2(x, y + h - 1), ImVec2(x + w, y + h - 1), kShadow);
    dl->AddLine(ImVec2(x + w - 1, y), ImVec2(x + w - 1, y + h), kShadow);
    const bool sorted_here = t->sort_column == c;
    // The sorted column's title gives up 12 pixels on the right, so that the arrow does not cover
    // it.
    cell_text(dl, f, x, y, sorted_here ? w - 12 : w, h, t->columns[c].align, ink, t->columns[c].title.c_str());
    if (sorted_here) sort_arrow(dl, x + w - 9, y + h / 2, t->sort_descending, ink);
    if (clicked) {
      // The sorted column again: the other way round; another: its own first order.
      if (sorted_here)
        t->sort_descending = !t->sort_descending;
      else {
        t->sort_column = c;
        t->sort_descending = t->columns[c].largest_first;
      }
      t->sort_changed();
      // Only marks the order as stale; draw_table sorts again before it draws the rows.
      t->sorted = false;
      // The row's new position is unknown until that sort, so -2 stands for "the chosen row" and
      // draw_rows looks it up.
      if (t->int_val >= 0) t->scroll_to = -2;  // the chosen row stays in view
      ps.post_redisplay();
    }
  }
}

// Where the list must scroll to bring position p into view; -1 when it is in view already.
float scroll_for(const GLUI_Table* t, int p, float height) {
  // Scrolls no further than needed. With rows of 20 in a view of 100 at scroll 50, position 2 (40
  // to 60) gives 40 and position 7 (140 to 160) gives 60.
  const float top = (float)p * kTableRowH, bottom = top + kTableRowH;
  if (top < t->scroll) return top;
  if (bottom > t->scroll + height) return bottom - height;
  return -1;
}

// Needs order and place to be up to date, as it indexes both without checking; draw_table sees to
// that.
void draw_rows(PanelSurface& ps, GLUI_Table* t, ImFont* f) {
  const Rect area = table_rows(t);
  // Returning here leaves a scroll request pending until the list has some height.
  if (area.h <= 0) return;
  const float w = (float)area.w, h = (float)area.h;
  if (t->scroll_to == -2) t->scroll_to = t->int_val >= 0 ? t->place[t->int_val] : -1;
  if (t->scroll_to >= 0) {
    const float to = scroll_for(t, t->scroll_to, h);
    // A negative x leaves the horizontal scroll as it is.
    if (to >= 0) ImGui::SetNextWindowScroll(ImVec2(-1.0f, to));
    t->scroll_to = -1;
  }
  ImGui::SetCursorScreenPos(ImVec2((float)area.x, (float)area.y));
  ImGui::PushStyleColor(ImGuiCol_ChildBg, kWhite);
  ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, (float)kScrollbarW);
  ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarRounding, 0.0f);
  // The scroll bar is shown even for a short list, so the columns keep the same room whatever the
  // row count.
  ImGui::BeginChild("##rows", ImVec2(w + kScrollbarW, h), false, ImGuiWindowFlags_AlwaysVerticalScrollbar);
  t->scroll = ImGui::GetScrollY();
  // Fetched after BeginChild: this is the child's own list, which clips partly hidden rows to the
  // area.
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 origin = ImGui::GetCursorScreenPos();  // the top of the list, scrolled
  const std::vector<int> widths = table_column_widths(t);
  const ImU32 ink = ImGui::GetColorU32(ImGuiCol_Text);

  // Only the rows in view: the first one partly hidden above, the last one partly below.
  const int first = std::max(0, (int)(t->scroll / kTableRowH));
  const int last = std::min(t->row_count, (int)((t->scroll + h) / kTableRowH) + 1);
  char buffer[128];
  for (int p = first; p < last; ++p) {
    const int row = t->order[p];
    const float y = origin.y + (float)p * kTableRowH;
    ImGui::SetCursorScreenPos(ImVec2(origin.x, y));
    ImGui::PushID(p);
    const bool chosen_now = ImGui::InvisibleButton("##row", ImVec2(w, (float)kTableRowH));
    const bool hovered = ImGui::IsItemHovered();
    ImGui::PopID();
    const bool chosen = row == t->int_val;
    if (chosen)
      dl->AddRectFilled(ImVec2(origin.x, y), ImVec2(origin.x + w, y + kTableRowH), ImGui::GetColorU32(ImGuiCol_Header));
    else if (hovered)
      dl->AddRectFilled(ImVec2(origin.x, y), ImVec2(origin.x + w, y + kTableRowH), kHover);
    else if (p % 2)
      dl->AddRectFilled(ImVec2(origin.x, y), ImVec2(origin.x + w, y + kTableRowH), kStripe);
    float x = origin.x;
    for (int c = 0; c < (int)widths.size(); ++c) {
      // Emptied for each cell, so a text function that writes nothing leaves a blank and not the
      // previous cell's text. The terminator set afterwards bounds a text that fills the buffer.
      buffer[0] = '\0';
      if (t->text) t->text(row, c, buffer, sizeof buffer);
      buffer[sizeof buffer - 1] = '\0';
      cell_text(dl, f, x, y, (float)widths[c], (float)kTableRowH, t->columns[c].align, chosen ? kWhite : ink, buffer);
      x += (float)widths[c];
    }
    if (chosen_now) {
      // Chosen on the release over the row: value and live variable first, then the callback.
      t->int_val = row;
      t->float_val = (float)row;
      write_live(t);
      // Surface::frame runs it once the frame is finished, so a callback that changes the rows
      // does not disturb this loop.
      ps.defer_callback(t);
    }
  }
  // Lines between the columns, the length of the list in view.
  float x = origin.x;
  // Written as c + 1 < size because size - 1 would wrap round for a table without columns. The
  // last column gets no line.
  for (size_t c = 0; c + 1 < widths.size(); ++c) {
    x += (float)widths[c];
    dl->AddLine(ImVec2(x - 1, (float)area.y), ImVec2(x - 1, (float)(area.y + area.h)), kGrid);
  }
  // The list's whole height, so that the scroll bar knows it.
  ImGui::SetCursorScreenPos(ImVec2(origin.x, origin.y + (float)t->row_count * kTableRowH));
  ImGui::Dummy(ImVec2(0, 0));
  ImGui::EndChild();
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor();
}

}  // namespace

// The order of steps matters: a title click makes the sort stale, and draw_rows relies on a fresh
// one. The border goes last, over the edges of what was drawn before.
void draw_table(PanelSurface& ps, GLUI_Table* t, ImFont* f) {
  if (!t->sorted) t->sort_now();
  draw_titles(ps, t, f);
  if (!t->sorted) t->sort_now();  // a title clicked this frame
  draw_rows(ps, t, f);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRect(ImVec2((float)t->lx, (float)t->ly), ImVec2((float)(t->lx + t->lw), (float)(t->ly + t->lh)),
              ImGui::GetColorU32(ImGuiCol_Border));
}

}  // namespace gluimpl
