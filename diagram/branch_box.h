// Where a branch lies on the diagram, as a box.
#pragma once

// The box (x1, y1, x2, y2, diagram units) round branch k's line and its two end bars; transformer
// symbol codes (vertices with x <= 0) and coordinates that are not numbers are left out. False
// when nothing of it is drawn, or k is not a branch of the tables.
bool branch_box(int k, float box[4]);
