// The 24-hour load chart of one picked branch, in a "Branch Load Evolution" window.
#pragma once

#include <string>

class GLUI;
class GLUI_Spinner;
class GLUI_StaticText;

// One evolution window: its GLUT window, the branch it shows and the controls of its panel
// (null until built). The chart's functions take it as an argument.
struct Evolution_Panel {
  int window = 0;
  int branch = -1;
  GLUI* glui = nullptr;
  GLUI_StaticText* load_txt = nullptr;  // "LOAD: ... MW"
  GLUI_Spinner* hour = nullptr;         // "Hour"
};

void Plot_Axes_Evolution(int b);
void Plot_Graphic_Evolution(int b);

// A mouse button on panel p's chart: a left press selects the hour under the pointer and shows
// the hour line, another button hides it; p's "Hour" spinner and LOAD line follow and p's
// window is redrawn (the other controls are the caller's to bring in step).
void evolution_click(const Evolution_Panel& p, int button, int state, int x, int y);

// What the chart says of branch b's capacity, in the grid's top left corner: "100 % = 230 MW,
// estimated" for a capacity the network's source did not give (model/capacities.h), "no capacity"
// for a branch without one (the grid then spans its largest flow); empty for a rating.
std::string capacity_note(int b);

// "LOAD: <flow of branch b at hour h> MW", the evolution panel's flow line ("LOAD: --" when b is
// no branch or h no hour).
std::string branch_load_text(int b, int h);

// The chart's scale C for branch b: its capacity; for a branch without capacity, its largest
// flow; 1 MW when that is zero too or b is no loaded branch. The projection is 0..1.4 C.
float evolution_scale(int b);
