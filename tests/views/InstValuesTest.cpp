/*
 * Tests InstCellTextsOf, which formats one quantity of a register map as a value text and a unit
 * text. In normal display it moves to k or M prefixes, and in high resolution it shows the whole
 * value with grouping, following the scoped format settings. The decimal helpers split off integer
 * parts and place values so that their decimal separators line up.
 */
#include <gtest/gtest.h>

#include "views/InstValues.h"

namespace ovr {
namespace {

struct Case {
  const char* name;
  QuantityId quantity;
  bool highResolution;
  const char* value;
  const char* unit;
};

// V1 12345.6 V, V2 230.15 V, I1 0.5 A, P1 -25000000 W, FP1 0.9 Cap., F 50 Hz.
TMesureRegisterMap Measures() {
  TMesureRegisterMap m;
  m.Valid = true;
  m.V = {1234560, 23015, 0};
  m.I[0] = 5000;
  m.P[0] = -25000000;
  m.FPValue[0] = 9000;
  m.FPQuadrant[0] = 1;
  m.F = 5000;
  return m;
}

TEST(InstValues, CellTextsWithTheirPrefix) {
  // The settings apply only while this object lives.
  ScopedFormatSettings english(FormatSettings::English());
  const Case cases[] = {
      {"kV in the normal display", 3100, false, "12.346", "kV"},
      {"full value in high resolution", 3100, true, "12,345.60", "V"},
      {"below 1e4: a blank as prefix", 3101, false, "230.15", " V"},
      {"current", 3106, false, "0.5000", " A"},
      {"negative power in M", 3109, false, "-25.000", "MW"},
      {"negative power whole", 3109, true, "-25,000,000", "W"},
      {"power factor with its quadrant", 3121, false, "0.9000", "Cap."},
      {"not scalable", 3125, false, "50.00", "Hz"},
      {"outside the catalogue", 1000, false, "", ""},
  };
  for (const Case& c : cases) {
    const InstCellTexts t = InstCellTextsOf(Measures(), c.quantity, c.highResolution);
    EXPECT_EQ(t.Value, c.value) << c.name;
    EXPECT_EQ(t.Unit, c.unit) << c.name;
  }
}

TEST(InstValues, FrenchSeparatorsAndGrouping) {
  ScopedFormatSettings french(FormatSettings::French());
  // The escape is split from "345" because the three digits would otherwise be read as part of the
  // hex escape.
  EXPECT_EQ(InstCellTextsOf(Measures(), 3100, true).Value, "12\xA0" "345,60");
  EXPECT_EQ(InstCellTextsOf(Measures(), 3100, false).Value, "12,346");
}

TEST(InstValues, DecimalSeparatorsLineUp) {
  EXPECT_EQ(IntegerPartOf("12,345.60", '.'), "12,345");
  EXPECT_EQ(IntegerPartOf("-25,000,000.", '.'), "-25,000,000");
  EXPECT_EQ(IntegerPartOf("230,15", ','), "230");
  EXPECT_EQ(IntegerPartOf("1234", ','), "1234");
  EXPECT_EQ(DecimalColumnText(','), ",88888");
  // Two values whose integer parts differ in width end their integer parts at the same x.
  const int right = 300, column = 40;
  // With right 300 and column 40, a 30-wide part starts at 228 and a 12-wide one at 246, both
  // ending at 258.
  EXPECT_EQ(DecimalAlignedLeft(right, 30, column) + 30, DecimalAlignedLeft(right, 12, column) + 12);
  EXPECT_EQ(DecimalAlignedLeft(right, 30, column), 228);
}

}  // namespace
}  // namespace ovr
