// Text and shape primitives shared by the diagrams and the charts.
#pragma once

extern void* fonte1;  // Helvetica 10: bus labels, chart read-outs
extern void* fonte2;  // Helvetica 12: chart axis titles

void OutputString(float x, float y, const char* text, void* font);
void OutputVerticalString(float x, float y, float spacing, const char* text, void* font);
void circunference(double radius, double cx, double cy, int filled);
void pie_chart(float x, float y, float radius, float r, float g, float b, float percent,
               int slices);

// Shapes that recur from frame to frame are built once: a circle's vertices per centre and
// radius, sent as one array (the same floats as one by one); the two bus bars of a branch
// share one width change. Off: drawn vertex by vertex, as before (benchmarks and the
// test that compares the two).
void set_retained_geometry(bool on);
bool retained_geometry();
