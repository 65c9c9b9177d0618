// The callbacks of the main strip's controls and of the detail panel: what each control does.
#pragma once

#include "ui/control_ids.h"

// Ids CB_*: "Hour:", "Animation", "Change Constraints", the level lists, and the detail panel's
// "Show Info", "Navigation", "Zoom:", "Simulate" and "Close" (CB_CLOSE_EVOLUTION closes the
// current evolution window, as its own "Close" does).
void control_cb(int id);
// Ids SHOW_*: "Interval Mode", and "Undo" (as the Simulation window's "Undo").
void control_show(int id);
