/*
 * Checks the output forcing helpers against tables of cases. EquivalentMeasureOf turns a forced
 * output value back into the measure that a channel's register map implies. It returns that
 * measure as a formatted value and unit, or two empty strings when no measure can be derived. Each
 * case starts from the default linear Channel, changes only what it needs through With, and
 * reaches the function through Map. OutputRangeOfCode gives the hardware range of an output card
 * by its code, and ClampToOutputRange holds a value inside that range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "views/OutputForcing.h"

namespace ovr {
namespace {

// A channel measuring V1 from 0 to 500 V onto 4-20 mA, linear.
struct Channel {
  // The cases treat code 1 as double slope and 2 as quadratic; 0, or any other code such as 7, is
  // linear.
  int transfer = 0;
  float min = 0, knee = 0, max = 500;
  // In the power-factor cases (quantity 3121), the case comments read word 1 as a Cap. end and
  // word 0 as an Ind. end.
  uint32_t minWord = 0, kneeWord = 0, maxWord = 0;
  float outMin = 4, outKnee = 0, outMax = 20;

  // Copies every field, so whatever a case changes through With is what EquivalentMeasureOf sees.
  TVoieRegisterMap Map() const {
    TVoieRegisterMap m;
    m.TransferCode = static_cast<uint8_t>(transfer);
    m.RangeMin = min;
    m.RangeKnee = knee;
    m.RangeMax = max;
    m.RangeMinWord = minWord;
    m.RangeKneeWord = kneeWord;
    m.RangeMaxWord = maxWord;
    m.OutputMin = outMin;
    m.OutputKnee = outKnee;
    m.OutputMax = outMax;
    return m;
  }
};

// Each case states only how it differs from the default 0-500 V, 4-20 mA linear channel.
template <class F>
Channel With(F change) {
  Channel c;
  change(c);
  return c;
}

struct Case {
  const char* name;
  Channel channel;
  QuantityId quantity;
  double output;
  const char* value;  // "" for no measure
  const char* unit;
};

// Worked: linear 12 mA is (12 - 4) / 16 = 0.5 of 0-500, so 250, and 0 mA gives -0.25, so -125, not
// held in the range. Quadratic 8 mA is sqrt(0.25) = 0.5 of 100, so 50, while 2 mA gives a negative
// fraction and no measure. Double slope maps 4-12 mA onto 0-knee and 12-20 mA onto knee-max, so
// with knee 100, 8 mA gives 50 and 16 mA gives 150. A max of 50000 gives 25000 V, shown as 25 kV.
const Case kCases[] = {
    {"linear 12 mA", Channel(), 3100, 12, "250", " V"},
    {"linear below the range", Channel(), 3100, 0, "-125", " V"},
    {"quadratic 8 mA", With([](Channel& c) { c.transfer = 2, c.max = 100; }), 3100, 8, "50", " V"},
    {"quadratic 2 mA", With([](Channel& c) { c.transfer = 2, c.max = 100; }), 3100, 2, "", ""},
    {"double slope 8 mA", With([](Channel& c) { c.transfer = 1, c.knee = 100, c.max = 200, c.outKnee = 12; }), 3100,
     8, "50", " V"},
    {"double slope 16 mA", With([](Channel& c) { c.transfer = 1, c.knee = 100, c.max = 200, c.outKnee = 12; }), 3100,
     16, "150", " V"},
    // Knee 150 at 12 mA, off the straight line from 0 at 4 mA to 200 at 20 mA: each side has its own slope.
    {"double slope, knee off the line, lower side", With([](Channel& c) { c.transfer = 1, c.knee = 150, c.max = 200,
                                                                          c.outKnee = 12; }),
     3100, 8, "75", " V"},
    {"double slope, knee off the line, upper side", With([](Channel& c) { c.transfer = 1, c.knee = 150, c.max = 200,
                                                                          c.outKnee = 12; }),
     3100, 16, "175", " V"},
    {"double slope, at the knee", With([](Channel& c) { c.transfer = 1, c.knee = 150, c.max = 200, c.outKnee = 12; }),
     3100, 12, "150", " V"},
    {"other transfer code is linear", With([](Channel& c) { c.transfer = 7; }), 3100, 12, "250", " V"},
    {"prefix k", With([](Channel& c) { c.max = 50000; }), 3100, 12, "25", "kV"},
    {"not scalable", With([](Channel& c) { c.min = 45, c.max = 55; }), 3125, 12, "50", "Hz"},
    {"zero-width measuring range", With([](Channel& c) { c.max = 0; }), 3100, 12, "", ""},
    {"zero-width output range", With([](Channel& c) { c.outMax = 4; }), 3100, 12, "", ""},
    {"quadratic zero-width", With([](Channel& c) { c.transfer = 2, c.min = 100, c.max = -100; }), 3100, 8, "", ""},
    {"range not finite", With([](Channel& c) { c.max = std::numeric_limits<float>::infinity(); }), 3100, 12, "", ""},
    // Power factor 0.5 Cap. (position 0.5) to 0.5 Ind. (position 1.5) onto 4-20 mA: 12 mA is unity.
    {"power factor unity", With([](Channel& c) { c.min = 0.5, c.minWord = 1, c.max = 0.5, c.maxWord = 0; }), 3121, 12,
     "1", "Ind."},
    {"power factor capacitive", With([](Channel& c) { c.min = 0.5, c.minWord = 1, c.max = 0.5; }), 3121, 8, "0,75",
     "Cap."},
    // 0.5 Ind. (1.5) to 0.5 Cap. (0.5 + 4): the end is made to rise past the start.
    {"power factor across the turn", With([](Channel& c) { c.min = 0.5, c.max = 0.5, c.maxWord = 1; }), 3121, 20,
     "0,5", "Cap."},
    // 1.0 Ind. and 1.0 Cap. are the same position: a range of no width, not a whole turn.
    {"power factor ends at the same position", With([](Channel& c) { c.min = 1, c.max = 1, c.maxWord = 1; }), 3121,
     12, "", ""},
    {"power factor equal ends, double slope", With([](Channel& c) { c.transfer = 1, c.min = 0.5, c.knee = 0.5,
                                                                     c.max = 0.5, c.outKnee = 12; }),
     3121, 8, "", ""},
    {"power factor huge value", With([](Channel& c) { c.min = -3e38f, c.minWord = 1, c.max = 0.5, c.maxWord = 1; }), 3121, 12, "", ""},
    {"power factor infinite", With([](Channel& c) { c.min = -std::numeric_limits<float>::infinity(); }), 3121, 12, "",
     ""},
};

TEST(OutputForcing, EquivalentMeasure) {
  // The power-factor cases expect a decimal comma, as in "0,75", which these French settings give.
  ScopedFormatSettings french(FormatSettings::French());
  for (const Case& c : kCases) {
    const EquivalentMeasure m = EquivalentMeasureOf(c.channel.Map(), c.quantity, c.output);
    EXPECT_EQ(m.Value, c.value) << c.name;
    EXPECT_EQ(m.Unit, c.unit) << c.name;
  }
}

// Codes 0xC0 to 0xC2 and 0xD0 to 0xD1 each have a symmetric range and a unit text id; an unknown
// code such as 0 or 0xC3 gives an empty result.
TEST(OutputForcing, RangesOfTheOutputCards) {
  struct {
    uint16_t code;
    double min, max;
    ResId unit;
  } cases[] = {{0xC0, -20, 20, 15}, {0xC1, -5, 5, 15}, {0xC2, -1, 1, 15}, {0xD0, -10, 10, 16}, {0xD1, -1, 1, 16}};
  for (const auto& c : cases) {
    const auto range = OutputRangeOfCode(c.code);
    // ASSERT ends the test before an empty range could be dereferenced below.
    ASSERT_TRUE(range) << c.code;
    EXPECT_EQ(range->Min, c.min);
    EXPECT_EQ(range->Max, c.max);
    EXPECT_EQ(range->UnitTextId, c.unit);
  }
  EXPECT_FALSE(OutputRangeOfCode(0));
  EXPECT_FALSE(OutputRangeOfCode(0xC3));
}

// With 0xC1 (-5 to 5), a value above is held at 5, one below at -5, one inside passes unchanged,
// and NaN gives the lower bound.
TEST(OutputForcing, ValueSentIsHeldInTheHardwareRange) {
  const OutputHardwareRange r = *OutputRangeOfCode(0xC1);
  EXPECT_EQ(ClampToOutputRange(12.5, r), 5);
  EXPECT_EQ(ClampToOutputRange(-7, r), -5);
  EXPECT_EQ(ClampToOutputRange(1.25, r), 1.25);
  EXPECT_EQ(ClampToOutputRange(std::nan(""), r), -5);
}

}  // namespace
}  // namespace ovr
