// Flow direction arrows (key "a"): in interval mode, an arrowhead on a drawn branch's marker
// point showing which way its power flows at the current hour.
#pragma once

// Draws branch i's arrow when the arrows are on, interval mode is on with an hour selected and the
// branch carries power. Its size is fixed in pixels of the current window, whatever the zoom;
// view is the visible rectangle (x1, y1, x2, y2) of that window in diagram units. With clear > 0
// the arrow stands just past a marker of that radius (diagram units) on the side it points to,
// so that it stays off the pie.
void Plot_Flow_Arrow(int i, const float view[4], float clear = 0);

// Unit direction of branch i's polyline near its marker point, from its tap end towards its z
// end. False when the branch has no segment to follow.
bool tap_to_z_direction(int i, float dir[2]);
