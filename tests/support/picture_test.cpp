// The picture checks themselves: a check that reads past a picture must not pass by accident.
#include <gtest/gtest.h>

#include "tests/support/picture.h"

namespace {

using support::Picture;
using support::Rgb;

// A 3 x 2 picture: row 0 red, green, blue; row 1 white, (254, 0, 0), black.
Picture small() {
  Picture p;
  p.w = 3;
  p.h = 2;
  // The 254 is one short of pure red, which lets the tests tell an exact match from one within the
  // tolerance.
  p.rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 254, 0, 0, 0, 0, 0};
  return p;
}

TEST(Picture, ReadsPixelsByColumnAndRow) {
  Picture p = small();
  EXPECT_EQ(p.at(1, 0), support::GREEN);
  EXPECT_EQ(p.at(0, 1), support::WHITE);
  EXPECT_EQ(p.at(2, 1), support::BLACK);
}

TEST(Picture, OffThePictureIsNoColour) {
  Picture p = small();
  // One step past each edge: the valid columns are 0..2 and the rows 0..1.
  for (auto xy : {std::make_pair(-1, 0), std::make_pair(3, 0), std::make_pair(0, -1), std::make_pair(0, 2)})
    EXPECT_EQ(p.at(xy.first, xy.second), (Rgb{-1, -1, -1})) << xy.first << ", " << xy.second;
}

TEST(Picture, CountsWithinTheToleranceAndClipsTheRectangle) {
  Picture p = small();
  EXPECT_EQ(p.count(support::RED), 2) << "254 is within 1 of 255";
  EXPECT_EQ(p.count(support::RED, 0), 1) << "exact";
  EXPECT_EQ(p.count(support::RED, -5, -5, 100, 100), 2) << "a rectangle past the edges is clipped";
  EXPECT_EQ(p.count(support::RED, 1, 0, 2, 0), 0);
  // The default slack of 1 takes in columns 1 to 3; column 3 is clipped, and the only blue is at
  // (2, 0).
  EXPECT_EQ(p.column_count(support::BLUE, 2), 1);
  // Pure red, green and blue do not count as dark, because all three channels must be below the
  // level.
  EXPECT_EQ(p.dark_pixels(0, 0, 3, 2), 1) << "black only";
}

TEST(Picture, RegionPastEitherPictureIsNoAgreement) {
  Picture a = small(), b = small();
  EXPECT_TRUE(a.same_region(b, 0, 0, 3, 2));
  EXPECT_FALSE(a.same_region(b, 1, 0, 3, 2)) << "one column past the right edge";
  EXPECT_FALSE(a.same_region(b, 0, -1, 1, 1));
  // Pixel (2, 1) is number 1 * 3 + 2 = 5, and the byte changed is its red channel.
  b.rgb[3 * 5] = 253;  // pixel (2, 1): black no more
  EXPECT_FALSE(a.same_region(b, 2, 1, 1, 1));
  EXPECT_TRUE(a.same_region(b, 0, 0, 2, 2)) << "the change lies outside";
  Picture narrow = small();
  narrow.w = 2;
  // The resize cuts bytes off the end and not a column, but row 0 still begins red, green; only
  // the missing third column can make the comparison below false.
  narrow.rgb.resize(2 * 2 * 3);
  EXPECT_FALSE(a.same_region(narrow, 0, 0, 3, 1)) << "past the narrower picture";
}

}  // namespace
