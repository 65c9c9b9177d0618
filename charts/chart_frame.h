// What the three charts share: their size and projection, pointer to hour, hour checks, redisplays.
#pragma once

// Pixel count of a layout value: computed in extended precision, truncated toward zero,
// so 0.7 x 630 (just below 441 with 0.7 as a double) gives 440.
int layout_px(long double v);

// Size of the demand and loading charts' sub-windows (264 x 217 by default), from the reference
// size windW x windH and the border: what a click on a chart re-projects it to.
int chart_window_w();
int chart_window_h();

// Viewport (0, 0, w, h) and a 2-D projection of 0..top in both x and y; leaves model-view mode on.
void set_chart_projection(int w, int h, double top);

// What is drawn between these two calls keeps to chart heights bottom..top (read with the
// modelview matrix in force at the first call): curves stay off the titles and read-outs.
void clip_heights(double bottom, double top);
void end_clip_heights();

// The chart x under a GLUT pointer pixel (y counts down from the top), unprojected with the
// current window's viewport and matrices. The pointer's height plays no part in any chart.
double pointer_chart_x(int x, int y);

// The hour a chart x falls on: the hour whose point is at or left of x, clamped to 0..23.
int hour_at(double chart_x, float shift, float step);

bool hour_is_valid(int h);  // 0..23: an hour the 24-entry arrays can be read at
int hours_plotted();        // timeframe, kept within the arrays

// Posts a redisplay of a window when it exists (id 0 means not created).
void post_redisplay(int window);
// Both charts, the overview and the main window: what changing the hour asks for.
void post_main_views_redisplay();
