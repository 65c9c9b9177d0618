// What the three charts share: their size, projection and grid, pointer to hour, redisplays.
#pragma once

// Pixel count of a layout value: computed in extended precision, truncated toward zero,
// so 0.7 x 630 (just below 441 with 0.7 as a double) gives 440.
int layout_px(long double v);

// Size of the demand and loading charts' sub-windows (264 x 217 by default), from the reference
// size windW x windH and the border: what a click on a chart re-projects it to.
int chart_window_w();
int chart_window_h();

// Viewport (0, 0, w, h) and a 2-D projection of left..right by bottom..top; leaves model-view
// mode on.
void set_projection(int w, int h, double left, double right, double bottom, double top);
// The same for a chart: 0..top in both x and y.
void set_chart_projection(int w, int h, double top);

// Every chart's grid has 25 columns one step wide; hour h's point lies on vertical line h + 1.
constexpr int CHART_COLUMNS = 25;

// Grid lines one step apart from (x0, y0): the vertical lines at x0 + k step, k = 0..25, run from
// row first_row to row last_row; the horizontal lines at y0 + k step, k = first_row..last_row,
// span the 25 columns.
void draw_chart_grid(float x0, float y0, float step, int first_row, int last_row);
// True when chart x lies on the columns of a grid drawn from shift (a cursor line may be drawn).
bool on_chart_grid(float x, float shift, float step);

// What is drawn between these two calls keeps to chart heights bottom..top (read with the
// modelview matrix in force at the first call): curves stay off the titles and read-outs.
void clip_heights(double bottom, double top);
void end_clip_heights();

// Values of the hours 0..n-1 (x = shift + step (h + 1)) drawn at y0 + v that lie above chart height
// `top`: a small triangle on that edge, pointing up, in the current colour (the curve itself is
// clipped there).
void mark_beyond_top(const float* v, int n, float shift, float step, float y0, float top);

// The chart x under a GLUT pointer pixel (y counts down from the top), unprojected with the
// current window's viewport and matrices. The pointer's height plays no part in any chart.
double pointer_chart_x(int x, int y);

// The hour a chart x falls on: the hour whose point is at or left of x, clamped to 0..23.
int hour_at(double chart_x, float shift, float step);

// A mouse button on the demand or loading chart (grid from shift, cells step wide, projection
// 0..top): the main view becomes the one in use; in interval mode a left press selects the hour
// under the pointer and shows the hour line, another button hides it. The chart is projected to
// its layout size and the main views are redrawn (the controls are the caller's to bring in step).
void chart_click(int button, int state, int x, int y, float shift, float step, double top);

// Posts a redisplay of a window when it exists (id 0 means not created).
void post_redisplay(int window);
// Every view drawn from the hour and the day's results: both charts, the overview and the detail
// view (the evolution windows have their own panels to bring in step).
void post_hour_views_redisplay();
// Those and the main window (whose redraw makes the main view the one in use): what a control,
// a chart click or an hour key asks for.
void post_main_views_redisplay();
