// The viewer's side of the background N-1 screening (security/n1_background.h): while one runs,
// a timer looks a few times a second for its progress and its end; nothing runs otherwise.
#pragma once

// From now on every background screening that starts is followed: the N-1 views redrawn as its
// progress moves, every view of the day's results (diagrams, charts, evolution windows) when its
// results are stored.
void follow_background_n1();

// Called after the first frame: starts the day's N-1 (in the background where it takes long).
void start_day_n1();
