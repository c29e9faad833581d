/*
 * Turns the editor's inputs into values and checks. An output range gives its scale, a quantity
 * and unit position give how a point is entered, and an entered point becomes base units.
 * CheckRanges produces a verdict, which GetRangeAlerts combines with the two in-class flags from
 * the class computation to give alert lines, the Valider state and panel visibility.
 */
#include "model/OutputEditorRules.h"

#include "model/ResString.h"
#include "model/TValeurQuadrant.h"

namespace ovr {
namespace {

constexpr ResId kTextMeasureRangeRule = 19;  // "... pour l'étendue de mesure, il faut min%0<=max"
constexpr ResId kTextOutputRangeRule = 20;   // "... pour l'étendue de sortie, il faut min+%1%0<=max-%2"
constexpr ResId kTextKneeRule = 21;          // "<=cas"
constexpr ResId kTextOutOfClass = 22;        // "... L'étendue de mesure est hors classe."

// A power-factor point below the minimum lies one turn further on the 0..4 scale.
double AfterMinimum(double position, double min) { return position < min ? position + 4 : position; }

}  // namespace

// Any id not listed, 20 mA included, keeps the 20 full scale. For example, 5 mA gives reference
// span 4 and margin 0.5.
OutputScale GetOutputScale(OutputRangeId outputType) {
  double fullScale = 20;
  switch (outputType) {
    case kOutputRange1mA:
    case kOutputRange1V: fullScale = 1; break;
    case kOutputRange5mA: fullScale = 5; break;
    case kOutputRange10V: fullScale = 10; break;
    default: break;
  }
  return {fullScale, 0.8 * fullScale, 0.1 * fullScale};
}

RangeEntry GetRangeEntry(QuantityId quantity, int unitIndex) {
  const int decimals = GetQuantityDecimals(quantity);
  const double step = DecimalStep(decimals);
  // A power factor keeps its own decimals and step but gets a round value of 0, unlike every other
  // quantity.
  if (GetQuantityKind(quantity).PowerFactorLike) return {decimals, step, 0.0};
  // With a k, M or G unit, entry is fixed at three decimals whatever the quantity's own decimals.
  if (unitIndex >= kPrefixKilo && unitIndex <= kPrefixGiga) return {3, 0.001, 0.001};
  return {decimals, step, step};
}

double RangePointValue(QuantityKind kind, double value, int unitIndex, bool capacitive) {
  if (kind.PowerFactorLike)
    return TValeurQuadrant(capacitive ? kQuadrantCapacitive : kQuadrantInductive, value).ToPosition();
  if (kind.Scalable) return value * PrefixFactor(unitIndex);
  return value;
}

RangeVerdict CheckRanges(const RangeFacts& f) {
  RangeVerdict v;
  v.knee = f.knee;
  v.max = f.max;
  if (f.doubleSlope && f.powerFactor) {
    // Example: min 3.5, knee 0.5 and max 1 become knee 4.5 and max 5, so 3.5 < 4.5 < 5 passes.
    v.knee = AfterMinimum(f.knee, f.min);
    v.max = AfterMinimum(f.max, f.min);
    v.measureValid = f.min < v.knee && v.knee < v.max;
  } else if (f.doubleSlope) {
    v.measureValid = f.knee > f.min && f.max > f.knee;
  } else if (f.powerFactor) {
    // Any two distinct positions pass, in either order.
    v.measureValid = f.min != f.max;
  } else {
    v.measureValid = f.max > f.min;
  }
  // Example on a 20 mA range with margin 2: outMin 0 and outMax 20 pass because 2 <= 18. A knee
  // must lie within 2..18.
  v.outputValid = f.doubleSlope ? f.outMin + f.margin <= f.outKnee && f.outKnee <= f.outMax - f.margin
                                : f.outMin + f.margin <= f.outMax - f.margin;
  return v;
}

RangeAlerts GetRangeAlerts(const RangeVerdict& verdict, bool doubleSlope, double margin, bool mainInClass,
                           bool firstSlopeInClass) {
  RangeAlerts a;
  // The knee rule text is inserted into both messages only for a double slope.
  const AnsiString knee = doubleSlope ? LoadResString(kTextKneeRule) : AnsiString();
  if (!verdict.measureValid) a.lines.push_back(FormatResString(kTextMeasureRangeRule, {"S"}, {knee}));
  if (!verdict.outputValid)
    a.lines.push_back(FormatResString(kTextOutputRangeRule, {"S", "3.1F", "3.1F"}, {knee, margin, margin}));
  if (!mainInClass || !firstSlopeInClass) a.lines.push_back(LoadResString(kTextOutOfClass));
  a.validerEnabled = verdict.measureValid && verdict.outputValid;
  // The panel is shown exactly when at least one alert line was added.
  a.panelShown = !(a.validerEnabled && mainInClass && firstSlopeInClass);
  return a;
}

}  // namespace ovr
