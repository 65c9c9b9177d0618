// Every control that shows the hour, and what hangs on it, brought in step with horario.
#pragma once

// The "Hour:" spinners of the main strip and of every evolution window show the hour in force
// (hour 0, the hour a what-if or a new window falls back to, while none is selected); each
// evolution window's "LOAD:" line and chart follow; "Bus Generation:" shows its bus's generation
// at that hour. A field the user is typing in keeps its text.
void show_hour_in_controls();

// The charts' mouse callbacks, followed by show_hour_in_controls: a click on an hour moves
// every hour control, not only the main strip's.
void chart_mouse1(int button, int state, int x, int y);
void chart_mouse2(int button, int state, int x, int y);
