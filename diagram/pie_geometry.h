// The vertices GLU sends for a pie's partial disks (inner radius 0, one loop), worked out the
// same way in the same precision, so that arrays of them draw the very same pixels.
#pragma once

#include <vector>

// gluPartialDisk(q, 0, radius, slices, 1, start, sweep) in GLU_FILL style: one triangle fan,
// x y pairs, the centre first. Empty where GLU draws nothing.
std::vector<float> partial_disk_fan(double radius, int slices, double start, double sweep);

// The same disk in GLU_SILHOUETTE style: the line strips in the order GLU draws them (the two
// straight edges unless the disk is whole, then the outer arc, then the inner arc, which for an
// inner radius of 0 has all its vertices on the centre).
std::vector<std::vector<float>> partial_disk_silhouette(double radius, int slices, double start,
                                                        double sweep);

// True when every vertex of the strip is the same point: a strip of zero-length lines.
bool zero_length_strip(const std::vector<float>& strip);
