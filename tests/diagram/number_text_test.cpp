// Number texts on screen: gcvt's significant digits, decimals cut after two places, unit appended.
#include "diagram/number_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Exact text comparisons pin both functions: cut_number_text by a table of finished labels,
// gcvt_text against the C library and by fixed strings at the edge of exponent form.
TEST(NumberText, CutsDecimalsWithoutRoundingAndAppendsTheUnit) {
  struct Case {
    double value;
    int digits;
    // Carries its own leading space; the expected texts show none added.
    const char* unit;
    const char* text;
  };
  const Case cases[] = {
      {1234.5678, 9, " MW", "1234.56 MW"},
      {57.4321, 7, " %", "57.43 %"},
      {41.0625, 7, " %", "41.06 %"},
      {88.5, 7, " %", "88.5 %"},
      {987.1, 7, " MW", "987.1 MW"},
      {1500, 7, " MW", "1500 MW"},
      {0.999, 7, " %", "0.99 %"},          // cut, not rounded up to 1
      {-12.3456, 7, " MW", "-12.34 MW"},
      {1.23456789e10, 7, " MW", "1.23e+10 MW"},  // the exponent survives the cut
      {0, 7, " hs", "0 hs"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cut_number_text(c.value, c.digits, c.unit), c.text) << c.value;
}

TEST(NumberText, WritesWhatTheCLibraryGcvtWrites) {
  // 99999 rounds up to 1e+05 at 3 or 4 digits but stays whole at 6 or 7; 12345678 needs an
  // exponent at all four.
  const double values[] = {176, 1000, 57, 100, 123.7, 0.000123456, 1e-7, -3.5, 99999, 12345678};
  for (int digits : {3, 4, 6, 7}) {
    for (double v : values) {
      char buf[64];
      EXPECT_EQ(gcvt_text(v, digits), std::string(gcvt(v, digits, buf)))
          << v << " with " << digits << " digits";
    }
  }
}

// Three significant digits hold 999 whole, but 1000 has four places before the point, so it gets
// an exponent.
TEST(NumberText, BusNumbersFromAThousandTurnToExponentForm) {
  EXPECT_EQ(gcvt_text(176, 3), "176");
  EXPECT_EQ(gcvt_text(999, 3), "999");
  EXPECT_EQ(gcvt_text(1000, 3), "1e+03");
}
