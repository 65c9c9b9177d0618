// Text and shape primitives shared by the diagrams and the charts.
#pragma once

extern void* fonte1;  // Helvetica 10: bus labels, chart read-outs
extern void* fonte2;  // Helvetica 12: chart axis titles

// Bitmap text at (x, y): drawn at once, or with the frame's texts after its shapes when a diagram
// frame is open.
void OutputString(float x, float y, const char* text, void* font);
void OutputVerticalString(float x, float y, float spacing, const char* text, void* font);
// A circle in the current colour, outlined or (filled != 0) a disc.
void circunference(double radius, double cx, double cy, int filled);
// A loading's pie chart (see add_pie) in colour rgb, its whole percentage written beside it (and
// second_line under it) as a label of that rank (diagram/frame.h) clear of the pie: above the pie
// where the branch runs across (along, a unit vector, mostly horizontal), right of it otherwise,
// or where else round the pie it meets nothing, off the branch. Flow arrows stand on the branch.
void pie_chart(float x, float y, float radius, const float rgb[3], float percent,
               const float along[2] = nullptr, const char* second_line = nullptr, float rank = 0.0f);
