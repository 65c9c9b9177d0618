// The main window's control strip, and a printout of it for checking its layout.
#pragma once

// Builds glui_main along the bottom of MainWindow, control by control, top to bottom.
void build_control_strip();

// One line per control of glui_main, in creation order: kind, label, id, live variable,
// callback, enabled state, limits and items. Printed at start when GRIDDAY_DUMP_CONTROLS=1.
void dump_control_strip();
