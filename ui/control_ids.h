// Ids the panel controls hand to their callbacks (control_cb, control_show, control_sim,
// worst_control).
#pragma once

// control_cb (ui/commands.h).
enum {
  CB_CLOSE_DETAIL = 0,     // detail window "Close"
  CB_SHOW_INFO = 1,        // "Show Info": only redraws
  CB_HOUR = 2,             // an "Hour" spinner: turns the hour marker on
  CB_CLOSE_EVOLUTION = 3,  // evolution window "Close"
  CB_ANIMATION = 4,        // "Animation" / "Stop!"
  CB_SIMULATION = 5,       // "Change Constraints", detail "Simulate": opens the Simulation window
  CB_VOLTAGE_LEVEL = 6,    // "Voltage Level:" lists: only redraw
  CB_NAVIGATION = 7,       // detail "Navigation": only redraws (and re-projects the detail view)
  CB_ZOOM = 8,             // detail "Zoom:": the same
};

// control_show (ui/commands.h).
enum { SHOW_INTERVAL_MODE = 0, SHOW_UNDO = 1 };

// control_sim (ui/sim_window.h).
enum { SIM_BUS = 0, SIM_GENERATION = 1, SIM_UNDO = 2, SIM_SIMULATE = 3 };

// worst_control (ui/worst_window.cpp).
enum { CB_WORST_ROW = 0, CB_CLOSE_WORST = 1 };
