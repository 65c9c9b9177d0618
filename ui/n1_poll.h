// The viewer's side of the background N-1 screening (security/n1_background.h): what changes the
// state starts it (start-up, a what-if, "Undo"); while it runs, a timer looks a few times a second
// for its progress and its end; nothing runs otherwise. A failure is told on the console (stderr)
// and in the N-1 legend.
#pragma once

// From now on every background screening that starts is followed: the N-1 views and the
// evolution windows' LOAD lines redrawn as its progress moves, every view of the day's results
// (diagrams, charts, evolution windows) when its results are stored.
void follow_background_n1();

// After the first frame, and after every what-if and "Undo": brings the day's N-1 in step (in the
// background where it takes long), trying again after a failure.
void start_day_n1();
