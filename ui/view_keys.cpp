// "n" and "a": the N-1 view and the flow arrows, on and off.
#include "ui/view_keys.h"

#include "model/state.h"
#include "ui/evolution_window.h"
#include "ui/view.h"

bool view_key(unsigned char key) {
  if (key == 'n')
    n1_view = !n1_view;
  else if (key == 'a')
    flow_arrows = !flow_arrows;
  else
    return false;
  refresh_evolution_windows();  // the N-1 curve and the LOAD line follow
  request_redraw();             // the kept diagram pictures do not know these switches
  return true;
}
