// "n" and "a": the N-1 view and the flow arrows, on and off.
#include "ui/view_keys.h"

#include "model/state.h"
#include "ui/sync_controls.h"
#include "ui/view.h"

bool view_key(unsigned char key) {
  if (key == 'n')
    n1_view = !n1_view;
  else if (key == 'a')
    flow_arrows = !flow_arrows;
  else
    return false;
  request_redraw();  // the kept pictures do not know these switches
  sync_controls();   // the evolution windows' LOAD lines name the worst outage in the N-1 view
  return true;
}
