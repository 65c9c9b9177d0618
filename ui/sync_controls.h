// Every control of every panel brought in line with the state, after each event.
//
// The handlers of keys, mouse buttons, controls and the animation change the state only; each
// ends with sync_controls(), which makes every control show what the state says: values, names,
// which controls are usable. No handler sets another control by hand.
#pragma once

// A generation what-if needs an hour: "Change Constraints" and the detail window's "Simulate"
// are usable in Interval Mode only.
bool what_if_allowed();

// Brings every control that exists in line with the state:
//   main strip    "Interval Mode" (greyed while the animation runs), "Hour:" (usable in Interval
//                 Mode, animation stopped), "Change Constraints", "Animation"/"Stop!" (usable
//                 outside Interval Mode, and to stop), "Voltage Level:";
//   detail panel  "Show Info", "Navigation", "Zoom:", "Voltage Level:", "Simulate";
//   evolution     each window's "Hour" and "LOAD:" line (redrawn when they change);
//   Simulation    "Bus Generation:" at the hour shown;
//   worst         the "Worst branches" rows and status line, when the results changed.
// Hour controls show the hour in force, or hour 0 (what a what-if or a new window falls back to)
// while none is selected; horario itself is left as it is. A field the user is typing in keeps
// its text. A control already showing its value is not touched (no redraw is posted for it).
void sync_controls();
