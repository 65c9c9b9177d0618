// The N-1 view in the branch load evolution chart: the branch's worst post-contingency flow per
// screened hour as a second curve, and in the LOAD line the worst outage of the current hour, or
// how far its screening is while it is not yet screened.
#pragma once

#include <string>

// In the N-1 view, the dashed orange curve of branch b's worst post-contingency flow, in the
// chart's layout (shift_ev, step_ev, shift_ev2 as the flow curve uses them), over the hours
// screened only: an hour not yet screened (or whose screening failed) has no point, and the curve
// breaks there. Nothing otherwise.
void Plot_N1_Evolution(int b);
// In the N-1 view, an orange triangle on the grid's top edge (chart height `top`) for each
// screened hour whose worst flow lies above it.
void Plot_N1_Beyond_Scale(int b, float top);

// In the N-1 view, what the LOAD line adds for branch b at hour h: ", out <branch>", the outage
// that loads b most (", out none" when no outage raises its flow); ", screening, 40 %" while the
// hour is not yet screened; ", N-1 failed" when its screening failed; "" otherwise.
// Short, so that the panel keeps its width: the worst flow itself is the orange curve.
std::string n1_load_text(int b, int h);
