// The hover line of the main window's charts: where the pointer rests over a chart, kept until
// it moves or leaves, so that the charts draw the line at every redraw meanwhile.
#pragma once

enum { HOVER_DEMAND = 1, HOVER_LOADING = 2 };  // the chart the pointer is over

// The pointer's pixel in a chart window. Both charts have the same size, so the same pixel is the
// same hour position in either.
void hover_at(int chart, int x, int y);
void hover_off();
// True when `chart` shows a hover line, and its pixel then: the pointer over the demand chart
// shows it in both charts, over the loading chart in that chart only.
bool hover_pixel(int chart, int* x, int* y);

// GLUT entry callback of both charts: the pointer leaving a chart takes the line away.
void chart_entry(int state);
