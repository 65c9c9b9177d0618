// Sizes and places the controls of a panel window: columns side by side inside each panel,
// controls stacked top to bottom inside each column.
#include <cfloat>
#include <cmath>
#include <vector>

#include <imgui.h>

#include "glui/glui.h"
#include "glui/internal.h"

namespace gluimpl {

using namespace metrics;

// Null or empty text measures 0. Other text is measured at the font's own size without wrapping,
// and rounded up so that a fractional last pixel still gets room.
int text_width(ImFont* font, const char* text) {
  if (!text || !*text) return 0;
  return (int)std::ceil(font->CalcTextSizeA(font->FontSize, FLT_MAX, 0, text).x);
}

// An unnamed control gets neither label width nor gap, so it needs no more than its field or box.
static int label_part(ImFont* f, const std::string& name) {
  return name.empty() ? 0 : text_width(f, name.c_str()) + kLabelGap;
}

int listbox_box_width(ImFont* f, const GLUI_Listbox* l) {
  int widest = 0;
  for (const auto& it : l->items) {
    int tw = text_width(f, it.second.c_str());
    if (tw > widest) widest = tw;
  }
  // Room beside the widest item for padding and the arrow. A widest item of 30 pixels gives 55,
  // raised to the minimum of 60; one of 50 gives 75.
  int box = widest + 12 + kArrowsW;
  return box < 60 ? 60 : box;
}

Rect control_rect(const GLUI_Control* c) { return Rect{c->lx, c->ly, c->lw, c->lh}; }

Rect spinner_field(const GLUI_Spinner* s) {
  int field_w = s->data_type == GLUI_SPINNER_INT ? kIntFieldW : kFloatFieldW;
  // Counted from the right edge, so extra width goes between label and field. An integer spinner
  // at lx 10 with lw 150 has its field at 10 + 150 - 13 - 44 = 103.
  return Rect{s->lx + s->lw - kArrowsW - field_w, s->ly, field_w, kLineH};
}

Rect spinner_arrows(const GLUI_Spinner* s) {
  return Rect{s->lx + s->lw - kArrowsW, s->ly, kArrowsW, kLineH};
}

Rect listbox_box(ImFont* font, const GLUI_Listbox* l) {
  int box_w = listbox_box_width(font, l);
  return Rect{l->lx + l->lw - box_w, l->ly, box_w, kLineH};
}

Rect translation_pad(const GLUI_Translation* t) {
  return Rect{t->lx + (t->lw - kPadSize) / 2, t->ly, kPadSize, kPadSize};
}

int panel_margin(const GLUI_Panel* p) {
  return p->frame == GLUI_PANEL_EMBOSSED ? kMarginFramed : kMarginPlain;
}

// Extra room above the contents of a framed panel whose title sits on its top edge.
int panel_title_room(const GLUI_Panel* p, ImFont* f) {
  // Half the text height plus 2 pixels: a font size of 13 gives 6 + 2 = 8.
  return p->frame == GLUI_PANEL_EMBOSSED && !p->name.empty() ? (int)f->FontSize / 2 + 2 : 0;
}

namespace {

struct Column {
  std::vector<GLUI_Control*> items;
  int gap_before = 0;  // pixels between this column and the previous one
  bool bar = false;    // a vertical line in that gap
  int width = 0, height = 0;
  int x = 0;
};

// A GLUI_Column child is a divider, not an item: children A, B, divider, C become the columns [A,
// B] and [C]. The list starts with one column, so back() is valid even for a panel without
// children.
std::vector<Column> columns_of(GLUI_Panel* p) {
  std::vector<Column> cols(1);
  for (GLUI_Control* c : p->children) {
    if (auto* col = dynamic_cast<GLUI_Column*>(c)) {
      Column next;
      next.bar = col->draw_bar != 0;
      // With a bar the gap is 6 + 1 + 6 = 13 pixels, leaving the line equal space on both sides.
      next.gap_before = next.bar ? 2 * kColGap + 1 : kColGap;
      cols.push_back(next);
    } else {
      cols.back().items.push_back(c);
    }
  }
  return cols;
}

void measure(GLUI_Control* c, ImFont* f);

void measure_panel(GLUI_Panel* p, ImFont* f) {
  std::vector<Column> cols = columns_of(p);
  int cw = 0, ch = 0;
  for (Column& col : cols) {
    for (size_t i = 0; i < col.items.size(); ++i) {
      measure(col.items[i], f);
      if (col.items[i]->mw > col.width) col.width = col.items[i]->mw;
      // The gap is added from the second item on: three 19-pixel lines need 19 + 22 + 22 = 63.
      col.height += col.items[i]->mh + (i ? kVGap : 0);
    }
    cw += col.gap_before + col.width;
    if (col.height > ch) ch = col.height;
  }
  int m = panel_margin(p);
  p->mw = cw + 2 * m;
  p->mh = ch + 2 * m + panel_title_room(p, f);
}

void measure(GLUI_Control* c, ImFont* f) {
  int tw = text_width(f, c->name.c_str());
  if (auto* p = dynamic_cast<GLUI_Panel*>(c)) {
    measure_panel(p, f);
  } else if (dynamic_cast<GLUI_Checkbox*>(c)) {
    c->mw = kBoxSize + kLabelGap + tw;
    c->mh = kLineH;
  } else if (auto* s = dynamic_cast<GLUI_Spinner*>(c)) {
    int field = s->data_type == GLUI_SPINNER_INT ? kIntFieldW : kFloatFieldW;
    c->mw = label_part(f, c->name) + field + kArrowsW;
    c->mh = kLineH;
  } else if (dynamic_cast<GLUI_Button*>(c)) {
    c->mw = tw + 20 < kButtonMinW ? kButtonMinW : tw + 20;
    c->mh = kLineH;
  } else if (auto* l = dynamic_cast<GLUI_Listbox*>(c)) {
    c->mw = label_part(f, c->name) + listbox_box_width(f, l);
    c->mh = kLineH;
  } else if (dynamic_cast<GLUI_Translation*>(c)) {
    c->mw = tw > kPadSize ? tw : kPadSize;
    c->mh = kPadSize + 2 + (int)f->FontSize;
  } else if (dynamic_cast<GLUI_Separator*>(c)) {
    c->mw = 20;
    c->mh = kSeparatorH;
  } else if (auto* t = dynamic_cast<GLUI_Table*>(c)) {
    c->mw = table_width(t);
    c->mh = kTableTitleH + kTableRows * kTableRowH + 2;
  } else {  // static text (an empty one is a spacer line)
    c->mw = tw;
    c->mh = kLineH;
  }
  // Kept before the requested size is applied, because layout() uses it as the floor when it
  // narrows a control. The requested w and h can only enlarge a control here.
  c->content_w = c->mw;
  if (c->w > c->mw) c->mw = c->w;
  if (c->h > c->mh) c->mh = c->h;
}

void place(GLUI_Control* c, int x, int y, int width, ImFont* f);

// Needs mw and mh from the measuring pass and the panel's own box from place(). Columns are
// rebuilt from the stored mw values, not measured again, so a width narrowed by layout() survives.
void place_panel(GLUI_Panel* p, ImFont* f) {
  std::vector<Column> cols = columns_of(p);
  int m = panel_margin(p);
  int inner = p->lw - 2 * m;
  int natural = 0;
  for (Column& col : cols) {
    for (GLUI_Control* c : col.items)
      if (c->mw > col.width) col.width = c->mw;
    natural += col.gap_before + col.width;
  }
  int extra = inner - natural;
  if (extra > 0) {
    if (cols.size() == 1) {
      cols[0].width += extra;  // one column: alignment works across the whole panel
    } else {
      // Several columns: the spare width goes into the gaps, so the columns spread out evenly.
      int gaps = (int)cols.size() - 1;
      // The division's remainder goes one pixel at a time to the leftmost gaps: 11 spare pixels
      // over three gaps add 4, 4 and 3. Column 0 has no gap before it.
      for (int i = 1; i <= gaps; ++i)
        cols[i].gap_before += extra / gaps + (i <= extra % gaps ? 1 : 0);
    }
  }
  int x = p->lx + m;
  int top = p->ly + m + panel_title_room(p, f);
  p->bars.clear();
  for (Column& col : cols) {
    // Must run before x advances: x is still the right edge of the previous column, so half the
    // gap lands on its middle.
    if (col.bar) p->bars.push_back(x + col.gap_before / 2);
    x += col.gap_before;
    col.x = x;
    int y = top;
    for (GLUI_Control* c : col.items) {
      // A separator stretches over its column; other controls, nested panels included, keep their
      // measured width.
      int w = dynamic_cast<GLUI_Separator*>(c) ? col.width : c->mw;
      int cx = col.x;
      if (c->alignment == GLUI_ALIGN_CENTER) cx += (col.width - w) / 2;
      if (c->alignment == GLUI_ALIGN_RIGHT) cx += col.width - w;
      place(c, cx, y, w, f);
      y += c->mh + kVGap;
    }
    x += col.width;
  }
}

// The box is stored before descending, since place_panel() reads lx, ly and lw to position the
// children.
void place(GLUI_Control* c, int x, int y, int width, ImFont* f) {
  c->lx = x;
  c->ly = y;
  c->lw = width;
  c->lh = c->mh;
  if (auto* p = dynamic_cast<GLUI_Panel*>(c)) place_panel(p, f);
}

}  // namespace

int layout(GLUI* g, ImFont* font, int window_width) {
  GLUI_Panel& root = g->root;
  root.frame = GLUI_PANEL_NONE;
  measure(&root, font);
  // A width asked with set_w gives way to the window's width, down to what the content needs.
  int room = window_width - 2 * kMarginPlain;
  bool clamped = false;
  for (GLUI_Control* c : root.children) {
    // With 196 pixels of room, a control asked to be 250 wide shrinks to 196 if its content needs
    // 120, but only to 210 if its content needs 210. Only direct children of the root are
    // narrowed.
    if (c->mw > room && c->w > 0) {
      c->mw = c->content_w > room ? c->content_w : room;
      clamped = true;
    }
  }
  // root.mw still holds the width from before the narrowing; left as it was, it would keep the
  // root wider than needed.
  if (clamped) {
    int widest = 0;
    for (GLUI_Control* c : root.children)
      if (c->mw > widest) widest = c->mw;
    root.mw = widest + 2 * kMarginPlain;
  }
  place(&root, 0, 0, window_width > root.mw ? window_width : root.mw, font);
  return root.mh;
}

}  // namespace gluimpl
