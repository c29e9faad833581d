/*
 * Computes the numbers of a gauge dial without drawing anything. LinearRangeOf gives the two ends,
 * ComputeScale turns them into a GaugeScale through MajorStep, and MajorTickCount and
 * ArcLabelPrefix then read that scale. The place functions use ScaleStart, ScaleEnd and Step to
 * set where the needle or bar stands and whether the alert is on. MapToAngle turns a position into
 * an angle and PointAt turns that angle into pixels. A scale whose Step is still 0 gives no ticks
 * and no label prefix.
 */
#include "views/TGalvaScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/TColor.h"

namespace ovr {

namespace {

// Below these fractional parts of log10(range) the step is 2, respectively 5, times a power of ten.
const double kStep2Limit = std::log10(40.0 / 21.0);
// A range of 300 has the fractional part 0.477, between the two limits, so its step is 5 times a
// power of ten.
const double kStep5Limit = std::log10(50.0 / 11.0);

// The bar keeps this part of a major step away from each end of the scale.
constexpr double kBarMargin = 0.02;

// Adds one half and truncates toward zero, saturating at the int limits; the comparisons are
// negated so that NaN also ends at the int minimum instead of reaching the cast.
int ToPixel(double x) {
  const double t = std::trunc(x + 0.5);
  if (!(t > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (!(t < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(t);
}

// The bar rule on an upward or downward range: not drawn within the margin of the start, stopped at the
// margin inside the end.
void PlaceBar(IndicatorPlace& place, double scaleStart, double scaleEnd, double step) {
  // With a step of 50 the margin is 1.0: on an upward 0 to 300 scale the value 0.8 hides the bar
  // and 299.5 is held at 299.
  const double m = kBarMargin * std::fabs(step);
  double& v = place.Pos;
  if (step > 0) {
    if (v <= scaleStart + m)
      place.BarVisible = false;
    else if (v > scaleEnd - m)
      v = scaleEnd - m;
  } else {
    // A downward scale starts above its end, so every comparison is mirrored.
    if (v >= scaleStart - m)
      place.BarVisible = false;
    else if (v < scaleEnd + m)
      v = scaleEnd + m;
  }
}

// A distance on the 0-4 circle brought into 0 (included) to 4 (excluded).
double Wrap4(double d) {
  // fmod keeps the sign of d, so -1 gives -1 here and 3 after the correction.
  d = std::fmod(d, 4.0);
  return d < 0 ? d + 4.0 : d;
}

}  // namespace

bool IsDegreeQuantity(QuantityId quantity) { return GetQuantityUnitId(quantity) == kUnitDegree; }

GaugeDial DialOf(QuantityId quantity) {
  return IsDegreeQuantity(quantity) || GetQuantityKind(quantity).PowerFactorLike ? GaugeDial::Circle
                                                                                 : GaugeDial::Arc;
}

LinearEnds LinearRangeOf(QuantityKind kind, const TValeurQuadrant& quadLeft, const TValeurQuadrant& quadRight,
                         double leftExtrem, double rightExtrem) {
  // For a power-factor-like quantity both ends come from the 0-4 circle positions, not from the
  // extremes passed in.
  if (!kind.PowerFactorLike) return {leftExtrem, rightExtrem};
  LinearEnds ends{quadLeft.ToPosition(), quadRight.ToPosition()};
  // Equal or NaN ends also take the extra turn: 3.5 to 0.5 becomes 3.5 to 4.5, and equal ends span
  // a full turn of 4.
  if (!(ends.hi > ends.lo)) ends.hi += 4.0;
  return ends;
}

double MajorStep(double range, bool degrees) {
  if (!(range > 0.0) || !std::isfinite(range)) return 0.0;
  const double l = std::log10(range);
  // A range of 0.5 gives l = -0.301, the same negative f and p = 0.1, so its step is 0.2.
  const double f = std::fmod(l, 1.0);  // the sign of l: negative for ranges below 1
  const double p = std::pow(10.0, std::trunc(l) - 1.0);
  // Range 300: l = 2.477 and p = 10, so f = 0.477 picks 5 * p = 50; range 150 (f = 0.176) gets 20,
  // and range 800 (f = 0.903) keeps 100.
  double step = 10.0 * p;
  if (degrees)
    step = 3.0 * p;
  else if (f < kStep2Limit)
    step = 2.0 * p;
  else if (f < kStep5Limit)
    step = 5.0 * p;
  // A pow that underflows or overflows for an extreme range gives 0, which callers treat as no
  // scale.
  return std::isfinite(step) && step > 0.0 ? step : 0.0;
}

bool ComputeScale(GaugeScale& scale, double lo, double hi, bool degrees) {
  const double step = MajorStep(std::fabs(hi - lo), degrees);
  if (step == 0.0) return false;
  // floor and ceil bring the ticks out to step multiples; lo 12 and hi 287 with step 50 give 0 and
  // 300.
  const double first = std::floor(lo / step) * step;
  const double last = std::ceil(hi / step) * step;
  if (!std::isfinite(first) || !std::isfinite(last)) return false;
  scale.FirstTick = first;
  scale.LastTick = last;
  // A downward scale (lo 300, hi 0) keeps the ticks 300 and 0 and gets Step -50, so the ticks
  // still run from FirstTick toward LastTick.
  scale.Step = hi < lo ? -step : step;
  scale.ScaleStart = lo;
  scale.ScaleEnd = hi;
  return true;
}

int MajorTickCount(const GaugeScale& scale) {
  if (scale.Step == 0.0) return 0;
  // The extra 1 counts both end ticks and the 0.5 absorbs rounding error before truncation: (300 -
  // 0) / 50 + 1.5 = 7.5 gives 7 ticks.
  const double n = std::trunc((scale.LastTick - scale.FirstTick) / scale.Step + 1.5);
  // A step always divides a range into a few dozen ticks at most; the bound only guards against nonsense.
  if (!(n > 0.0)) return 0;
  return n > 1000.0 ? 1000 : static_cast<int>(n);
}

DialAngles CircleAnglesOf(QuantityId quantity) {
  return GetQuantityKind(quantity).PowerFactorLike ? DialAngles{-360.0, 0.0} : DialAngles{-90.0, 270.0};
}

DialAngles DialAnglesOf(QuantityId quantity) {
  return DialOf(quantity) == GaugeDial::Circle ? CircleAnglesOf(quantity) : kArcAngles;
}

double MapToAngle(const DialAngles& dial, double value, double scaleStart, double scaleEnd) {
  if (scaleEnd == scaleStart) return dial.start;
  // Interpolates linearly and extrapolates beyond the ends; on the arc 210 to -30, the middle of
  // the range maps to 90, the top.
  return dial.start + (dial.end - dial.start) * (value - scaleStart) / (scaleEnd - scaleStart);
}

IndicatorPlace PlaceLinearIndicator(double value, int8_t type, double scaleStart, double scaleEnd, double step) {
  IndicatorPlace place;
  if (std::isnan(value)) {
    place.Alert = true;
    place.Drawable = false;
    place.BarVisible = false;
    return place;
  }
  const bool upward = step > 0;
  const bool belowStart = upward ? value < scaleStart : value > scaleStart;
  const bool beyondEnd = upward ? value > scaleEnd : value < scaleEnd;
  place.Alert = belowStart || beyondEnd;
  place.Pos = value;
  // The bar is not clamped at the start: PlaceBar hides it there instead.
  if (type == kIndicatorBar) {
    PlaceBar(place, scaleStart, scaleEnd, step);
  } else {
    if (belowStart) place.Pos = scaleStart;
    if (beyondEnd) place.Pos = scaleEnd;
  }
  return place;
}

IndicatorPlace PlaceQuadIndicator(double position, int8_t type, double scaleStart, double scaleEnd, double step) {
  IndicatorPlace place;
  if (!std::isfinite(position)) {
    place.Alert = true;
    place.Drawable = false;
    place.BarVisible = false;
    return place;
  }
  // On a range of 3.5 to 4.5, the position 0.2 is taken as 4.2 and lies inside the range.
  place.Pos = position >= scaleStart ? position : position + 4.0;
  if (place.Pos > scaleEnd) {
    // Outside a scale of less than a full turn: the indicator waits at the nearer end.
    place.Alert = true;
    const double pastEnd = Wrap4(place.Pos - scaleEnd);
    const double beforeStart = Wrap4(scaleStart - position);
    // Position 2 becomes 6, which is 1.5 past the end and 1.5 before the start, so a tie goes to
    // the end; position 3 is only 0.5 before the start and goes there.
    place.Pos = pastEnd <= beforeStart ? scaleEnd : scaleStart;
  }
  // The quadrant range always runs upward, so the bar rule gets a positive step.
  if (type == kIndicatorBar) PlaceBar(place, scaleStart, scaleEnd, std::fabs(step));
  return place;
}

UnitPrefix ValueBoxPrefix(QuantityKind kind, int8_t unitCoef, double value) {
  if (!kind.Scalable) return kPrefixNone;
  if (unitCoef >= kPrefixNone && unitCoef <= kPrefixGiga) return unitCoef;
  // A value of 2.5e8 gets the mega prefix; negative values never pass these tests and get none.
  if (value > 1e10) return kPrefixGiga;
  if (value > 1e7) return kPrefixMega;
  if (value > 1e4) return kPrefixKilo;
  return kPrefixNone;
}

UnitPrefix ArcLabelPrefix(QuantityKind kind, const GaugeScale& scale) {
  if (!kind.Scalable || scale.Step == 0.0) return kPrefixNone;
  const int n = MajorTickCount(scale);
  // Tries the largest prefix first, so the first one under which every checked tick holds is the
  // largest.
  for (UnitPrefix prefix = kPrefixGiga; prefix > kPrefixNone; --prefix) {
    const double f = PrefixFactor(prefix);
    bool whole = true;
    for (int i = 0; i <= n && whole; ++i) {
      const double t = scale.FirstTick + i * scale.Step;
      const double ti = std::nearbyint(t);
      // Ticks below one unit would all round to 0 and pass for any prefix: a tick must be a whole number too.
      whole = std::fabs(ti - std::nearbyint(t / f) * f) <= 0.001 && std::fabs(t - ti) <= 0.001;
    }
    if (whole) return prefix;
  }
  return kPrefixNone;
}

bool TickLabelShown(int width, double cosAngle) { return width <= 40 || std::fabs(cosAngle) > 0.5; }

int TickLabelShift(int width, double cosAngle) {
  // A label of width 40 with cosine 0.1 moves 30 pixels left.
  if (cosAngle > 0.2) return width;
  if (cosAngle > 0) return 3 * width / 4;
  if (cosAngle == 0) return width / 2;
  if (cosAngle > -0.5) return width / 4;
  return 0;
}

GaugePoint PointAt(int centreX, int centreY, double distance, double angle) {
  const double a = angle * M_PI / 180.0;
  if (!std::isfinite(a) || !std::isfinite(distance)) return {centreX, centreY};
  // Screen y grows downward, so the sine is subtracted; angle 90 and distance 50 from (100, 100)
  // give (100, 50).
  return {ToPixel(centreX + distance * std::cos(a)), ToPixel(centreY - distance * std::sin(a))};
}

int8_t ClampUnitCoef(int32_t coef) { return static_cast<int8_t>(std::clamp<int32_t>(coef, 0, kUnitCoefAuto)); }

int8_t ClampIndicatorType(int32_t type) {
  return static_cast<int8_t>(std::clamp<int32_t>(type, kIndicatorNeedle, kIndicatorBar));
}

int32_t CheckGaugeColor(int32_t color, int32_t def) {
  // A colour whose top byte is 0 is a plain colour and is kept; otherwise only the two system
  // colours pass.
  if ((static_cast<uint32_t>(color) & 0xFF000000u) == 0) return color;
  if (color == kColorButtonFace || color == kColorButtonText) return color;
  return def;
}

}  // namespace ovr
