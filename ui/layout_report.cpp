// Rectangles of the panel controls on standard output, when GRIDDAY_PRINT_RECTS=1.
#include "ui/layout_report.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "glui/glui.h"
#include "glui/internal.h"
#include "ui/handles.h"

namespace {

constexpr int kSettleMs = 400;  // a few frames: the layout is made when a panel is first drawn

bool enabled() {
  const char* v = std::getenv("GRIDDAY_PRINT_RECTS");
  return v && std::strcmp(v, "1") == 0;
}

void print_panel(GLUI* g, const char* tag) {
  using namespace gluimpl;
  if (!g) return;
  PanelSurface* ps = panel_of(g);
  auto out = [&](const std::string& name, const Rect& r) {
    std::printf("rect %s/%s %d %d %d %d\n", tag, name.c_str(), g->x + r.x, g->y + r.y, r.w, r.h);
  };
  out("#panel", Rect{0, 0, g->width, g->height});
  for (GLUI_Control* c : g->controls) {
    if (c->name.empty()) continue;
    out(c->name, Rect{c->lx, c->ly, c->lw, c->lh});
    if (auto* s = dynamic_cast<GLUI_Spinner*>(c)) {
      out(c->name + "#field", spinner_field(s));
      out(c->name + "#arrows", spinner_arrows(s));
    } else if (auto* l = dynamic_cast<GLUI_Listbox*>(c)) {
      if (ps) out(c->name + "#box", listbox_box(ps->font, l));
    } else if (auto* t = dynamic_cast<GLUI_Translation*>(c)) {
      out(c->name + "#pad", translation_pad(t));
    }
  }
}

void print_all(int) {
  print_panel(glui_main, "main");
  print_panel(glui_detail, "detail");
  print_panel(glui_sim, "sim");
  print_panel(glui_evolution, "evolution");
  std::printf("rects done\n");
  std::fflush(stdout);
}

}  // namespace

void report_layout_soon() {
  if (enabled()) glutTimerFunc(kSettleMs, print_all, 0);
}
