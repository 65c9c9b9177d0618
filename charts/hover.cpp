// Where the pointer rests over a chart: set by the charts' motion callbacks, cleared on leaving.
#include "charts/hover.h"

#include <GL/glut.h>

#include "charts/chart_frame.h"
#include "model/state.h"

namespace {

int source = 0;  // the chart under the pointer, 0 for none
int hover_x = 0, hover_y = 0;

}  // namespace

void hover_at(int chart, int x, int y) {
  source = chart;
  hover_x = x;
  hover_y = y;
}

void hover_off() { source = 0; }

bool hover_pixel(int chart, int* x, int* y) {
  // The demand chart hands its pointer on to the loading chart, not the other way round.
  if (source == 0 || (chart == HOVER_DEMAND && source != HOVER_DEMAND)) return false;
  *x = hover_x;
  *y = hover_y;
  return true;
}

void chart_entry(int state) {
  if (state != GLUT_LEFT || source == 0) return;
  hover_off();
  post_redisplay(SubWindow1);
  post_redisplay(SubWindow2);
}
