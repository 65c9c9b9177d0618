// Command callbacks of every control panel, and the idle callbacks of the animation.
#pragma once

// Ids handed to control_cb by the controls that call it.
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

// Ids handed to control_show.
enum { SHOW_INTERVAL_MODE = 0, SHOW_UNDO = 1 };

// Ids handed to control_sim.
enum { SIM_BUS = 0, SIM_GENERATION = 1, SIM_SIMULATE = 3 };

void control_cb(int id);
void control_show(int id);
void control_sim(int id);
// The first idle call after start-up (reports the layout, then leaves the loop to sleep) and,
// while the animation runs, the hour step.
void myGlutIdle();
void idle3();
