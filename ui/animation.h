// The hour animation and the idle callback in force; what window building does to it.
#pragma once

// "Animation" / "Stop!": starts or stops stepping the hour once a second.
void toggle_animation();

// A window build runs with no idle callback; afterwards the animation, if it runs, goes on.
void suspend_idle_for_build();
void resume_idle_after_build();
