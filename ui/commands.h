// Command callbacks of every control panel, and the idle callbacks of the animation.
#pragma once

void control_cb(int id);
void control_show(int id);
void control_sim(int id);
void myGlutIdle();
void idle3();
