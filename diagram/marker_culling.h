// Overload markers (discs, pie charts) that lie wholly outside the view would only be clipped
// away pixel by pixel: skipping them saves their triangles.
#pragma once

// True when a circle of radius r about (x, y) may reach the view x1, y1, x2, y2.
inline bool marker_may_show(const float view[4], float x, float y, float r) {
  return x + r >= view[0] && x - r <= view[2] && y + r >= view[1] && y - r <= view[3];
}
