// gridday started on the sample network: its windows, their places and titles, and the control strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app_session.h"

namespace {

// Each test starts the real program on a sample network loaded once for the suite, and compares
// what it shows with fixed expectations. One test reads window places and sizes over its own X
// connection. The other turns the control lines on standard output into records and checks them
// one by one against a table in the same order. Both first find the main window by process and
// title, then wait for the line they take as the end of the report, because reading earlier could
// catch it half written. The program is stopped after each test.
const char* MAIN_TITLE = "176 Zar Ized Ozoz Odarura - MAIN WINDOW";

class AppStart : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(load_sample_network()); }
  // Runs after a failed ASSERT too, so the program does not outlive the test that started it.
  void TearDown() override { app.stop(); }
  App app;
  Desktop screen;
};

TEST_F(AppStart, MainWindowAndItsSubWindowsWhereTheLayoutPutsThem) {
  app.start({"GRIDDAY_PRINT_RECTS=1"});
  Window main = screen.find_window(app.pid(), MAIN_TITLE, 20);
  ASSERT_NE(main, 0u) << "no main window; stderr:\n" << app.errors();
  // The layout report comes once the main loop runs: every window exists by then.
  ASSERT_TRUE(app.wait_output("rects done", 20)) << app.output();
  EXPECT_EQ(screen.rect(main), (Rect{20, 20, 891, 523}));

  // The children are matched by exact position and size, so the order in which X lists them does
  // not matter.
  std::vector<Rect> subs;
  for (Window w : screen.children(main)) subs.push_back(screen.rect(w));
  auto has = [&](Rect r) { return std::find(subs.begin(), subs.end(), r) != subs.end(); };
  EXPECT_TRUE(has({2, 2, 264, 217})) << "demand chart";
  EXPECT_TRUE(has({2, 221, 264, 217})) << "loading chart";
  EXPECT_TRUE(has({268, 2, 620, 436})) << "overview";
  EXPECT_EQ(subs.size(), 4u) << "three graphic sub-windows and the control strip";
  // The strip runs along the bottom, below the graphic area.
  bool strip = false;
  // 438 is where the charts and the overview end (221 + 217 and 2 + 436), and 523 is the main
  // window's height. A strip at y 438 with height 85 would pass.
  for (Rect r : subs)
    if (r.y >= 438 && r.y + r.h == 523 && r.w == 891) strip = true;
  EXPECT_TRUE(strip) << "a full-width strip at the bottom";
}

// One "control N kind "label" key=value ..." line of the start-up dump.
struct Control_Line {
  std::string kind, label;
  std::map<std::string, std::string> field;
};

// The label is what stands between the first two quotes, so it may hold spaces. A line such as:
// control 4 spinner "Hour:" id=2 enabled=0 gives kind spinner, label Hour: and the fields id and
// enabled. Lines that do not begin with "control " are skipped.
std::vector<Control_Line> parse_dump(const std::string& out) {
  std::vector<Control_Line> lines;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("control ", 0) != 0) continue;
    Control_Line c;
    auto q1 = line.find('"'), q2 = line.find('"', q1 + 1);
    std::istringstream head(line.substr(0, q1));
    std::string word, number;
    head >> word >> number >> c.kind;
    c.label = line.substr(q1 + 1, q2 - q1 - 1);
    std::string rest = line.substr(q2 + 1);
    // The items are cut off before the rest is split at spaces, because their texts hold spaces
    // themselves (" 69 KV"). Everything after " items=" counts as the list, so it has to be the
    // last key on the line.
    auto items = rest.find(" items=");
    if (items != std::string::npos) {
      c.field["items"] = rest.substr(items + 7);
      rest = rest.substr(0, items);
    }
    std::istringstream kv(rest);
    while (kv >> word) {
      auto eq = word.find('=');
      if (eq != std::string::npos) c.field[word.substr(0, eq)] = word.substr(eq + 1);
    }
    lines.push_back(c);
  }
  return lines;
}

TEST_F(AppStart, ControlStripInItsOrderWithItsStates) {
  app.start({"GRIDDAY_DUMP_CONTROLS=1"});
  ASSERT_NE(screen.find_window(app.pid(), MAIN_TITLE, 20), 0u) << app.errors();
  // The leading newline matches the word only at the start of a line.
  ASSERT_TRUE(app.wait_output("\nstate ", 20)) << app.output();
  std::vector<Control_Line> got = parse_dump(app.output());

  struct Want {
    const char* kind;
    const char* label;
    const char* parent;
    const char* id;
    const char* live;
    const char* callback;
    const char* enabled;
  };
  const Want column{"column", "", "panel1", "-1", "-", "-", "1"};
  std::vector<Want> want = {
      {"panel", "", "root", "-1", "-", "-", "1"},
      {"checkbox", "Interval Mode", "panel1", "0", "show_interval", "control_show", "1"},
      {"panel", "", "panel1", "-1", "-", "-", "1"},
      {"spinner", "Hour:", "main_panel", "2", "horario", "control_cb", "0"},
  };
  // These take indexes 4 to 11. The whole table has 27 entries, and the detail checks below use
  // its indexes, so an added or removed control shifts them.
  for (int i = 0; i < 8; i++) want.push_back(column);
  want.push_back({"panel", "", "panel1", "-1", "-", "-", "0"});
  want.push_back({"button", "Change Constraints", "sim_panel", "5", "-", "control_cb", "0"});
  want.push_back(column);
  want.push_back({"panel", "", "panel1", "-1", "-", "-", "1"});
  want.push_back({"button", "Animation", "anim_panel", "4", "-", "control_cb", "1"});
  for (int i = 0; i < 3; i++) want.push_back(column);
  want.push_back({"panel", "", "panel1", "-1", "-", "-", "1"});
  want.push_back({"listbox", "Voltage Level:", "panel", "6", "current_circuit", "control_cb", "1"});
  for (int i = 0; i < 2; i++) want.push_back(column);
  want.push_back({"statictext", "", "panel1", "-1", "-", "-", "1"});
  want.push_back({"statictext", "", "panel1", "-1", "-", "-", "1"});
  want.push_back({"button", "Quit", "panel1", "0", "-", "exit", "1"});

  // Fatal on purpose: the loop indexes both lists by the same i.
  ASSERT_EQ(got.size(), want.size()) << app.output();
  for (size_t i = 0; i < want.size(); i++) {
    const Control_Line& g = got[i];
    const Want& w = want[i];
    SCOPED_TRACE("control " + std::to_string(i + 1) + " " + w.kind + " \"" + w.label + "\"");
    EXPECT_EQ(g.kind, w.kind);
    EXPECT_EQ(g.label, w.label);
    // at() throws when the key is missing, so a dump line without the field fails the test instead
    // of comparing as empty text.
    EXPECT_EQ(g.field.at("parent"), w.parent);
    // An id of -1 in the table means the id is not compared.
    if (std::string(w.id) != "-1") {
      EXPECT_EQ(g.field.at("id"), w.id);
    }
    EXPECT_EQ(g.field.at("live"), w.live);
    EXPECT_EQ(g.field.at("callback"), w.callback);
    EXPECT_EQ(g.field.at("enabled"), w.enabled);
    if (g.kind == "column") {
      EXPECT_EQ(g.field.at("bar"), "0") << "no separator bar";
    }
  }

  // The details the strip is built with.
  EXPECT_EQ(got[0].field.at("frame"), "0");
  EXPECT_EQ(got[0].field.at("align"), "1") << "centred";
  EXPECT_EQ(got[0].field.at("w"), "891");
  // These are the panels listed just before the Hour spinner, Change Constraints, Animation and
  // Voltage Level.
  for (size_t i : {2u, 12u, 15u, 20u}) EXPECT_EQ(got[i].field.at("frame"), "1") << "embossed " << i;
  const Control_Line& hour = got[3];
  EXPECT_EQ(hour.field.at("type"), "2") << "integer spinner";
  EXPECT_EQ(hour.field.at("limits"), "0..23");
  EXPECT_EQ(hour.field.at("limit"), "1") << "clamped";
  EXPECT_EQ(hour.field.at("value"), "0") << "the clamp brought horario from -1 to 0";
  const Control_Line& level = got[21];
  EXPECT_EQ(level.field.at("value"), "1");
  EXPECT_EQ(level.field.at("items"), "[1:\"138 KV\"][2:\" 69 KV\"][3:\" 11 KV\"]");
  EXPECT_EQ(got.back().field.at("align"), "2") << "Quit to the right";
  EXPECT_NE(app.output().find("state horario=0 show_interval=0 line=0 current_circuit=1"),
            std::string::npos)
      << app.output();
}

}  // namespace
