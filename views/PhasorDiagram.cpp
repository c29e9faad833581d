/*
 * Pure decisions and geometry for the phasor diagram. Fixed arrays of wiring-diagram ids are
 * shared by TypeTable and kCosTable. PhasorTypesOf, CosPhiViewOf and the single-pair and two-phase
 * tests classify a diagram by the first row whose array contains it. From a type and a diagram,
 * PhasorLabelsOf decides which label rows show and PhasorDrawPlanOf decides which vector groups
 * are drawn, in what order. The remaining functions turn angles and values into texts, and
 * magnitudes and angles into integer pixel points on a square area whose centre has equal x and y.
 */
#include "views/PhasorDiagram.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>

#include "model/Quantities.h"
#include "model/ResString.h"
#include "platform/NumberText.h"

namespace ovr {

namespace {

// The classes of wiring diagrams that the type list, the cos phi group and the labels tell apart.
constexpr DiagramId kSinglePair[] = {3007, 3008, 3009, 3010, 3023, 3024, 3025, 3026};  // one voltage, one current
// Each array is used by both tables, so moving an id between arrays changes both its type list and
// its cos phi view.
constexpr DiagramId kTwoPhase[] = {3052, 3053};
constexpr DiagramId kFourWireFull[] = {3035, 3038, 3041, 3045, 3046};        // every voltage and current
constexpr DiagramId kThreeWireFull[] = {3033, 3034, 3036, 3037, 3039, 3040};  // line voltages and currents

// The diagrams of one array, and the types they offer in list order; the first type is the
// default.
struct TypeRow {
  std::span<const DiagramId> diagrams;
  std::vector<PhasorTypeId> types;
};

// Built on the first call. The spans point into static arrays that outlive the table. No id
// appears in two arrays, so the row order does not change any lookup.
const std::vector<TypeRow>& TypeTable() {
  static constexpr DiagramId kLineVoltagesOnly[] = {3027, 3028};
  static constexpr DiagramId kVoltagesOnly[] = {3029, 3043, 3044};
  static constexpr DiagramId kCurrentsOnly[] = {3030, 3031, 3032, 3042};
  static const std::vector<TypeRow> table = {
      {kSinglePair, {113, 114}},
      {kLineVoltagesOnly, {111}},
      {kVoltagesOnly, {110, 111}},
      {kCurrentsOnly, {112}},
      {kThreeWireFull, {111, 112, 115, 116}},
      {kFourWireFull, {110, 111, 112, 113, 114, 115, 116}},
      {kTwoPhase, {110, 112, 113, 114, 115, 116}},
  };
  return table;
}

struct CosRow {
  std::span<const DiagramId> diagrams;
  CosPhiView view;
};

// A diagram in no row, such as a voltage-only or current-only one, gets the default view with the
// group hidden. Two-phase diagrams show pairs 1, 2 and the total; three-wire diagrams show only
// the total.
constexpr CosRow kCosTable[] = {
    {kFourWireFull, {true, {true, true, true, true}}},
    {kTwoPhase, {true, {true, true, false, true}}},
    {kSinglePair, {true, {true, false, false, false}}},
    {kThreeWireFull, {true, {false, false, false, true}}},
};

bool Contains(std::span<const DiagramId> ids, DiagramId id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// CosPhiText adds the pair, 0..3, to this id.
constexpr ResId kCosPhiFirst = 3127;  // "Cos phi 1" .. 3130 "Cos phi t"

}  // namespace

std::vector<PhasorTypeId> PhasorTypesOf(DiagramId diagram) {
  for (const TypeRow& r : TypeTable())
    if (Contains(r.diagrams, diagram)) return r.types;
  return {};
}

PhasorTypeId FillPhasorTypeList(ItemList& items, DiagramId diagram) {
  items.Clear();
  const std::vector<PhasorTypeId> types = PhasorTypesOf(diagram);
  for (PhasorTypeId t : types) AddResStringObject(items, t);
  // -1 tells the caller that the list is empty and there is no default type.
  return types.empty() ? -1 : types.front();
}

bool IsSinglePairDiagram(DiagramId d) { return Contains(kSinglePair, d); }

bool IsTwoPhaseDiagram(DiagramId d) { return Contains(kTwoPhase, d); }

// The strict < keeps the lowest index among equal minima, and >= keeps the highest index among
// equal maxima. Example: {2, 5, 5} gives smallest 0, largest 2, order {2, 1, 0} and max 5.
void SortMagnitudes(const std::array<double, 3>& m, std::array<int, 3>& order, double& max) {
  int smallest = 0;
  for (int i = 1; i < 3; ++i)
    if (m[static_cast<size_t>(i)] < m[static_cast<size_t>(smallest)]) smallest = i;
  int largest = 0;
  for (int i = 1; i < 3; ++i)
    if (m[static_cast<size_t>(i)] >= m[static_cast<size_t>(largest)]) largest = i;
  max = m[static_cast<size_t>(largest)];
  if (largest == smallest) smallest = largest == 0 ? 1 : 0;  // three equal values: 2, 1, 0
  // The three indices sum to 3, so the middle one is 3 minus the other two; this needs the two
  // indices to differ.
  order = {largest, 3 - largest - smallest, smallest};
}

double RadToDeg360(double radians) {
  if (!std::isfinite(radians)) return std::numeric_limits<double>::quiet_NaN();
  const double degrees = radians * 57.29577951308232;
  // A huge finite radian value can overflow to infinity when multiplied.
  if (!std::isfinite(degrees)) return std::numeric_limits<double>::quiet_NaN();
  // The remainder of a full turn, taken on the sign of the angle; a full turn above zero stays 360.
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360.0;
  // Worked in degrees: 720 leaves 0 and is positive, so it gives 360. -360 leaves -0, which fails
  // r < 0 but equals 0, so it gives 0. -90 becomes 270.
  if (r == 0) return degrees > 0 ? 360.0 : 0.0;
  return r;
}

std::array<QuantityId, 3> PhasorFamilyIds(PhasorFamily family) {
  switch (family) {
    case PhasorFamily::V: return {3100, 3101, 3102};
    case PhasorFamily::U: return {3103, 3104, 3105};
    case PhasorFamily::I: return {3106, 3107, 3108};
    case PhasorFamily::None: break;
  }
  // PhasorFamily::None breaks out of the switch and gets three zero ids.
  return {0, 0, 0};
}

CosPhiView CosPhiViewOf(DiagramId diagram) {
  for (const CosRow& r : kCosTable)
    if (Contains(r.diagrams, diagram)) return r.view;
  return {};
}

PhasorLabelView PhasorLabelsOf(PhasorTypeId type, DiagramId diagram) {
  PhasorLabelView v;
  // 'three' below means only "not two-phase", so every other diagram keeps its third row.
  if (type < kPhasorV || type > kPhasorIU) return v;
  v.valid = true;
  const bool two = IsTwoPhaseDiagram(diagram);
  const bool three = !two;
  switch (type) {
    case kPhasorV:
    case kPhasorU:
    case kPhasorI: {
      v.first = type == kPhasorV ? PhasorFamily::V : type == kPhasorU ? PhasorFamily::U : PhasorFamily::I;
      v.boxes = {true, true, false, false};
      // Two-phase diagrams have no third phase voltage or current; the line voltages keep their three rows.
      const bool cut = two && type != kPhasorU;
      v.firstValues = {true, true, !cut};
      v.firstAngles = {true, !cut, !cut};
      return v;
    }
    case kPhasorVI:
    case kPhasorIV:
      v.first = PhasorFamily::V;
      v.second = PhasorFamily::I;
      // Returns early, so the shared second-row settings at the end are skipped and no angle rows
      // are set.
      if (IsSinglePairDiagram(diagram)) {
        v.onlyPhaseOne = true;
        v.boxes = {true, false, true, false};
        v.firstValues = {true, false, false};
        v.secondValues = {true, false, false};
        return v;
      }
      v.boxes = {true, true, true, true};
      v.firstValues = {true, true, three};
      v.firstAngles = {true, three, three};
      break;
    // Line-voltage angles always show all three rows; on two-phase diagrams the second
    // first-family box and the third value row are hidden.
    default:  // kPhasorUI, kPhasorIU
      v.first = PhasorFamily::U;
      v.second = PhasorFamily::I;
      v.boxes = {true, three, true, true};
      v.firstValues = {true, three, three};
      v.firstAngles = {true, true, true};
      break;
  }
  v.secondValues = {true, true, three};
  v.secondAngles = {true, three, three};
  return v;
}

PhasorDrawPlan PhasorDrawPlanOf(PhasorTypeId type, DiagramId diagram) {
  PhasorDrawPlan p;
  // I2 draws currents with the second labels, even when its group is drawn first and so sets the
  // reference angle.
  const PhasorGroupPlan V{PhasorFamily::V, true}, U{PhasorFamily::U, true}, I1{PhasorFamily::I, true},
      I2{PhasorFamily::I, false};
  switch (type) {
    case kPhasorV: p.groups = {V}; break;
    case kPhasorU: p.groups = {U}; break;
    case kPhasorI: p.groups = {I1}; break;
    case kPhasorVI: p.groups = {V, I2}; break;
    case kPhasorIV: p.groups = {I2, V}; break;
    case kPhasorUI: p.groups = {U, I2}; break;
    case kPhasorIU: p.groups = {I2, U}; break;
    // An unknown type leaves groups empty and count 3, so nothing is drawn.
    default: break;
  }
  // DrawPhasorGroup takes vectors largest first, so a count of 1 draws the group's largest vector
  // only.
  if ((type == kPhasorVI || type == kPhasorIV) && IsSinglePairDiagram(diagram)) p.count = 1;
  return p;
}

AnsiString PhasorValueText(QuantityId quantity, double value) {
  if (!std::isfinite(value)) return AnsiString();
  return FormatFloat(GetQuantityFormat(quantity, 0), value) + " " + LoadResString(GetQuantityUnitId(quantity));
}

AnsiString PhasorAngleText(double difference) {
  const double degrees = RadToDeg360(difference);
  if (std::isnan(degrees)) return AnsiString();
  return FormatFloat("##0.0", degrees) + " \xB0";
}

AnsiString CosPhiText(int pair, double value, int quadrant) {
  if (!std::isfinite(value)) return AnsiString();
  // Pair 0..3 maps to ids 3127..3130. Quadrant 1 gives the capacitive text; any other value gives
  // the inductive text.
  const QuantityId id = kCosPhiFirst + pair;
  return FormatFloat(GetQuantityFormat(id, 0), value) + " " +
         LoadResString(quadrant == 1 ? kTextCapacitive : kTextInductive);
}

PhasorGeometry PhasorGeometryOf(int h) {
  // Example: h = 201 gives half = 100, radius 65 and centre 101, leaving 35 pixels outside the
  // circle for the ticks (R + 5) and the names (R + 10).
  const int half = (h - 1) / 2;
  return {half - 35, half + 1};
}

PhasorPoint PolarPoint(double r, double a, int c) {
  // Screen y grows downward, so the sine is subtracted to make positive angles turn
  // counter-clockwise. trunc rounds toward zero. Example: r 10, a 0, c 50 gives (60, 50).
  return {static_cast<int>(std::trunc(r * std::cos(a) + c)), static_cast<int>(std::trunc(c - r * std::sin(a)))};
}

PhasorPoint VectorTip(double theta, double m, double max, const PhasorGeometry& g) {
  // The magnitude is scaled by R / max, so the largest vector reaches the circle. Example: R 65, m
  // 5, max 10, theta 0, c 101 gives (133, 101). max must be nonzero; DrawPhasorGroup returns
  // before calling here when it is not.
  const double scaled = g.R * m;
  return {static_cast<int>(std::trunc((std::cos(theta) * scaled) / max + g.c)),
          static_cast<int>(std::trunc(g.c - (std::sin(theta) * scaled) / max))};
}

PhasorPoint NameAnchor(double theta, const PhasorGeometry& g) { return PolarPoint(g.R + 10, theta, g.c); }

}  // namespace ovr
