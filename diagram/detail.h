// The detail diagram: zoomed, with pie charts, and pickable branch lines.
#pragma once

void Plot_Detail(unsigned int mode);  // GL_SELECT for picking, anything else renders
