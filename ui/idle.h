// The idle callback in force: the start-up call, the animation's hour clock, none otherwise.
#pragma once

// The first idle call after start-up: reports the layout, then leaves the loop to sleep.
void myGlutIdle();

// While the animation runs: steps the hour once a second.
void idle3();

// The idle callback follows the animation: idle3 while it runs (hour 0 shown a full second
// from now when `restart_clock`), none otherwise: nothing else needs a continuous redraw.
void idle_follow_animation(bool restart_clock);

// A window build runs with no idle callback; afterwards the animation, if it runs, goes on.
void suspend_idle_for_build();
void resume_idle_after_build();
