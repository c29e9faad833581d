/*
 * Checks how a channel record turns its measuring and output ranges into text, with a unit and a
 * decimal prefix for each bound. The second argument of FormatRangeValue adds prefix steps or, for
 * one quantity, picks a quadrant label. Transfer function 3302 adds a middle knee bound. Each test
 * installs English or French settings for its own scope through ScopedFormatSettings, so the
 * expected separators and decimal marks hold.
 */
#include <gtest/gtest.h>

#include "model/TStrVoieX.h"
#include "platform/FormatSettings.h"

namespace ovr {
namespace {

// Text placed between two consecutive bounds, so a double-slope range contains it twice.
const AnsiString kSep = " \xB7\xB7\xB7 ";

// Sets only the quantity, the measuring bounds and their two integer words; the words default to
// 0, which adds no prefix step.
TStrVoieX Channel(QuantityId quantity, float min, float max, int32_t minWord = 0, int32_t maxWord = 0) {
  TStrVoieX v;
  v.SetGrandeur(quantity);
  v.SetEtendueMesureMin(min);
  v.SetEtendueMesureMax(max);
  v.SetEtendueMesureMinQuad(minWord);
  v.SetEtendueMesureMaxQuad(maxWord);
  return v;
}

TEST(RangeText, MeasuringRangeOfAVoltage) {
  ScopedFormatSettings english(FormatSettings::English());
  EXPECT_EQ(Channel(3100, 0, 400).FormatMeasuringRange(), "0 V" + kSep + "400 V");
  EXPECT_EQ(Channel(3100, 0, 20000).FormatMeasuringRange(), "0 V" + kSep + "20 kV");
  // A word of 1 raises the unit by one prefix step, so 20 with word 1 prints like 20000 with word
  // 0, and 0.5 prints as 500 V.
  EXPECT_EQ(Channel(3100, 0, 20, 0, 1).FormatMeasuringRange(), "0 V" + kSep + "20 kV");
  EXPECT_EQ(Channel(3100, 0, 0.5f, 0, 1).FormatMeasuringRange(), "0 V" + kSep + "500 V");
}

TEST(RangeText, PrefixFollowsTheMagnitude) {
  ScopedFormatSettings english(FormatSettings::English());
  const TStrVoieX pt = Channel(3112, 0, 0);
  // 1234567 W is shown as 1234.567 kW while 9999 stays in W; a second argument of 2 gives MW for
  // -25 and 3 gives GW for 12.
  EXPECT_EQ(pt.FormatRangeValue(1234567, 0), "1,234.567 kW");
  EXPECT_EQ(pt.FormatRangeValue(9999, 0), "9,999 W");
  EXPECT_EQ(pt.FormatRangeValue(-25, 2), "-25 MW");
  EXPECT_EQ(pt.FormatRangeValue(12, 3), "12 GW");
  EXPECT_EQ(Channel(3106, 0, 0).FormatRangeValue(2.5f, 0), "2.5 A");
  EXPECT_EQ(Channel(3125, 0, 0).FormatRangeValue(50, 0), "50 Hz");
  EXPECT_EQ(Channel(3126, 0, 0).FormatRangeValue(0.25f, 0), "0.25 ");  // no unit
}

TEST(RangeText, PowerFactorShowsItsQuadrant) {
  ScopedFormatSettings english(FormatSettings::English());
  const TStrVoieX fp = Channel(3121, 0, 0);
  // For quantity 3121 the second argument picks a quadrant label instead of a prefix: 0 and 7 give
  // Ind., 1 gives Cap.
  EXPECT_EQ(fp.FormatRangeValue(0.8f, 0), "0.8 Ind.");
  EXPECT_EQ(fp.FormatRangeValue(0.8f, 1), "0.8 Cap.");
  EXPECT_EQ(fp.FormatRangeValue(-0.5f, 7), "-0.5 Ind.");
}

TEST(RangeText, FrenchSeparators) {
  ScopedFormatSettings french(FormatSettings::French());
  EXPECT_EQ(Channel(3112, 0, 0).FormatRangeValue(1234567, 0), "1\xA0" "234,567 kW");
  EXPECT_EQ(Channel(3121, 0, 0).FormatRangeValue(0.8f, 1), "0,8 Cap.");
}

TEST(RangeText, DoubleSlopeShowsTheKnee) {
  ScopedFormatSettings english(FormatSettings::English());
  TStrVoieX v = Channel(3106, 0, 5);
  v.SetEtendueMesureCass(2.5f);
  EXPECT_EQ(v.FormatMeasuringRange(), "0 A" + kSep + "5 A");
  // Before transfer function 3302 is set, the knee of 2.5 is stored but neither range prints it;
  // afterwards both print three bounds.
  EXPECT_EQ(v.FormatOutputRange(1102), "4 mA" + kSep + "20 mA");
  v.SetFctTransfert(3302);
  EXPECT_EQ(v.FormatMeasuringRange(), "0 A" + kSep + "2.5 A" + kSep + "5 A");
  EXPECT_EQ(v.FormatOutputRange(1102), "4 mA" + kSep + "12 mA" + kSep + "20 mA");
}

TEST(RangeText, OutputRangeUnit) {
  ScopedFormatSettings english(FormatSettings::English());
  TStrVoieX v;
  v.Init(1104);
  // The bounds come from what Init wrote into the output fields; passing 1099 prints the same text
  // as 1101, unit included.
  EXPECT_EQ(v.FormatOutputRange(1104), "0 V" + kSep + "10 V");
  v.Init(1101);
  v.SetFctTransfert(3302);
  EXPECT_EQ(v.FormatOutputRange(1101), "0 mA" + kSep + "2.5 mA" + kSep + "5 mA");
  EXPECT_EQ(v.FormatOutputRange(1099), "0 mA" + kSep + "2.5 mA" + kSep + "5 mA");
}

}  // namespace
}  // namespace ovr
