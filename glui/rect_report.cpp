// The "rect" lines of a panel's controls, as laid out when the panel was last drawn.
#include "glui/rect_report.h"

#include <cstdio>
#include <string>

#include "glui/internal.h"

// Turns a panel's layout into printed lines: the geometry helpers give each named control's
// rectangle, which is shifted from panel to parent-window pixels. Controls with clickable parts
// add lines for them after their own.
void print_control_rects(GLUI* g, const char* tag) {
  using namespace gluimpl;
  if (!g) return;
  PanelSurface* ps = panel_of(g);
  auto out = [&](const std::string& name, const Rect& r) {
    // r is relative to the panel: a control at y 12 in a panel placed at y 500 prints 512.
    std::printf("rect %s/%s %d %d %d %d\n", tag, name.c_str(), g->x + r.x, g->y + r.y, r.w, r.h);
  };
  out("#panel", Rect{0, 0, g->width, g->height});
  for (GLUI_Control* c : g->controls) {
    if (c->name.empty()) continue;
    out(c->name, control_rect(c));
    if (auto* s = dynamic_cast<GLUI_Spinner*>(c)) {
      out(c->name + "#field", spinner_field(s));
      out(c->name + "#arrows", spinner_arrows(s));
    } else if (auto* l = dynamic_cast<GLUI_Listbox*>(c)) {
      // Finding the box needs the surface's font, so a panel without a surface gets no box line.
      if (ps) out(c->name + "#box", listbox_box(ps->font, l));
    } else if (auto* t = dynamic_cast<GLUI_Translation*>(c)) {
      out(c->name + "#pad", translation_pad(t));
    } else if (auto* tb = dynamic_cast<GLUI_Table*>(c)) {
      for (int k = 0; k < tb->get_column_count(); ++k) out(c->name + "#title" + std::to_string(k), table_title(tb, k));
      out(c->name + "#rows", table_rows(tb));
    }
  }
}
