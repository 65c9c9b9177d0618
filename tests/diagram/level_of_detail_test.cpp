// Level of detail: what is smaller on the screen than can be read (about 3 pixels) is left out,
// a bar shorter than a pixel is a dot, and every branch keeps its line and colour; overload discs
// and pies stay in sight at every zoom.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "diagram/detail.h"
#include "diagram/overview.h"
#include "diagram/symbols.h"
#include "model/state.h"
#include "tests/diagram/feedback.h"
#include "tests/support/network.h"

using namespace support;

namespace {

// A 400 x 400 window showing diagram 0..400 / scale: `scale` pixels per diagram unit.
void view_at(float scale) {
  use_window(400, 400);
  set_view(0, 400 / scale, 0, 400 / scale);
}

// One bus with a 40-unit bar, a generator, a load and a susceptance, and its number shown.
int equipped_bus() {
  new_network();
  const int n = add_bus(100, 100, 140, 100);
  Bus_Record& b = bus[n - 1];
  b.type = 2;
  b.load_mw = 10;
  b.shunt_b = 0.2f;
  b.number = 7;
  Gbus[n - 1] = Bus_Graphic{{100, 100, 140, 100}, 1, 110, 100, 2, 120, 100, 2, 130, 100};
  info = 1;
  return n - 1;
}

TEST(LevelOfDetail, BusesLoseTheirEquipmentAndNumbersAndShortBarsBecomeDots) {
  struct Case {
    float scale;     // pixels per diagram unit
    bool equipment;  // 20 units of symbol: readable from 0.15 px per unit
    bool number;     // a 40-unit bar: readable from 0.075
    bool bar;        // a bar of a pixel or more; a dot below
  };
  const Case cases[] = {{1, true, true, true},        {0.2f, true, true, true},
                        {0.1f, false, true, true},    {0.05f, false, false, true},
                        {0.02f, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    view_at(c.scale);
    const int k = equipped_bus();
    const Captured bus_only = capture([k] { Plot_Bus(k); });
    const Captured gear = capture([k] { Plot_Bus_Equipment(k); });
    EXPECT_EQ(!gear.segments.empty(), c.equipment);
    EXPECT_EQ(!bus_only.bitmaps.empty(), c.number);
    EXPECT_EQ(bus_only.segments.size(), c.bar ? 1u : 0u);
    EXPECT_EQ(bus_only.points.size(), c.bar ? 0u : 1u) << "a bar under a pixel is a dot";
    if (!c.bar && !bus_only.points.empty()) {
      EXPECT_TRUE(near(bus_only.points[0].x, bus_only.points[0].y, 120, 100, 1e-2f / c.scale));
    }
  }
  reset_state();
}

// Far out, a network's lines still show in their loading colours, and its overload discs (pies
// in the detail view) keep at least 3 pixels of radius.
TEST(LevelOfDetail, FarOutLinesKeepTheirColourAndOverloadsStayInSight) {
  for (bool detail : {false, true}) {
    SCOPED_TRACE(detail ? "detail" : "overview");
    view_at(0.02f);  // 20000 diagram units across the window
    new_network();
    add_bus(1000, 1000, 1040, 1000);
    add_bus(9000, 1000, 9040, 1000);
    add_bus(1000, 9000, 1040, 9000);
    set_polyline(add_branch(1, 2, 0.1f), {{1020, 1000}, {9020, 1000}}, 5000, 1000);
    set_polyline(add_branch(1, 3, 0.1f), {{1020, 1000}, {1020, 9000}}, 1020, 5000);
    load_all_hours(0, 90);
    load_all_hours(1, 30);
    show_interval = 1;
    horario = 0;
    float whole[4] = {0, 0, 20000, 20000};
    detail_visible_coords = whole;
    const Captured c = capture([detail] { detail ? Plot_Detail() : Plot_Main(); });
    detail_visible_coords = nullptr;
    const float blue[3] = {0, 0, 1}, red[3] = {1, 0, 0};
    bool red_line = false, blue_line = false;
    for (const Segment& s : c.segments) {
      if (std::fabs(s.a.y - 1000) < 1 && std::fabs(s.b.y - 1000) < 1 && colour_is(s.a, red)) red_line = true;
      if (std::fabs(s.a.x - 1020) < 1 && std::fabs(s.b.x - 1020) < 1 && colour_is(s.a, blue)) blue_line = true;
    }
    EXPECT_TRUE(red_line) << "the overloaded branch";
    EXPECT_TRUE(blue_line) << "the other";
    float reach = 0;  // how far the filled shapes about the marker reach, in diagram units
    for (const auto& p : c.polygons)
      for (const Vertex& v : p)
        if (std::fabs(v.y - 1000) < 1000 && std::fabs(v.x - 5000) < 1000)
          reach = std::max(reach, std::hypot(v.x - 5000, v.y - 1000));
    EXPECT_GE(reach * 0.02f, 2.99f) << "the marker's radius on the screen, in pixels";
    reset_state();
  }
}

// Bus numbers that would overlap on the screen: the first keeps its place, the other is left out;
// apart, both show.
TEST(LevelOfDetail, CrowdedBusNumbersAreLeftOutWhereTheyWouldOverlap) {
  for (float apart : {4.0f, 40.0f}) {
    SCOPED_TRACE(apart);
    view_at(1);
    new_network();
    add_bus(100, 100, 140, 100);
    add_bus(100, 100 + apart, 140, 100 + apart);
    add_bus(300, 100, 340, 100);
    set_polyline(add_branch(1, 3, 0.1f), {{120, 100}, {320, 100}});
    set_polyline(add_branch(2, 3, 0.1f), {{120, 100 + apart}, {320, 100}});
    info = 1;
    zf = 1;
    float whole[4] = {0, 0, 400, 400};
    detail_visible_coords = whole;
    const Captured c = capture([] { Plot_Detail(); });
    detail_visible_coords = nullptr;
    int first = 0, second = 0;  // glyphs of the numbers "1" and "2"
    for (const Vertex& v : c.bitmaps) {
      if (near(v.x, v.y, 40, 98, 0.5f)) ++first;
      if (near(v.x, v.y, 40, 98 + apart, 0.5f)) ++second;
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, apart > 10 ? 1 : 0);
    reset_state();
  }
}

}  // namespace
