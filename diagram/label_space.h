// Where the labels of a diagram go, so that none overlaps another or a symbol: a label takes the
// first of its places that is free, labels of higher rank choosing first; one with no free place
// is left out. In window pixels, with no drawing: diagram/frame.h gathers what it works on.
#pragma once

#include <vector>

// A box in window pixels, x0 <= x1 and y0 <= y1, edges shared with another box not counting as
// overlap.
struct Px_Box {
  float x0, y0, x1, y1;
};

// A label's rank and its places: places[first .. first + count - 1], best first.
struct Label_Places {
  float rank;
  int first, count;
};

// For each label, the index into places of the place it takes, or -1 when it is left out. Labels
// choose from the highest rank down (equal ranks in the order given); a place is free when it
// lies wholly in the w x h window (a label cut at the window's edge would be misread) and meets
// no symbol and no place already taken. Symbols outside the window block nothing.
std::vector<int> place_labels(int w, int h, const std::vector<Px_Box>& symbols,
                              const std::vector<Label_Places>& labels, const std::vector<Px_Box>& places);
