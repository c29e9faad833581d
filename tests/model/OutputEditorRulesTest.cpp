// The analog output editor's rules: output scale, entry of a measuring point, points in base units, range checks
// and the alert lines.
#include "model/OutputEditorRules.h"

#include <gtest/gtest.h>

#include "platform/FormatSettings.h"

namespace ovr {
namespace {

// In every row the reference span is 0.8 × fullScale and the margin is 0.1 × fullScale. The
// unknown types 1099 and 7 fall back to the 20/16/2 values of 1102.
TEST(OutputEditorRules, OutputScaleByOutputType) {
  struct Case {
    OutputRangeId type;
    double fullScale, referenceSpan, margin;
  };
  const Case cases[] = {{1100, 1, 0.8, 0.1}, {1101, 5, 4, 0.5}, {1102, 20, 16, 2}, {1103, 1, 0.8, 0.1},
                        {1104, 10, 8, 1},    {1099, 20, 16, 2}, {7, 20, 16, 2}};
  for (const Case& c : cases) {
    const OutputScale s = GetOutputScale(c.type);
    EXPECT_DOUBLE_EQ(s.fullScale, c.fullScale) << c.type;
    EXPECT_DOUBLE_EQ(s.referenceSpan, c.referenceSpan) << c.type;
    EXPECT_DOUBLE_EQ(s.margin, c.margin) << c.type;
  }
}

// The increment is always 10^−precision. A larger unit prefix adds decimals for volts (2 → 3), and
// watts go from 0 decimals to 3 in GW. A unit index of −1 behaves like index 0. The power factor
// with index 1 keeps 4 decimals but has a round value of 0.
TEST(OutputEditorRules, EntryOfAMeasuringPoint) {
  struct Case {
    QuantityId quantity;
    int unitIndex;
    int precision;
    double increment, roundValue;
  };
  const Case cases[] = {
      {3100, 0, 2, 0.01, 0.01},     // volts
      {3100, 1, 3, 0.001, 0.001},   // kV
      {3112, 3, 3, 0.001, 0.001},   // GW
      {3112, 0, 0, 1, 1},           // W: whole numbers
      {3106, 0, 4, 0.0001, 0.0001}, // A
      {3121, 1, 4, 0.0001, 0},      // power factor "Cap.": no rounding grid
      {3125, 0, 2, 0.01, 0.01},     // Hz
      {3125, -1, 2, 0.01, 0.01},    // no unit selected
  };
  for (const Case& c : cases) {
    const RangeEntry e = GetRangeEntry(c.quantity, c.unitIndex);
    EXPECT_EQ(e.precision, c.precision) << c.quantity << " " << c.unitIndex;
    EXPECT_DOUBLE_EQ(e.increment, c.increment) << c.quantity << " " << c.unitIndex;
    EXPECT_DOUBLE_EQ(e.roundValue, c.roundValue) << c.quantity << " " << c.unitIndex;
  }
}

// For scalable quantities the value is multiplied by 1000^unitIndex, and index −1 leaves it as
// entered. Plain quantities ignore the unit. Power factors land on the 0..4 scale according to the
// index and the flag: 0.5 gives 0.5 or 1.5, and −0.5 gives 2.5 or 3.5.
TEST(OutputEditorRules, PointsInBaseUnits) {
  const QuantityKind scalable{true, false}, powerFactor{false, true}, plain{};
  EXPECT_DOUBLE_EQ(RangePointValue(scalable, 1.5, 1, false), 1500);
  EXPECT_DOUBLE_EQ(RangePointValue(scalable, 2, 2, false), 2e6);
  EXPECT_DOUBLE_EQ(RangePointValue(scalable, 2, 3, false), 2e9);
  EXPECT_DOUBLE_EQ(RangePointValue(scalable, 2, -1, false), 2);
  EXPECT_DOUBLE_EQ(RangePointValue(plain, 50, 1, false), 50);
  // Power factors on the 0..4 scale.
  EXPECT_DOUBLE_EQ(RangePointValue(powerFactor, 0.5, 1, true), 0.5);
  EXPECT_DOUBLE_EQ(RangePointValue(powerFactor, 0.5, 0, false), 1.5);
  EXPECT_DOUBLE_EQ(RangePointValue(powerFactor, -0.5, 0, false), 3.5);
  EXPECT_DOUBLE_EQ(RangePointValue(powerFactor, -0.5, 1, true), 2.5);
  EXPECT_DOUBLE_EQ(RangePointValue(powerFactor, 1, 1, true), 1);
}

// Output 4/12/20 with margin 2 matches the 20/16/2 scale of type 1102. The knee fields are only
// read when doubleSlope is set.
RangeFacts Ranges(double min, double knee, double max, bool doubleSlope = false, bool powerFactor = false) {
  RangeFacts f;
  f.doubleSlope = doubleSlope;
  f.powerFactor = powerFactor;
  f.min = min;
  f.knee = knee;
  f.max = max;
  f.outMin = 4;
  f.outKnee = 12;
  f.outMax = 20;
  f.margin = 2;
  return f;
}

// A single slope needs min < max, and equal ends fail. Its knee is not checked, and the reported
// knee stays as given. A power factor may run from a larger value to a smaller one, such as 1.5 to
// 0.5. In a power-factor double slope whose knee or max lies below min, those points move up by 4:
// 3.5/0.5/1.5 becomes 3.5/4.5/5.5, which is valid, while 3.5/1.5/0.5 becomes 5.5 and 4.5, with the
// knee above the max.
TEST(OutputEditorRules, MeasuringRangeChecks) {
  struct Case {
    const char* name;
    RangeFacts facts;
    bool valid;
    double knee, max;
  };
  const Case cases[] = {
      {"0..400", Ranges(0, 0, 400), true, 0, 400},
      {"400..0", Ranges(400, 0, 0), false, 0, 0},
      {"equal ends", Ranges(5, 0, 5), false, 0, 5},
      {"double slope 0/2.5/5", Ranges(0, 2.5, 5, true), true, 2.5, 5},
      {"double slope, knee at the minimum", Ranges(0, 0, 5, true), false, 0, 5},
      {"double slope, knee above the maximum", Ranges(0, 6, 5, true), false, 6, 5},
      {"power factor 0.5 Cap. to 0.5 Ind.", Ranges(0.5, 0, 1.5, false, true), true, 0, 1.5},
      {"power factor 0.5 Ind. to 0.5 Cap.", Ranges(1.5, 0, 0.5, false, true), true, 0, 0.5},
      {"power factor, same value and quadrant", Ranges(1.5, 0, 1.5, false, true), false, 0, 1.5},
      // -0.5 Ind. / 0.5 Cap. / 0.5 Ind.: the knee and the maximum lie past the scale's end.
      {"double slope across the scale's end", Ranges(3.5, 0.5, 1.5, true, true), true, 4.5, 5.5},
      {"double slope, knee past the maximum after the turn", Ranges(3.5, 1.5, 0.5, true, true), false, 5.5, 4.5},
      {"double slope on the scale", Ranges(0.5, 1, 1.5, true, true), true, 1, 1.5},
  };
  for (const Case& c : cases) {
    const RangeVerdict v = CheckRanges(c.facts);
    EXPECT_EQ(v.measureValid, c.valid) << c.name;
    EXPECT_DOUBLE_EQ(v.knee, c.knee) << c.name;
    EXPECT_DOUBLE_EQ(v.max, c.max) << c.name;
  }
}

// A single slope needs outMin + margin ≤ outMax − margin, so 4..8 passes and 4..7.9 fails (6 >
// 5.9), whatever the knee. A double slope needs outMin + margin ≤ outKnee ≤ outMax − margin, so 6
// and 18 pass, while 5.9 and 18.1 fail.
TEST(OutputEditorRules, OutputRangeKeepsTheMargin) {
  struct Case {
    double outMin, outKnee, outMax;
    bool doubleSlope, valid;
  };
  const Case cases[] = {
      {4, 12, 20, false, true}, {4, 12, 5, false, false}, {4, 0, 8, false, true},   {4, 0, 7.9, false, false},
      {4, 6, 20, true, true},   {4, 5.9, 20, true, false}, {4, 18, 20, true, true}, {4, 18.1, 20, true, false},
      {20, 12, 4, false, false},
  };
  for (const Case& c : cases) {
    RangeFacts f = Ranges(0, 2.5, 5, c.doubleSlope);
    f.outMin = c.outMin;
    f.outKnee = c.outKnee;
    f.outMax = c.outMax;
    EXPECT_EQ(CheckRanges(f).outputValid, c.valid) << c.outMin << " " << c.outKnee << " " << c.outMax;
  }
}

TEST(OutputEditorRules, AlertLines) {
  const AnsiString measure = "            pour l'\xE9tendue de mesure, il faut min<=max";
  const AnsiString measureKnee = "            pour l'\xE9tendue de mesure, il faut min<=cas<=max";
  const AnsiString output = "            pour l'\xE9tendue de sortie, il faut min+2.0<=max-2.0";
  const AnsiString outputKnee = "            pour l'\xE9tendue de sortie, il faut min+0.1<=cas<=max-0.1";
  const AnsiString outOfClass = "            L'\xE9tendue de mesure est hors classe.";
  // A default RangeVerdict has both ranges valid, which the "all good" case relies on.
  RangeVerdict ok;
  RangeVerdict badMeasure;
  badMeasure.measureValid = false;
  RangeVerdict badBoth = badMeasure;
  badBoth.outputValid = false;
  RangeVerdict badOutput;
  badOutput.outputValid = false;

  struct Case {
    const char* name;
    RangeVerdict verdict;
    bool doubleSlope;
    double margin;
    bool mainInClass, firstInClass;
    std::vector<AnsiString> lines;
    bool valider, panel;
  };
  // The lines always come in the order measure, output, out of class. The knee form of the text is
  // used when doubleSlope is set. A single out-of-class line covers both slopes. Valider is
  // disabled only by an invalid range, and the panel shows exactly when there is at least one
  // line.
  const Case cases[] = {
      {"all good", ok, false, 2, true, true, {}, true, false},
      {"measuring range", badMeasure, false, 2, true, true, {measure}, false, true},
      {"both, double slope", badBoth, true, 0.1, true, true, {measureKnee, outputKnee}, false, true},
      {"output range", badOutput, false, 2, true, true, {output}, false, true},
      {"out of class only", ok, false, 2, false, true, {outOfClass}, true, true},
      {"first slope out of class", ok, true, 2, true, false, {outOfClass}, true, true},
      {"everything", badBoth, false, 2, false, false, {measure, output, outOfClass}, false, true},
  };
  for (const Case& c : cases) {
    const RangeAlerts a = GetRangeAlerts(c.verdict, c.doubleSlope, c.margin, c.mainInClass, c.firstInClass);
    EXPECT_EQ(a.lines, c.lines) << c.name;
    EXPECT_EQ(a.validerEnabled, c.valider) << c.name;
    EXPECT_EQ(a.panelShown, c.panel) << c.name;
  }
}

TEST(OutputEditorRules, TheMarginIsWrittenWithOneDecimalAndTheLocaleSeparator) {
  RangeVerdict badOutput;
  badOutput.outputValid = false;
  // The French settings apply only within this scope. The margin keeps one decimal with a comma: 2
  // becomes "2,0" and 0.5 becomes "0,5".
  ScopedFormatSettings french(FormatSettings::French());
  EXPECT_EQ(GetRangeAlerts(badOutput, false, 2, true, true).lines.at(0),
            "            pour l'\xE9tendue de sortie, il faut min+2,0<=max-2,0");
  EXPECT_EQ(GetRangeAlerts(badOutput, true, 0.5, true, true).lines.at(0),
            "            pour l'\xE9tendue de sortie, il faut min+0,5<=cas<=max-0,5");
}

}  // namespace
}  // namespace ovr
