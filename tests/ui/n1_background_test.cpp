// The viewer answers input while a large network's N-1 is screened on a thread of its own: start-up
// only starts the screening (the first frames do not wait for it), "n" shows the N-1 view with the
// screening's progress or its results, and the results stored at the end, drawn without any
// input, equal screening at once.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <vector>

#include "diagram/look.h"
#include "ui/handles.h"
#include "model/loadflow.h"
#include "model/state.h"
#include "security/n1.h"
#include "security/n1_background.h"
#include "tests/support/network.h"
#include "tests/ui/viewer_harness.h"
#include "ui/idle.h"

using namespace support;

namespace {

// Black pixels of the N-1 legend's top edge in the overview (0 when no legend is drawn: the
// network has no drawing on the white ground; the box is as wide as its text and 12 pixels).
int legend_width() {
  const Picture p = capture(SubWindow3);
  return p.count(BLACK, 0, 6, p.w - 1, 6);  // the box's top edge, 6 pixels below the window's top
}

}  // namespace

TEST(N1Background, StartUpOnlyStartsTheDaysN1AndTheViewerDrawsItsResultsWhenStored) {
  loadflow_keep_factor = true;
  ring_with_chords_day(4000);  // large enough that its day's N-1 runs in the background
  horario = -1;
  n1_forget();
  n1_update();
  const std::vector<N1_Hourly> reference = n1_dsp;
  n1_forget();
  ASSERT_TRUE(n1_background_work < static_cast<double>(branch_num) * (bus_num + 24.0 * branch_num))
      << "this network's screening would run at once";

  open_viewer();
  ASSERT_FALSE(n1_screening());
  myGlutIdle();  // the first idle call after the first frame, as in the program
  // Started, not run: its results are only stored by the viewer's poll, however fast it is.
  ASSERT_TRUE(n1_screening());
  EXPECT_FALSE(n1_hour_screened(0));

  // "n" and "n" again are handled and drawn, whether the screening still runs or not.
  key_over(SubWindow3, "n");
  ASSERT_TRUE(pump_until([] { return n1_view == 1 && legend_width() > 0; }));
  key_over(SubWindow3, "n");
  ASSERT_TRUE(pump_until([] { return n1_view == 0 && legend_width() == 0; }));
  key_over(SubWindow3, "n");
  ASSERT_TRUE(pump_until([] { return n1_view == 1 && legend_width() > 0; }));

  // The results, once stored, are drawn without any input: the legend names the view.
  const int named = glutBitmapLength(look::text_font(),
                                     reinterpret_cast<const unsigned char*>(
                                         "N-1 VIEW: worst loading after any single branch outage")) + 12;
  ASSERT_TRUE(pump_until([&] { return !n1_screening() && legend_width() == named; })) << legend_width() << " " << named;
  ASSERT_EQ(n1_dsp.size(), reference.size());
  for (size_t l = 0; l < reference.size(); ++l)
    for (int h = 0; h < HOURS; ++h) {
      ASSERT_EQ(n1_dsp[l].worst_percent[h], reference[l].worst_percent[h]) << "branch " << l << " hour " << h;
      ASSERT_EQ(n1_dsp[l].worst_outage[h], reference[l].worst_outage[h]) << "branch " << l << " hour " << h;
    }
}
