// The detail diagram: zoomed, with pie charts; its branch lines are picked through branch_index.h.
#pragma once

void Plot_Detail();
