/*
 * Turns a forced output level back into the measured value it represents. OutputRangeOfCode finds
 * an output card's hardware range in a fixed table, and ClampToOutputRange keeps a chosen level
 * inside that range. MeasureOfOutput inverts the channel's linear, double-slope or quadratic
 * transfer through its configured range and output points. For power-factor-like quantities it
 * first moves the range ends onto a rising position scale. EquivalentMeasureOf formats the result
 * with the quantity's pattern, followed by a quadrant text, a prefix and unit, or the plain unit.
 */
#include "views/OutputForcing.h"

#include <algorithm>
#include <cmath>

#include "model/Quantities.h"
#include "model/ResString.h"
#include "model/TValeurQuadrant.h"
#include "platform/NumberText.h"
#include "views/QuantityValues.h"

namespace ovr {

namespace {

struct OutputCard {
  uint16_t code;
  OutputHardwareRange range;
};

constexpr OutputCard kOutputCards[] = {
    {0xC0, {-20, 20, kTextMilliAmpere}}, {0xC1, {-5, 5, kTextMilliAmpere}}, {0xC2, {-1, 1, kTextMilliAmpere}},
    {0xD0, {-10, 10, kTextVolt}},        {0xD1, {-1, 1, kTextVolt}},
};

// Positions of a power-factor scale are made to rise by whole turns of 4; more turns than this cannot come from
// a range of power factors and leave the measure empty.
constexpr int kMaxTurns = 16;

// Adds 4 to position until it is no longer below floor, and gives up after kMaxTurns additions.
// For example, position 0.5 with floor 3.2 becomes 4.5 after one turn. A position already at or
// above floor is left unchanged and returns true.
bool RaiseAbove(double& position, double floor) {
  for (int turn = 0; position < floor; ++turn) {
    if (turn == kMaxTurns) return false;
    position += 4;
  }
  return true;
}

// y = a m + b through two points, worked backwards for y = output.
std::optional<double> Line(double m1, double y1, double m2, double y2, double output) {
  // Two equal measure points divide by zero, which makes a not finite, so the check below rejects
  // them. Example: points (0, 4) and (100, 20) with output 12 give a = 0.16, b = 4 and m = 50.
  const double a = (y2 - y1) / (m2 - m1);
  const double b = y2 - a * m2;
  const double m = (output - b) / a;
  if (!std::isfinite(a) || a == 0 || !std::isfinite(m)) return std::nullopt;
  return m;
}

}  // namespace

std::optional<OutputHardwareRange> OutputRangeOfCode(uint16_t code) {
  for (const OutputCard& card : kOutputCards)
    if (card.code == code) return card.range;
  return std::nullopt;
}

double ClampToOutputRange(double value, const OutputHardwareRange& range) {
  // Every comparison with a NaN is false, so std::clamp would pass a NaN through; this line maps
  // it to the minimum first.
  if (std::isnan(value)) return range.Min;
  return std::clamp(value, range.Min, range.Max);
}

std::optional<double> MeasureOfOutput(const TVoieRegisterMap& c, bool powerFactorLike, double output) {
  double mMin = c.RangeMin, mKnee = c.RangeKnee, mMax = c.RangeMax;
  const double oMin = c.OutputMin, oKnee = c.OutputKnee, oMax = c.OutputMax;
  if (powerFactorLike) {
    mMin = TValeurQuadrant(static_cast<int32_t>(c.RangeMinWord), mMin).ToPosition();
    mKnee = TValeurQuadrant(static_cast<int32_t>(c.RangeKneeWord), mKnee).ToPosition();
    mMax = TValeurQuadrant(static_cast<int32_t>(c.RangeMaxWord), mMax).ToPosition();
    if (!std::isfinite(mMin) || !std::isfinite(mKnee) || !std::isfinite(mMax)) return std::nullopt;
    // The knee is raised before the maximum because the maximum is compared with the raised knee.
    // If the knee cannot be raised, the && stops and the maximum is never moved.
    const bool rising = c.TransferCode == 1 ? RaiseAbove(mKnee, mMin) && RaiseAbove(mMax, mKnee)
                                            : RaiseAbove(mMax, mMin);
    if (!rising) return std::nullopt;
  }
  switch (c.TransferCode) {
    case 1:  // double slope
      // An output exactly at the knee output uses the lower segment.
      return output > oKnee ? Line(mKnee, oKnee, mMax, oMax, output) : Line(mMin, oMin, mKnee, oKnee, output);
    case 2: {  // quadratic
      // Fits output = a m² + b through the two end points. Example: m 0..10 mapping to 0..20 gives
      // a = 0.2 and b = 0, so output 5 gives s = 25 and m = 5. Only the non-negative root is
      // returned.
      const double a = (oMax - oMin) / (mMax * mMax - mMin * mMin);
      const double b = oMax - a * mMax * mMax;
      const double s = (output - b) / a;
      if (!std::isfinite(a) || a == 0 || !std::isfinite(s) || s < 0) return std::nullopt;
      return std::sqrt(s);
    }
    default:  // linear
      return Line(mMin, oMin, mMax, oMax, output);
  }
}

EquivalentMeasure EquivalentMeasureOf(const TVoieRegisterMap& channel, QuantityId quantity, double output,
                                      const FormatSettings& fs) {
  const QuantityKind kind = GetQuantityKind(quantity);
  const std::optional<double> measure = MeasureOfOutput(channel, kind.PowerFactorLike, output);
  // A default pair has both texts empty.
  if (!measure) return {};
  double m = *measure;
  if (kind.PowerFactorLike) {
    // Turns the position back into a value and its quadrant, and the quadrant selects the
    // Ind./Cap. text.
    const TValeurQuadrant q = TValeurQuadrant::FromPosition(m);
    return {FormatFloat(GetQuantityFormat(quantity, kPrefixNone), q.Value, fs),
            LoadResString(QuadrantTextId(q.Quadrant))};
  }
  const AnsiString unit = LoadResString(GetQuantityUnitId(quantity));
  if (kind.Scalable) {
    const UnitPrefix prefix = ScaleToPrefix(m);
    return {FormatFloat(GetQuantityFormat(quantity, prefix), m, fs), LoadResString(PrefixTextId(prefix)) + unit};
  }
  return {FormatFloat(GetQuantityFormat(quantity, kPrefixNone), m, fs), unit};
}

}  // namespace ovr
