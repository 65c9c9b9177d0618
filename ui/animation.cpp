// "Animation" / "Stop!": the state the animation runs in, and the idle callback that steps it.
#include "ui/animation.h"

#include "model/state.h"
#include "ui/idle.h"
#include "ui/sync_controls.h"

void toggle_animation() {
  if (animation != 0) {
    animation = 0;
    show_interval = 0;
    line = 0;
    horario = -1;  // no hour until the strip is next synchronised
  } else {
    animation = 1;
    horario = 0;
    line = 1;
    show_interval = 1;
  }
  // Hour 0 is shown at once and stays a full second.
  idle_follow_animation(animation != 0);
  sync_controls();
}
