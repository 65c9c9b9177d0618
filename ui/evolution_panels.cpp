// The open evolution windows, kept in one list.
#include "ui/evolution_panels.h"

#include "charts/chart_frame.h"

std::vector<Evolution_Panel>& evolution_panels() {
  // Never destroyed: at exit the windowing library closes the windows still open, after the
  // program's statics are gone, and each close looks its window up here.
  static auto* panels = new std::vector<Evolution_Panel>;
  return *panels;
}

Evolution_Panel* find_evolution_panel(int win) {
  if (win <= 0) return nullptr;
  for (auto& p : evolution_panels())
    if (p.window == win) return &p;
  return nullptr;
}

Evolution_Panel* find_evolution_branch(int b) {
  for (auto& p : evolution_panels())
    if (p.branch == b) return &p;
  return nullptr;
}

Evolution_Panel newest_evolution_panel() {
  const auto& panels = evolution_panels();
  return panels.empty() ? Evolution_Panel{} : panels.back();
}

int evolution_window_count() { return (int)evolution_panels().size(); }

int evolution_window_branch(int win) {
  const Evolution_Panel* p = find_evolution_panel(win);
  return p ? p->branch : -1;
}

void post_evolution_redisplays() {
  for (const Evolution_Panel& p : evolution_panels()) post_redisplay(p.window);
}
