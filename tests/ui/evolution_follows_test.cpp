// Every evolution window follows new results: after a what-if its LOAD line gives the branch's
// new flow, the newest window's and the older ones' alike.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "charts/evolution_chart.h"
#include "glui/glui.h"
#include "ui/handles.h"
#include "model/state.h"
#include "tests/support/windows.h"
#include "tests/ui/viewer_harness.h"
#include "ui/commands.h"
#include "ui/sim_window.h"
#include "ui/evolution_window.h"

namespace {

// The LOAD lines of every panel on the screen, sorted.
std::vector<std::string> load_lines_shown() {
  std::vector<std::string> v;
  for (const GLUI* g : GLUI_Master.get_guis())
    for (const GLUI_Control* c : g->get_controls())
      if (dynamic_cast<const GLUI_StaticText*>(c) && std::string(c->get_name()).rfind("LOAD:", 0) == 0)
        v.push_back(c->get_name());
  std::sort(v.begin(), v.end());
  return v;
}

// The LOAD lines branches bs should show at the current hour, sorted.
std::vector<std::string> load_lines_of(std::initializer_list<int> bs) {
  std::vector<std::string> v;
  for (int b : bs) v.push_back(branch_load_text(b, horario));
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace

// After "Simulate" every evolution window kept the LOAD line of the flows before, and only the
// newest window's chart was redrawn.
TEST(EvolutionFollows, RegressionLoadLinesKeepTheFlowsBeforeAWhatIf) {
  tiny_network();
  open_viewer();
  horario = 5;
  for (int b : {0, 2}) {  // as a pick opens them
    selected_branch = b;
    open_evolution_window(b);
  }
  support::pump(20);
  const std::vector<std::string> before = load_lines_shown();
  ASSERT_EQ(before, load_lines_of({0, 2}));

  // 30 MW more from the generator at bus 3 this hour: the swing bus gives 30 MW less.
  sim_bus = 3;
  bus_dsp[2].gen[horario] += 30;
  glutSetWindow(MainWindow);
  control_sim(SIM_SIMULATE);
  support::pump(20);
  const std::vector<std::string> after = load_lines_of({0, 2});
  ASSERT_NE(after, before) << "the what-if moves both branches' flows";
  EXPECT_EQ(load_lines_shown(), after);
}
