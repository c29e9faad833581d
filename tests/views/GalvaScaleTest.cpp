// The numbers of a gauge: steps, ticks, angles, indicator places, prefixes and label placement.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "views/TGalvaScale.h"

namespace ovr {
namespace {

// NaN and infinity stand for unreadable ranges and values, which every function here must turn
// down or flag without drawing.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

constexpr QuantityId kV1 = 3100, kFP1 = 3121, kTanPhi = 3126, kPhiDeg = 3144;

// The major step jumps at fixed points of the range: 190 still gives 20 but 191 gives 50, and 454
// gives 50 but 455 gives 100. A degree range of 360 gives 30. Zero, negative, infinite and NaN
// ranges give step 0.
TEST(GalvaScale, MajorStepFollowsTheFractionalPartOfTheRange) {
  struct Case {
    double range;
    bool degrees;
    double step;
  } cases[] = {
      {100, false, 20},  {99, false, 10},   {190, false, 20}, {191, false, 50},   {454, false, 50},
      {455, false, 100}, {0.5, false, 0.2}, {4, false, 0.5},  {360, true, 30},    {1, false, 0.2},
      {2e7, false, 5e6}, {0, false, 0},     {-5, false, 0},   {kInf, false, 0},   {kNaN, false, 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(MajorStep(c.range, c.degrees), c.step) << c.range;
}

// The step takes the scale's direction, so 100 to 0 gives -20. Ticks reach out to whole steps
// beyond the ends: -230..230 with step 100 runs from -300 to 300, which makes (300 + 300) / 100 +
// 1 = 7 major ticks.
TEST(GalvaScale, TicksCoverTheScaleInItsDirection) {
  struct Case {
    double lo, hi;
    bool degrees;
    double step, first, last;
    int majors;
  } cases[] = {
      {0, 100, false, 20, 0, 100, 6},
      {100, 0, false, -20, 100, 0, 6},
      {180, -180, true, -30, 180, -180, 13},
      {1, 5, false, 0.5, 1, 5, 9},  // a full power-factor turn
      {-230, 230, false, 100, -300, 300, 7},
  };
  for (const Case& c : cases) {
    GaugeScale s;
    ASSERT_TRUE(ComputeScale(s, c.lo, c.hi, c.degrees)) << c.lo;
    EXPECT_DOUBLE_EQ(s.Step, c.step) << c.lo;
    EXPECT_DOUBLE_EQ(s.FirstTick, c.first) << c.lo;
    EXPECT_DOUBLE_EQ(s.LastTick, c.last) << c.lo;
    // The scale ends stay as given even when the outer ticks lie beyond them.
    EXPECT_EQ(s.ScaleStart, c.lo);
    EXPECT_EQ(s.ScaleEnd, c.hi);
    EXPECT_EQ(MajorTickCount(s), c.majors) << c.lo;
  }
}

// A failed ComputeScale leaves the GaugeScale as it was. On a fresh scale Step stays 0. After a
// good 0..100 scale, step 20 and both ends survive a zero width, a NaN, an infinite end and a
// width of 2e308 that overflows to infinity.
TEST(GalvaScale, AZeroOrUnreadableRangeKeepsThePreviousScale) {
  GaugeScale s;
  EXPECT_FALSE(ComputeScale(s, 0, 0, false));
  EXPECT_EQ(s.Step, 0.0);
  EXPECT_EQ(MajorTickCount(s), 0);
  ASSERT_TRUE(ComputeScale(s, 0, 100, false));
  for (auto [lo, hi] : {std::pair{50.0, 50.0}, {kNaN, 10.0}, {0.0, kInf}, {-1e308, 1e308}}) {
    EXPECT_FALSE(ComputeScale(s, lo, hi, false)) << lo << " " << hi;
    EXPECT_EQ(s.Step, 20);
    EXPECT_EQ(s.ScaleStart, 0);
    EXPECT_EQ(s.ScaleEnd, 100);
  }
}

// A power factor's end becomes one position on a single turn: 1.0 in quadrant 0 maps to 1.0, and
// 1.0 in quadrant 1 maps to 5.0. A linear kind ignores the quadrant pairs and takes the last two
// numbers as they are.
TEST(GalvaScale, PowerFactorEndsRunOnceRoundTheCircle) {
  const QuantityKind pf{false, true};
  const LinearEnds full = LinearRangeOf(pf, {0, 1.0}, {1, 1.0}, 0, 0);  // 1.0 Ind. to 1.0 Cap.
  EXPECT_EQ(full.lo, 1.0);
  EXPECT_EQ(full.hi, 5.0);
  const LinearEnds part = LinearRangeOf(pf, {1, 0.5}, {0, 0.5}, 0, 0);  // 0.5 Cap. to 0.5 Ind.
  EXPECT_EQ(part.lo, 0.5);
  EXPECT_EQ(part.hi, 1.5);
  const LinearEnds linear = LinearRangeOf({true, false}, {1, 0.5}, {0, 0.5}, -3, 7);
  EXPECT_EQ(linear.lo, -3);
  EXPECT_EQ(linear.hi, 7);
}

// kArcAngles sends 0..100 to 210..-30 degrees, so 50 lands at 90.
TEST(GalvaScale, DialsAndTheirAngles) {
  EXPECT_EQ(DialOf(kV1), GaugeDial::Arc);
  EXPECT_EQ(DialOf(kTanPhi), GaugeDial::Arc);
  EXPECT_EQ(DialOf(kFP1), GaugeDial::Circle);
  EXPECT_EQ(DialOf(kPhiDeg), GaugeDial::Circle);
  EXPECT_EQ(DialOf(3131), GaugeDial::Arc);  // radians stay on the arc
  EXPECT_EQ(DialAnglesOf(kFP1).start, -360);
  EXPECT_EQ(DialAnglesOf(kFP1).end, 0);
  EXPECT_EQ(DialAnglesOf(kPhiDeg).start, -90);
  EXPECT_EQ(DialAnglesOf(kPhiDeg).end, 270);

  EXPECT_DOUBLE_EQ(MapToAngle(kArcAngles, 0, 0, 100), 210);
  EXPECT_DOUBLE_EQ(MapToAngle(kArcAngles, 50, 0, 100), 90);
  EXPECT_DOUBLE_EQ(MapToAngle(kArcAngles, 100, 0, 100), -30);
  // A reversed 100..0 scale puts its start, 100, at 210, the left end, just as an upward scale
  // does.
  EXPECT_DOUBLE_EQ(MapToAngle(kArcAngles, 100, 100, 0), 210);  // a downward scale starts at the left too
  EXPECT_DOUBLE_EQ(MapToAngle({-90, 270}, -180, 180, -180), 270);
  // On the power-factor circle -360..0, value 3 is halfway along 1..5, so it lands at -180.
  EXPECT_DOUBLE_EQ(MapToAngle({-360, 0}, 3, 1, 5), -180);
  EXPECT_DOUBLE_EQ(MapToAngle(kArcAngles, 7, 0, 0), 210);  // no width: the start
}

// A needle outside the scale stops at the nearer end and raises the alert; it is still drawn. On
// the downward 100..0 scale, 120 stops at 100 and -5 stops at 0.
TEST(GalvaScale, NeedleStopsAtTheEndsWithTheAlert) {
  struct Case {
    double value, start, end, step;
    double pos;
    bool alert;
  } cases[] = {
      {50, 0, 100, 20, 50, false},   {150, 0, 100, 20, 100, true}, {-1, 0, 100, 20, 0, true},
      {120, 100, 0, -20, 100, true}, {-5, 100, 0, -20, 0, true},   {30, 100, 0, -20, 30, false},
      {kInf, 0, 100, 20, 100, true},
  };
  for (const Case& c : cases) {
    const IndicatorPlace p = PlaceLinearIndicator(c.value, kIndicatorNeedle, c.start, c.end, c.step);
    EXPECT_EQ(p.Pos, c.pos) << c.value;
    EXPECT_EQ(p.Alert, c.alert) << c.value;
    EXPECT_TRUE(p.Drawable);
  }
}

// On 0..100 with step 20, a bar within 0.4 of the start is hidden (0.4 hidden, 0.41 shown). A
// value past the end stops 0.4 inside it: 150 gives 99.6, and -10 on 100..0 gives 0.4. A value
// before the start keeps its position, stays hidden and alerts.
TEST(GalvaScale, BarIsHiddenAtTheStartAndStopsInsideTheEnd) {
  struct Case {
    double value, start, end, step;
    double pos;
    bool visible, alert;
  } cases[] = {
      {0, 0, 100, 20, 0, false, false},      {100, 100, 0, -20, 100, false, false},
      {0.4, 0, 100, 20, 0.4, false, false},  {0.41, 0, 100, 20, 0.41, true, false},
      {150, 0, 100, 20, 99.6, true, true},   {-10, 100, 0, -20, 0.4, true, true},
      {-5, 0, 100, 20, -5, false, true},     {50, 0, 100, 20, 50, true, false},
  };
  for (const Case& c : cases) {
    const IndicatorPlace p = PlaceLinearIndicator(c.value, kIndicatorBar, c.start, c.end, c.step);
    EXPECT_DOUBLE_EQ(p.Pos, c.pos) << c.value;
    EXPECT_EQ(p.BarVisible, c.visible) << c.value;
    EXPECT_EQ(p.Alert, c.alert) << c.value;
  }
}

TEST(GalvaScale, AValueThatIsNotANumberShowsTheAlertWithoutIndicator) {
  for (int8_t type : {kIndicatorNeedle, kIndicatorBar}) {
    const IndicatorPlace p = PlaceLinearIndicator(kNaN, type, 0, 100, 20);
    EXPECT_TRUE(p.Alert);
    EXPECT_FALSE(p.Drawable);
  }
  const IndicatorPlace q = PlaceQuadIndicator(kNaN, kIndicatorNeedle, 1, 5, 0.5);
  EXPECT_TRUE(q.Alert);
  EXPECT_FALSE(q.Drawable);
}

// On a full turn 1..5, position 0.5 wraps to 0.5 + 4 = 4.5. On the part-turn 0.5..1.5, 3.0 is
// nearer the end and stops at 1.5, while 0.2 stops at the start 0.5; both raise the alert.
TEST(GalvaScale, PowerFactorPositionsOnAFullTurnAndOnAPartOfIt) {
  struct Case {
    double position, start, end;
    double pos;
    bool alert;
  } cases[] = {
      {1.5, 1, 5, 1.5, false}, {0.5, 1, 5, 4.5, false}, {1, 1, 5, 1, false},
      {1.2, 0.5, 1.5, 1.2, false},  // 0.5 Cap. to 0.5 Ind.
      {3.0, 0.5, 1.5, 1.5, true},   // -1 is nearer the end
      {0.2, 0.5, 1.5, 0.5, true},   // 0.2 Cap. is just before the start
  };
  for (const Case& c : cases) {
    const IndicatorPlace p = PlaceQuadIndicator(c.position, kIndicatorNeedle, c.start, c.end, 0.5);
    EXPECT_DOUBLE_EQ(p.Pos, c.pos) << c.position;
    EXPECT_EQ(p.Alert, c.alert) << c.position;
  }
}

// With the automatic coefficient the prefix follows the signed value: 12000 takes kilo but 1e4
// does not, 2e7 takes mega, 2e10 takes giga, and -1.2e7 and NaN take none. A fixed coefficient of
// 2 gives mega and 0 gives none, whatever the value. A kind that is not scalable never takes a
// prefix.
TEST(GalvaScale, ValueBoxPrefix) {
  const QuantityKind watts{true, false}, hertz{false, false};
  EXPECT_EQ(ValueBoxPrefix(watts, kUnitCoefAuto, 12000), kPrefixKilo);
  EXPECT_EQ(ValueBoxPrefix(watts, kUnitCoefAuto, -1.2e7), kPrefixNone);  // the signed value decides
  EXPECT_EQ(ValueBoxPrefix(watts, kUnitCoefAuto, 1e4), kPrefixNone);
  EXPECT_EQ(ValueBoxPrefix(watts, kUnitCoefAuto, 2e7), kPrefixMega);
  EXPECT_EQ(ValueBoxPrefix(watts, kUnitCoefAuto, 2e10), kPrefixGiga);
  EXPECT_EQ(ValueBoxPrefix(watts, kUnitCoefAuto, kNaN), kPrefixNone);
  EXPECT_EQ(ValueBoxPrefix(watts, 2, 5), kPrefixMega);
  EXPECT_EQ(ValueBoxPrefix(watts, 0, 5e9), kPrefixNone);
  EXPECT_EQ(ValueBoxPrefix(hertz, 1, 50000), kPrefixNone);
}

// The arc labels take the largest prefix in which every tick is a whole number. For 0..3e9 the
// step is 5e8, which is half a G, so mega is used instead.
TEST(GalvaScale, ArcLabelPrefixIsTheLargestThatEveryTickTakes) {
  const QuantityKind scalable{true, false};
  struct Case {
    double lo, hi;
    UnitPrefix prefix;
  } cases[] = {
      {0, 3e9, kPrefixMega},   // step 5e8 is no whole number of G
      {0, 1e10, kPrefixGiga},  // step 2e9
      {0, 20000, kPrefixKilo}, {0, 100, kPrefixNone}, {-1e7, 1e7, kPrefixMega},
      {0, 0.4, kPrefixNone},  // ticks below one unit take no prefix
      {0, 0.2, kPrefixNone},  // ticks 0, 0.2 and 0.4 all round to 0, a whole number of G: they must be whole too
  };
  for (const Case& c : cases) {
    GaugeScale s;
    ASSERT_TRUE(ComputeScale(s, c.lo, c.hi, false));
    EXPECT_EQ(ArcLabelPrefix(scalable, s), c.prefix) << c.hi;
    EXPECT_EQ(ArcLabelPrefix({false, false}, s), kPrefixNone);
  }
  // A default scale, which has no step, gets no prefix.
  EXPECT_EQ(ArcLabelPrefix(scalable, GaugeScale{}), kPrefixNone);
}

// Labels up to 40 wide are always shown. Wider ones are shown only where the cosine of the angle
// is beyond ±0.5.
TEST(GalvaScale, TickLabelPlacement) {
  EXPECT_TRUE(TickLabelShown(39, 0.0));
  EXPECT_TRUE(TickLabelShown(40, 0.0));  // 40 counts as narrow
  EXPECT_FALSE(TickLabelShown(41, 0.0));
  EXPECT_FALSE(TickLabelShown(41, 0.5));
  EXPECT_TRUE(TickLabelShown(41, 0.51));
  EXPECT_TRUE(TickLabelShown(41, -0.51));
  // Moved left by the whole width on the right side, not at all on the left side.
  struct Case {
    double cosAngle;
    int shift;
  } cases[] = {{0.9, 40}, {0.21, 40}, {0.2, 30}, {0.01, 30}, {0.0, 20}, {-0.1, 10}, {-0.49, 10}, {-0.5, 0}, {-1, 0}};
  // The shift goes down in quarters of the width, 40, 30, 20, 10 and 0, as the cosine falls from
  // above 0.2 to -0.5 and below.
  for (const Case& c : cases) EXPECT_EQ(TickLabelShift(40, c.cosAngle), c.shift) << c.cosAngle;
}

// Screen y grows downward, so 90 degrees moves up. At 210 degrees, x is 112 - 86.6 = 25.4, rounded
// to 25, and y is 162 + 50 = 212. A negative radius points the other way, and a NaN angle gives
// the centre.
TEST(GalvaScale, PointsRoundHalfUp) {
  EXPECT_EQ(PointAt(112, 162, 100, 0), (GaugePoint{212, 162}));
  EXPECT_EQ(PointAt(112, 162, 100, 90), (GaugePoint{112, 62}));
  EXPECT_EQ(PointAt(112, 162, 100, 210), (GaugePoint{25, 212}));
  EXPECT_EQ(PointAt(112, 162, -20, 0), (GaugePoint{92, 162}));
  EXPECT_EQ(PointAt(112, 162, 100, kNaN), (GaugePoint{112, 162}));
}

// Out-of-range file values are clamped: the unit coefficient to 0..4 and the indicator type to
// 0..1.
TEST(GalvaScale, FileValuesAreBroughtIntoRange) {
  EXPECT_EQ(ClampUnitCoef(-1), 0);
  EXPECT_EQ(ClampUnitCoef(3), 3);
  EXPECT_EQ(ClampUnitCoef(200), 4);
  EXPECT_EQ(ClampIndicatorType(1), 1);
  EXPECT_EQ(ClampIndicatorType(7), 1);
  EXPECT_EQ(ClampIndicatorType(-7), 0);
  const int32_t def = 0x00123456;
  // CheckGaugeColor keeps values with a zero top byte and the listed high-bit values. It returns
  // the default for a nonzero top byte, for 0x80000005 and for -1.
  EXPECT_EQ(CheckGaugeColor(0x00FFFFFF, def), 0x00FFFFFF);
  EXPECT_EQ(CheckGaugeColor(static_cast<int32_t>(0x8000000F), def), static_cast<int32_t>(0x8000000F));
  EXPECT_EQ(CheckGaugeColor(static_cast<int32_t>(0x80000012), def), static_cast<int32_t>(0x80000012));
  EXPECT_EQ(CheckGaugeColor(0x01000000, def), def);
  EXPECT_EQ(CheckGaugeColor(static_cast<int32_t>(0x80000005), def), def);
  EXPECT_EQ(CheckGaugeColor(-1, def), def);
}

}  // namespace
}  // namespace ovr
