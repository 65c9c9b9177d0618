// The main window's layout arithmetic: fractions of windW x windH less the border, truncated.
#include "shell/window_layout.h"

#include "charts/chart_frame.h"
#include "model/state.h"

// Decimal constants are doubles; products stay in extended precision until truncated.
static long double ld(double constant) { return static_cast<long double>(constant); }

Window_Rect main_window_rect() { return {20, 20, windW, layout_px(ld(0.831) * windH)}; }

Window_Rect demand_chart_rect() {
  return {layout_px(border), layout_px(border), chart_window_w(), chart_window_h()};
}

Window_Rect loading_chart_rect() {
  Window_Rect r = demand_chart_rect();
  r.y = layout_px(ld(0.5) * (ld(0.7) * windH + border));
  return r;
}

Window_Rect overview_rect() {
  return {layout_px(ld(0.3) * windW + ld(0.5) * border), layout_px(border),
          layout_px(ld(0.7) * windW - ld(1.5) * border),
          layout_px(ld(0.7) * windH - ld(2.0) * border)};
}

int overview_full_w() { return layout_px(ld(0.7) * windW); }
int overview_full_h() { return layout_px(ld(0.7) * windH); }
