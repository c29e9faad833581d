#pragma once
// The numbers of a gauge: the linear range of its dial, the major tick step and the first and last ticks, the
// value-to-angle maps of the two dials, where the indicator stands (clamping, the out-of-scale alert, the bar's
// visibility), the unit prefixes of the value box and of the arc dial's labels, and the placement of a tick
// label. Pure functions, no widget.
#include <cstdint>

#include "model/CatalogueIds.h"
#include "model/Quantities.h"
#include "model/TValeurQuadrant.h"

namespace ovr {

// Indicator types and unit coefficients of a gauge.
constexpr int8_t kIndicatorNeedle = 0;  // "Aiguille"
constexpr int8_t kIndicatorBar = 1;     // "Jauge"
constexpr int8_t kUnitCoefAuto = 4;     // 0 none, 1 k, 2 M, 3 G, 4 automatic

// A gauge shows degree angles and power-factor-like quantities on a full circle, the others on a 240 degree arc.
enum class GaugeDial { Arc, Circle };
GaugeDial DialOf(QuantityId quantity);
bool IsDegreeQuantity(QuantityId quantity);

// The two ends of a dial's linear range: for a power-factor-like quantity the positions of the two ends on the
// 0-4 circle, the end taken one turn further when it is not beyond the start; otherwise the ends themselves.
struct LinearEnds {
  double lo = 0.0;
  double hi = 0.0;
};
LinearEnds LinearRangeOf(QuantityKind kind, const TValeurQuadrant& quadLeft, const TValeurQuadrant& quadRight,
                         double leftExtrem, double rightExtrem);

// Major tick step of a range (positive): 2, 5 or 10 times a power of ten, 3 times one for degrees; 0 for a
// range that is zero, negative or not finite, or too small to give a step.
double MajorStep(double range, bool degrees);

// The dial's linear range and its ticks. Step is negative for a downward scale; 0 until a first non-zero range.
struct GaugeScale {
  double Step = 0.0;
  double FirstTick = 0.0;
  double LastTick = 0.0;
  double ScaleStart = 0.0;
  double ScaleEnd = 0.0;
};
// Sets the step, the ticks and the range from lo and hi. A zero range, or one that is not finite, leaves the
// scale as it was and gives false.
bool ComputeScale(GaugeScale& scale, double lo, double hi, bool degrees);

// Number of major ticks from FirstTick to LastTick (0 while the step is 0).
int MajorTickCount(const GaugeScale& scale);

// The angles (degrees, counter-clockwise from the x axis) of the scale start and end on a dial.
struct DialAngles {
  double start = 0.0;
  double end = 0.0;
};
constexpr DialAngles kArcAngles{210.0, -30.0};
// The circle dial: power-factor-like quantities turn from the positive x axis, the others from the bottom.
DialAngles CircleAnglesOf(QuantityId quantity);
DialAngles DialAnglesOf(QuantityId quantity);
// The angle of a value on a dial; the start angle when the range has no width.
double MapToAngle(const DialAngles& dial, double value, double scaleStart, double scaleEnd);

// Where the indicator stands for a value.
struct IndicatorPlace {
  double Pos = 0.0;         // on the linear range
  bool Alert = false;       // the value lies outside the scale (or is not a number)
  bool BarVisible = true;   // the bar is long enough to be drawn
  bool Drawable = true;     // false for a value that is not a number: no indicator at all
};
// A linear quantity: the needle stops at the ends; the bar is not drawn within 2 % of a step of the start and
// stops 2 % of a step inside the end.
IndicatorPlace PlaceLinearIndicator(double value, int8_t type, double scaleStart, double scaleEnd, double step);
// A power-factor-like quantity at `position` (0-4) on a range that runs upwards from scaleStart to scaleEnd
// (at most one turn): the position itself or one turn further; outside the range the alert is set and the
// indicator stands at the nearer end. The bar follows the rule of the linear quantities.
IndicatorPlace PlaceQuadIndicator(double position, int8_t type, double scaleStart, double scaleEnd, double step);

// Unit prefix of the value box (0 none, 1 k, 2 M, 3 G): none for a quantity that is not scalable, the
// coefficient 0-3 itself, or for the automatic coefficient the signed value above 1e10, 1e7 or 1e4.
UnitPrefix ValueBoxPrefix(QuantityKind kind, int8_t unitCoef, double value);
// Unit prefix of the arc dial's labels: the largest of G, M, k of which every tick from the first to one step
// beyond the last is a whole multiple; none for a quantity that is not scalable.
UnitPrefix ArcLabelPrefix(QuantityKind kind, const GaugeScale& scale);

// Whether a tick label of width w is drawn at a tick whose angle has the cosine c: narrow labels (up to 40
// pixels) everywhere, wider ones only near the left and right sides.
bool TickLabelShown(int width, double cosAngle);
// How far a tick label is moved left of its point: its whole width on the right side, none on the left side.
int TickLabelShift(int width, double cosAngle);

// A point at `angle` degrees and `distance` pixels from the centre, each coordinate rounded half up.
struct GaugePoint {
  int x = 0;
  int y = 0;
  bool operator==(const GaugePoint&) const = default;
};
GaugePoint PointAt(int centreX, int centreY, double distance, double angle);

// Unit coefficient, indicator type and colour read from a file, brought into their ranges: a coefficient
// outside 0-4 or a type outside 0-1 is clamped; a colour that is neither 0x00BBGGRR nor one of the two system
// colours of the gauge defaults gives `def`.
int8_t ClampUnitCoef(int32_t coef);
int8_t ClampIndicatorType(int32_t type);
int32_t CheckGaugeColor(int32_t color, int32_t def);

}  // namespace ovr
