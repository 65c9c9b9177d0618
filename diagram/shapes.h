// Round shapes with as many sides as their size on the screen needs: a polygon whose sides stray
// from the true circle by less than a sixteenth of a pixel lights the pixels the circle would.
#pragma once

#include "diagram/frame.h"

// Sides of a circle of radius_px pixels: a few dozen for the diagrams' discs.
int circle_sides(float radius_px);

// In diagram units, sized by the current view's scale (pixels_per_unit).
void add_disc(Layer layer, const float rgb[3], float radius, float cx, float cy);
void add_circle_outline(Layer layer, const float rgb[3], float radius, float cx, float cy);

// A smooth point of size_px pixels, LAYER_BARS: a disc where the driver's points are smaller.
void add_dot(const float rgb[3], float size_px, float x, float y);

// A pie chart of a loading: the sector of `percent` of the circle filled counter-clockwise from
// three o'clock, the rest outlined; at 100 % or more a full disc, below 0 an empty outline.
void add_pie(const float rgb[3], float radius, float cx, float cy, float percent);

// An overload marker's radius in diagram units: `radius`, or as much as makes it the smallest
// readable size on the screen where that is larger: overload discs and pies stay in sight at
// every zoom.
float marker_radius(float radius);
