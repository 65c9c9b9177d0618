// Read-out texts shared by the charts.
#include "charts/chart_texts.h"

#include "diagram/number_text.h"

std::string hour_text(int h) { return gcvt_text(h, 3) + " hs"; }
