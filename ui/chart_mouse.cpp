// The charts' mouse callbacks, followed by sync_controls: a click on an hour moves every hour
// control, not only the main strip's.
#include "ui/chart_mouse.h"

#include "charts/demand_chart.h"
#include "charts/loading_chart.h"
#include "ui/sync_controls.h"

void chart_mouse1(int button, int state, int x, int y) {
  processMouse1(button, state, x, y);
  sync_controls();
}

void chart_mouse2(int button, int state, int x, int y) {
  processMouse2(button, state, x, y);
  sync_controls();
}
