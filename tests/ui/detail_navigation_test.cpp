// Finding one's way in the detail window with real input: the wheel zooms about the pointer, a
// middle or left drag pans, "f" finds a bus by number or name; "Zoom:" and "Navigation" follow.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "glui/glui.h"
#include "model/bus_numbers.h"
#include "ui/handles.h"
#include "model/loader.h"
#include "model/state.h"
#include "model/symbol_scale.h"
#include "tests/support/panels.h"
#include "tests/ui/viewer_harness.h"
#include "ui/detail_window.h"
#include "ui/control_ids.h"
#include "ui/evolution_panels.h"
#include "ui/evolution_window.h"
#include "ui/find_bus.h"
#include "ui/sim_window.h"
#include "ui/sync_controls.h"

namespace {

class Navigation : public ::testing::Test {
 protected:
  void SetUp() override {
    tiny_network();
    std::strcpy(bus[2].name, "Zar Ized");
    open_viewer();
    processMouse3(GLUT_LEFT_BUTTON, GLUT_DOWN, 310, 218);
    support::wait_panel_shown(glui_detail);
    support::pump_for(200);
    d = support::geometry(DetailWindow);
  }
  // Moves the pointer to detail pixel (x, y) and runs the xdotool words there.
  void at(int x, int y, const std::string& words) {
    support::xdo("mousemove " + std::to_string(d.x + x) + " " + std::to_string(d.y + y) + " " + words, 150);
  }
  // "f", the text typed, Return: waits until the find field has closed.
  void find(const std::string& typed) {
    support::key_over(DetailWindow, "f");
    ASSERT_TRUE(support::pump_until([] { return find_open != 0; }, 5000));
    for (char k : typed) support::key_over(DetailWindow, std::string(1, k));
    support::key_over(DetailWindow, "Return");
    ASSERT_TRUE(support::pump_until([] { return find_open == 0; }, 5000));
  }
  void controls_follow() {
    EXPECT_FLOAT_EQ(zoom->get_float_val(), zf);
    EXPECT_FLOAT_EQ(detail_translation->get_x(), center[0]);
    EXPECT_FLOAT_EQ(detail_translation->get_y(), center[1]);
  }
  support::Geometry d;
};

}  // namespace

TEST_F(Navigation, WheelZoomsAboutThePointer) {
  const int px = 200, py = 120;
  float wx, wy;
  detail_point(px, py, &wx, &wy);
  struct Step {
    const char* words;
    float zf_after;
  };
  // Each notch multiplies or divides the zoom by 1.25.
  const Step steps[] = {{"click 4", 2.5f}, {"click 4", 3.125f}, {"click 5", 2.5f}, {"click 5", 2.0f}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.words);
    at(px, py, s.words);
    ASSERT_TRUE(support::pump_until([&] { return zf == s.zf_after; }, 5000)) << "zoom " << zf;
    support::pump_for(100);
    float ax, ay;
    detail_point(px, py, &ax, &ay);
    EXPECT_NEAR(ax, wx, 1.0) << "the point under the pointer moved";
    EXPECT_NEAR(ay, wy, 1.0);
    controls_follow();
  }
}

TEST_F(Navigation, MiddleAndLeftDragsPan) {
  for (int button : {2, 2, 1}) {
    SCOPED_TRACE(button);
    float wx, wy;
    detail_point(300, 150, &wx, &wy);
    const std::string b = std::to_string(button);
    at(300, 150, "mousedown " + b);
    for (int k = 1; k <= 6; ++k) at(300 + 10 * k, 150 + 5 * k, "");
    at(360, 180, "mouseup " + b);
    support::pump_for(200);
    // The diagram point that was under the pointer went with it.
    int x, y;
    detail_pixel(wx, wy, &x, &y);
    EXPECT_NEAR(x, 360, 2);
    EXPECT_NEAR(y, 180, 2);
    EXPECT_FLOAT_EQ(zf, 2);
    controls_follow();
  }
}

TEST_F(Navigation, FindShowsTheLevelOfTheBusFound) {
  // Bus 3's branches (ring sides 2-3 and 3-4) at the 11 kV level: hidden while 138 kV is shown.
  branch[1].circuit = branch[2].circuit = 3;
  ASSERT_EQ(current_circuit, 1);
  for (int k = 0; k < 2; ++k) {
    find("3");
    EXPECT_EQ(current_circuit, 3);
    EXPECT_EQ(main_circuit_list->get_int_val(), 3);
    EXPECT_EQ(detail_circuit_list->get_int_val(), 3);
  }
  // A bus shown at the level in force leaves it as it is.
  find("1");
  EXPECT_EQ(current_circuit, 3);
}

TEST_F(Navigation, FindCentresMarksAndSaysWhenThereIsNoSuchBus) {
  struct Case {
    const char* typed;
    int bus;  // row, -1 none
  };
  const Case cases[] = {{"3", 2}, {"3", 2}, {"ized", 2}, {"7049", -1}, {"2", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    center[0] = 100;  // somewhere else
    center[1] = 100;
    find(c.typed);
    if (c.bus < 0) {
      EXPECT_STREQ(find_message, "no bus 7049");
      EXPECT_EQ(marked_bus, -1);
      continue;
    }
    EXPECT_EQ(marked_bus, c.bus);
    const float* bar = Gbus[c.bus].bar;
    EXPECT_FLOAT_EQ(center[0], (bar[0] + bar[2]) / 2);
    EXPECT_FLOAT_EQ(center[1], (bar[1] + bar[3]) / 2);
    controls_follow();
    // The bar reads well: tens of pixels long on the screen; the mark is drawn round it.
    support::pump_for(200);
    int x0, y0, x1, y1;
    detail_pixel(bar[0], bar[1], &x0, &y0);
    detail_pixel(bar[2], bar[3], &x1, &y1);
    EXPECT_GE(std::abs(x1 - x0), 40);
    const support::Picture shot = detail_diagram();
    // The frame stands clear of the bar as drawn (3 px times the zoom thick), 8 px off it.
    const int frame_y = y0 - static_cast<int>(std::lround(8 + 1.5 * zf));
    bool framed = false;
    for (int dy = -1; dy <= 1; ++dy) framed |= shot.at((x0 + x1) / 2, frame_y + dy) == support::RED;
    EXPECT_TRUE(framed) << "no mark above the found bus";
    EXPECT_NE(shot.at((x0 + x1) / 2, y0 - 8), support::RED) << "the mark crosses the bar as drawn";
  }
  EXPECT_EQ(find_bus("zar"), 2);
  EXPECT_EQ(find_bus("4"), 3);
  EXPECT_EQ(find_bus("0"), -1);
  EXPECT_EQ(find_bus(""), -1);
}

// In a dense network (bars of 4 units: symbols drawn at a tenth of their size) the find goes past
// the bundled network's largest zoom, so that the bar still reads well, and "Zoom:" follows; the
// zoom keys take steps as much larger.
TEST_F(Navigation, FindInADenseNetworkZoomsPastTheBundledLimit) {
  for (int i = 0; i < bus_num; ++i) Gbus[i].bar[2] = Gbus[i].bar[0] + 4;
  update_symbol_scale();
  ASSERT_FLOAT_EQ(symbol_scale, 0.1f);
  for (int k = 0; k < 2; ++k) {
    find("3");
    EXPECT_EQ(marked_bus, 2);
    EXPECT_GT(zf, zf_max);
    controls_follow();
    int x0, y0, x1, y1;
    detail_pixel(Gbus[2].bar[0], Gbus[2].bar[1], &x0, &y0);
    detail_pixel(Gbus[2].bar[2], Gbus[2].bar[3], &x1, &y1);
    EXPECT_GE(std::abs(x1 - x0), 40);
  }
  // "=" and "-" step by as much more as the symbols are smaller: 5 here.
  const float found = zf;
  support::key_over(DetailWindow, "equal");
  ASSERT_TRUE(support::pump_until([&] { return zf != found; }, 5000));
  EXPECT_FLOAT_EQ(zf, found + 5);
  controls_follow();
}

// On a dense imported network (symbols at a tenth) "=", "-", the right button and the wheel all
// multiply or divide the zoom by 1.25: one notch from 2 is 2.5, not 7; "Zoom:" shows each value.
TEST_F(Navigation, ImportedNetworkZoomsByAFactor) {
  for (int i = 0; i < bus_num; ++i) Gbus[i].bar[2] = Gbus[i].bar[0] + 4;
  update_symbol_scale();
  network_name = "case13659.m";
  sync_controls();  // the zoom's new top
  const int px = 300, py = 150;
  struct Step {
    const char* words;  // xdotool words at (px, py)
    float zf_after;
  };
  const Step steps[] = {{"click 4", 2.5f},         {"click 4", 3.125f},        {"key equal", 3.90625f},
                        {"key equal", 4.8828125f}, {"key minus", 3.90625f},    {"click 5", 3.125f},
                        {"click 3", 3.90625f},     {"keydown shift click 3 keyup shift", 3.125f},
                        {"key minus", 2.5f},       {"key minus", 2.0f}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.words);
    const float before = zf;
    at(px, py, s.words);
    ASSERT_TRUE(support::pump_until([&] { return zf != before; }, 5000)) << "zoom " << zf;
    EXPECT_FLOAT_EQ(zf, s.zf_after);
    controls_follow();
  }
  network_name.clear();
}

// An imported network's buses go by the case file's numbers (each name starts with its number):
// the find field, the evolution window's ends and the Simulation window's "Bus:" use them, and
// "Bus:" steps over the gaps of the file's numbering.
TEST_F(Navigation, ImportedNetworkShowsTheFileBusNumbers) {
  const char* names[] = {"7049 Alpha", "7050 Beta", "9001", "12 Gamma"};
  for (int i = 0; i < 4; ++i) std::strcpy(bus[i].name, names[i]);
  network_name = "case300.m";
  EXPECT_EQ(find_bus("7049"), 0);
  EXPECT_EQ(find_bus("9001"), 2);
  EXPECT_EQ(find_bus("12"), 3);
  EXPECT_EQ(find_bus("1"), -1) << "row numbers are not the file's";
  EXPECT_EQ(bus_number_text(2), "9001") << "whole digits, never 9e+03";

  open_evolution_window(1);  // from bus row 1 to row 2
  GLUI* g = newest_evolution_panel().glui;
  ASSERT_NE(g, nullptr);
  bool ends_shown = false;
  std::string names_seen;
  for (GLUI_Control* c : g->get_controls()) {
    ends_shown |= std::string(c->get_name()) == "From 7050 to 9001";
    names_seen += std::string(c->get_name()) + "|";
  }
  EXPECT_TRUE(ends_shown) << names_seen;

  show_interval = 1;
  horario = 0;
  open_sim_window();
  support::pump();
  ASSERT_NE(sim_bus_spinner, nullptr);
  EXPECT_EQ(sim_bus_spinner->get_int_val(), 7049);
  struct Step {
    int typed;  // "Bus:" set to this
    int row;    // the bus taken
    int shown;  // what "Bus:" shows then
  };
  const Step steps[] = {
      {7050, 1, 7050}, {7051, 2, 9001},  // up over the gap
      {9000, 1, 7050}, {7048, 3, 12},    // down over the gaps
      {12, 3, 12},
  };
  for (const Step& s : steps) {
    sim_bus_spinner->set_int_val(s.typed);
    control_sim(SIM_BUS);
    EXPECT_EQ(sim_bus, s.row + 1) << "typed " << s.typed;
    EXPECT_EQ(sim_bus_spinner->get_int_val(), s.shown) << "typed " << s.typed;
  }
  network_name.clear();
  EXPECT_EQ(bus_number_text(2), "3") << "the bundled network keeps its row numbers";
}
