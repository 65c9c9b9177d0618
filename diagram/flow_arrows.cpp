// Arrowheads along the branch at its marker point, pointing from the end the power leaves.
#include "diagram/flow_arrows.h"

#include <GL/gl.h>

#include <cmath>

#include "diagram/frame.h"
#include "diagram/look.h"
#include "diagram/marker_culling.h"
#include "diagram/table_guards.h"
#include "model/state.h"

namespace {

constexpr float kLengthPx = look::arrow_length_px;  // from base to tip
constexpr float kHalfWidthPx = look::arrow_half_width_px;
constexpr float kNoFlowMw = 0.005f;  // below what any read-out shows

float squared(float x) { return x * x; }

// Squared distance from (x, y) to the segment a-b.
float distance2(float x, float y, const float a[2], const float b[2]) {
  float dx = b[0] - a[0], dy = b[1] - a[1];
  float len2 = dx * dx + dy * dy;
  // A segment of zero length takes t = 0 and measures to a. The clamp on the next line keeps the
  // nearest point on the segment: from (13, 4) to (0,0)-(10,0), t is 1.3, becomes 1, and the
  // result is 9 + 16 = 25.
  float t = len2 > 0 ? ((x - a[0]) * dx + (y - a[1]) * dy) / len2 : 0;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return squared(x - a[0] - t * dx) + squared(y - a[1] - t * dy);
}

// Does not check bus_index, so callers must pass it through valid_bus first.
void bar_middle(int bus_index, float out[2]) {
  const float* b = Gbus[bus_index].bar;
  out[0] = 0.5f * (b[0] + b[2]);
  out[1] = 0.5f * (b[1] + b[3]);
}

}  // namespace

// Vertices with x <= 0 are transformer symbol codes, not points.
bool tap_to_z_direction(int i, float dir[2]) {
  const Branch_Graphic& g = Gbranch[i];
  const int n = point_count(i);
  int first = -1, last = -1, best = -1;
  float best_d = INFINITY;
  for (int j = 0, prev = -1; j < n; ++j) {
    // Written as a negated test so that a NaN x is skipped too.
    if (!(g.points[j][0] > 0.0f)) continue;
    if (first < 0) first = j;
    last = j;
    if (prev >= 0) {
      float d = distance2(g.marker_x, g.marker_y, g.points[prev], g.points[j]);
      // Coincident points are refused because they give no direction to normalise; on a tie the
      // earlier segment stays.
      if (d < best_d && (g.points[prev][0] != g.points[j][0] || g.points[prev][1] != g.points[j][1])) {
        best_d = d;
        best = j;
      }
    }
    prev = j;
  }
  if (best < 0) return false;
  // best is set only once an earlier real point was seen, so this walk back over symbol codes
  // stops before index 0 is passed.
  int before = best - 1;
  while (!(g.points[before][0] > 0.0f)) --before;
  float dx = g.points[best][0] - g.points[before][0], dy = g.points[best][1] - g.points[before][1];
  // The polyline may run either way: it starts at the end whose bus bar is nearer its first point.
  const int tap = branch[i].tap_bus - 1, z = branch[i].z_bus - 1;
  if (valid_bus(tap) && valid_bus(z)) {
    float t[2], zz[2];
    bar_middle(tap, t);
    bar_middle(z, zz);
    const float* p0 = g.points[first];
    const float* pn = g.points[last];
    // Both ends are summed so that one ambiguous end cannot decide alone. With tap at (0,0), z at
    // (10,0) and a polyline from (9,0) to (1,0), forward is 162 and backward 2, so the direction
    // flips. A tie, or an invalid bus, keeps the stored order.
    float forward = squared(p0[0] - t[0]) + squared(p0[1] - t[1]) + squared(pn[0] - zz[0]) + squared(pn[1] - zz[1]);
    float backward = squared(p0[0] - zz[0]) + squared(p0[1] - zz[1]) + squared(pn[0] - t[0]) + squared(pn[1] - t[1]);
    if (backward < forward) {
      dx = -dx;
      dy = -dy;
    }
  }
  float len = std::sqrt(dx * dx + dy * dy);
  dir[0] = dx / len;
  dir[1] = dy / len;
  return true;
}


void Plot_Flow_Arrow(int i, const float view[4], float clear) {
  // horario is checked here before it indexes flow_signed below.
  if (!flow_arrows || !show_interval || !hour_is_valid(horario) || !valid_branch(i)) return;
  const float flow = branch_dsp[i].flow_signed[horario];
  // The negated comparison also drops a NaN flow.
  if (!(std::fabs(flow) >= kNoFlowMw)) return;
  const float scale = pixels_per_unit();
  if (!(scale > 0)) return;
  const float unit = 1.0f / scale;  // diagram units per pixel
  const Branch_Graphic& g = Gbranch[i];
  if (!(unit > 0) || !marker_may_show(view, g.marker_x, g.marker_y, clear + 2 * kLengthPx * unit)) return;
  float d[2];
  if (!tap_to_z_direction(i, d)) return;
  if (flow < 0) {
    d[0] = -d[0];
    d[1] = -d[1];
  }
  const float half = 0.5f * kLengthPx * unit, wide = kHalfWidthPx * unit;
  // Puts the arrow's base 2 pixels past the marker's radius: the centre lies half an arrow further
  // on.
  const float shift = clear > 0 ? clear + half + 2 * unit : 0;
  const float x = g.marker_x + d[0] * shift, y = g.marker_y + d[1] * shift;
  // Tip first, then the two base corners, offset along the perpendicular (-d[1], d[0]). For d =
  // (1, 0) they are (x + half, y), (x - half, y + wide) and (x - half, y - wide).
  const float tip[6] = {x + d[0] * half, y + d[1] * half,
                       x - d[0] * half - d[1] * wide, y - d[1] * half + d[0] * wide,
                       x - d[0] * half + d[1] * wide, y - d[1] * half - d[0] * wide};
  add_triangles(LAYER_ARROWS, look::black, tip, 3);
}
