/*
 * Turns a diagram's VT and CT ratios into nominal voltages, powers and current, then sets a
 * quantity's range against the matching nominal to pick an accuracy band. Each band stands for
 * five base classes, one per response-time index. A base class is widened by how little of the
 * reference output span the slope uses, then rounded up to 0.05. ComputeMainClasses and
 * ComputeFirstSlopeClass chain these steps for the main slope and for the first slope of a
 * two-slope output. NominalFormulaText gives the matching formula as text.
 */
#include "model/EditorClasses.h"

#include <algorithm>
#include <cmath>

#include "model/Diagrams.h"
#include "model/Quantities.h"
#include "model/TValeurQuadrant.h"
#include "platform/NumberText.h"

namespace ovr {
namespace {

const double kSqrt3 = std::sqrt(3.0);
const double kPi = std::acos(-1.0);

// Mono and two-phase networks share the doubled line voltage and the per-phase power v × I.
bool IsMonoOrTwoPhase(NetworkTypeId net) { return net == kNetworkMono || net == kNetworkTwoPhase; }

// The voltage the ratios give: the nominal voltage of a diagram that connects the voltage directly, otherwise
// the VT primary.
double InputVoltage(DiagramId diagram, int32_t vtPrimary, int32_t vtSecondary) {
  const InputKind inputs = GetDiagramInputKind(diagram);
  // Uses the same direct-voltage test as NominalFormulaText, so the value and the displayed
  // formula agree.
  return inputs == InputDirectVoltage || inputs == InputDirectAndCurrent ? vtSecondary : vtPrimary;
}

// Band of a voltage, current or power against its nominal: out of band above hi or below lo times the nominal,
// then the first limit the value reaches (a value equal to a limit takes the better band).
EditorBand InclusiveBand(double r, double nominal, double hi, double a, std::optional<double> a2, double b) {
  // For example, with nominal 100 and limits 1.3/0.6/0.45/0.3: 130 gives A, 50 gives A2, 30 gives
  // B, 20 gives C, and 131 or 5 gives None.
  if (r > hi * nominal || r < 0.1 * nominal) return EditorBand::None;
  if (r >= a * nominal) return EditorBand::A;
  if (a2 && r >= *a2 * nominal) return EditorBand::A2;
  if (r >= b * nominal) return EditorBand::B;
  return EditorBand::C;
}

// Band of a power factor (or its equivalent for a tangent or an angle): the limits 0.6 and 0.3 are strict.
EditorBand StrictBand(double r) {
  // For example, 0.6 gives B and 0.3 gives C, because equal values fall to the lower band.
  if (r > 1.3 || r < 0.1) return EditorBand::None;
  if (r > 0.6) return EditorBand::A;
  if (r > 0.3) return EditorBand::B;
  return EditorBand::C;
}

// Power and current ranges may run negative, so the band uses the end farther from zero.
double LargerMagnitude(double a, double b) { return std::max(std::fabs(a), std::fabs(b)); }

// Up to the next multiple of 0.05, once six-decimal rounding (halves to even) has taken away the noise of the
// arithmetic: a class of exactly 1.25 stays 1.25.
double UpToTwentieth(double c) { return std::ceil(std::nearbyint(c * 20 * 1e6) / 1e6) * 0.05; }

// Marks the two power-factor quantities whose formula text uses the total power.
bool IsTotalPowerFactor(QuantityId quantity) { return quantity == 3124 || quantity == 3130; }

}  // namespace

EditorNominals GetEditorNominals(DiagramId diagram, int32_t vtPrimary, int32_t vtSecondary, int32_t ctPrimary) {
  const double v = InputVoltage(diagram, vtPrimary, vtSecondary);
  const NetworkTypeId net = GetNetworkTypeOfDiagram(diagram);
  const bool monoOrTwoPhase = IsMonoOrTwoPhase(net);
  EditorNominals n;
  n.lineVoltage = monoOrTwoPhase ? 2 * v : v;
  n.phaseVoltage = monoOrTwoPhase ? n.lineVoltage / 2 : n.lineVoltage / kSqrt3;
  const double s = kSqrt3 * v * ctPrimary;
  if (net == kNetworkMono) n.totalPower = s / kSqrt3;
  else if (net == kNetworkTwoPhase) n.totalPower = 2 * s / kSqrt3;
  else n.totalPower = s;
  n.phasePower = monoOrTwoPhase ? v * ctPrimary : s / 3;
  n.current = ctPrimary;
  return n;
}

// Returns no value for a quantity without an accuracy group, meaning no class applies; None means
// the range lies outside every band.
std::optional<EditorBand> GetEditorBand(QuantityId quantity, double lo, double hi, const EditorNominals& nominals,
                                        FrequencyId frequency) {
  switch (GetQuantityAccuracyGroup(quantity)) {
    case AccuracyGroup::PhasePower:
      return InclusiveBand(LargerMagnitude(lo, hi), nominals.phasePower, 1.3, 0.6, 0.45, 0.3);
    case AccuracyGroup::TotalPower:
      return InclusiveBand(LargerMagnitude(lo, hi), nominals.totalPower, 1.3, 0.6, 0.45, 0.3);
    case AccuracyGroup::PhaseVoltage: return InclusiveBand(hi, nominals.phaseVoltage, 1.3, 0.8, std::nullopt, 0.4);
    case AccuracyGroup::LineVoltage: return InclusiveBand(hi, nominals.lineVoltage, 1.3, 0.8, std::nullopt, 0.4);
    case AccuracyGroup::Current:
      return InclusiveBand(LargerMagnitude(lo, hi), nominals.current, 2.0, 0.6, std::nullopt, 0.3);
    // Only the upper end is checked: it must lie within 15 % of 50 Hz or 60 Hz, and 400 Hz never
    // has a band.
    case AccuracyGroup::Frequency:
      if (frequency == kFrequency400Hz) return EditorBand::None;
      if (frequency == kFrequency50Hz && !(hi >= 42.5 && hi <= 57.5)) return EditorBand::None;
      if (frequency == kFrequency60Hz && !(hi >= 51 && hi <= 69)) return EditorBand::None;
      return EditorBand::A;
    case AccuracyGroup::PowerFactor:
      // The range ends are list positions, turned into power-factor values before banding.
      return StrictBand(
          LargerMagnitude(TValeurQuadrant::FromPosition(lo).Value, TValeurQuadrant::FromPosition(hi).Value));
    case AccuracyGroup::Tangent:
      // A tangent is banded by its power factor cos(atan t); for example, t = 1 gives 0.707, which
      // is band A.
      return StrictBand(LargerMagnitude(std::cos(std::atan(lo)), std::cos(std::atan(hi))));
    case AccuracyGroup::PhaseAngle: {
      // Degrees are converted and any other unit is taken as radians; for example, 60° gives cos
      // 0.5, which is band B.
      const double toRadians = GetQuantityUnitId(quantity) == kUnitDegree ? kPi / 180 : 1.0;
      return StrictBand(LargerMagnitude(std::cos(lo * toRadians), std::cos(hi * toRadians)));
    }
    case AccuracyGroup::Angle: return EditorBand::A;
    case AccuracyGroup::None: break;
  }
  return std::nullopt;
}

// Indexed by the response-time position 0 to 4; the None row's 99.99 makes both slope functions
// return 100.
const std::array<float, 5>& EditorBandClasses(EditorBand band) {
  static constexpr std::array<float, 5> kA{0.5f, 0.3f, 0.2f, 0.15f, 0.1f};
  static constexpr std::array<float, 5> kA2{0.5f, 0.3f, 0.2f, 0.2f, 0.2f};
  static constexpr std::array<float, 5> kB{1.25f, 0.75f, 0.5f, 0.4f, 0.25f};
  static constexpr std::array<float, 5> kC{2.5f, 1.5f, 1.0f, 0.75f, 0.5f};
  static constexpr std::array<float, 5> kNone{99.99f, 99.99f, 99.99f, 99.99f, 99.99f};
  switch (band) {
    case EditorBand::A: return kA;
    case EditorBand::A2: return kA2;
    case EditorBand::B: return kB;
    case EditorBand::C: return kC;
    case EditorBand::None: break;
  }
  return kNone;
}

// The output span is capped at the reference span, so a class is only ever widened. For example,
// base 0.5 with half the reference span gives 0.999, which rounds up to 1.0.
float MainSlopeClass(float base, double outputSpan, double referenceSpan) {
  if (base >= 99 || outputSpan == 0) return 100.0f;
  const double s = outputSpan > referenceSpan ? referenceSpan : outputSpan;
  // Rounded to single precision before rounding to the twentieth, unlike FirstSlopeClass.
  const float c = static_cast<float>((base - 0.001) * referenceSpan / s + 0.001);
  return static_cast<float>(UpToTwentieth(c));
}

double FirstSlopeClass(double base, double outputSpan, double referenceSpan) {
  if (base >= 99 || outputSpan == 0) return 100.0;
  const double s = outputSpan > referenceSpan ? referenceSpan : outputSpan;
  return UpToTwentieth((base - 0.001) * referenceSpan / s + 0.001);
}

MainClasses ComputeMainClasses(const EditorClassFacts& f) {
  MainClasses result;
  const EditorNominals nominals = GetEditorNominals(f.diagram, f.vtPrimary, f.vtSecondary, f.ctPrimary);
  // With two slopes the main slope runs from the knee, both in the measured range and in the
  // output.
  const double lo = f.doubleSlope ? f.knee : f.min;
  const std::optional<EditorBand> band = GetEditorBand(f.quantity, lo, f.max, nominals, f.frequency);
  // A quantity without a group leaves the result at its default with no classes; None still fills
  // all five classes with 100.
  if (!band) return result;
  if (*band == EditorBand::None) result.inClass = false;
  const double span = f.doubleSlope ? f.outMax - f.outKnee : f.outMax - f.outMin;
  for (float base : EditorBandClasses(*band)) result.classes.push_back(MainSlopeClass(base, span, f.referenceSpan));
  return result;
}

FirstSlopeClassResult ComputeFirstSlopeClass(const EditorClassFacts& f, int selectedIndex) {
  FirstSlopeClassResult result;
  const EditorNominals nominals = GetEditorNominals(f.diagram, f.vtPrimary, f.vtSecondary, f.ctPrimary);
  // The first slope's range runs from the minimum to the knee, and its output from outMin to
  // outKnee.
  const std::optional<EditorBand> band = GetEditorBand(f.quantity, f.min, f.knee, nominals, f.frequency);
  if (band == EditorBand::None) result.inClass = false;
  // Without a selected response time there is no band entry to read.
  if (selectedIndex < 0 || selectedIndex > 4) return result;
  // A quantity without a band gives base 0.
  const double base = band ? EditorBandClasses(*band)[static_cast<size_t>(selectedIndex)] : 0.0;
  result.value = FirstSlopeClass(base, f.outKnee - f.outMin, f.referenceSpan);
  return result;
}

// Always two decimals, for example 1.0 becomes "1.00".
AnsiString EditorClassText(double value) { return FormatFloat("##0.00", value); }

AnsiString NominalFormulaText(QuantityId quantity, DiagramId diagram) {
  const InputKind inputs = GetDiagramInputKind(diagram);
  const AnsiString l =
      LoadResString(inputs == InputDirectVoltage || inputs == InputDirectAndCurrent ? 2101 : 2102);
  const AnsiString p = LoadResString(51000);
  const AnsiString t = LoadResString(2103);
  const NetworkTypeId net = GetNetworkTypeOfDiagram(diagram);
  const bool mono = net == kNetworkMono;
  const bool twoPhase = net == kNetworkTwoPhase;
  const AccuracyGroup group = GetQuantityAccuracyGroup(quantity);
  switch (group) {
    case AccuracyGroup::PhaseVoltage:
      return mono || twoPhase ? "Vn = " + l : "Vn = " + l + p + " / 1.732";
    case AccuracyGroup::LineVoltage: return twoPhase ? "Un = " + l + " x 2" : "Un = " + l + p;
    case AccuracyGroup::Current: return "In = " + t;
    case AccuracyGroup::PhasePower:
    case AccuracyGroup::TotalPower:
    case AccuracyGroup::PowerFactor: {
      const bool total = group == AccuracyGroup::TotalPower || IsTotalPowerFactor(quantity);
      if (mono) return "Sn = " + l + " x " + t;
      if (twoPhase) return total ? "Sn = " + l + " x 2 x " + t : "Sn = " + l + " x " + t;
      // Three-phase total power multiplies by √3 and per-phase power divides by it, matching s and
      // s / 3 in GetEditorNominals.
      return "Sn = " + l + p + " x " + t + (total ? " x 1.732" : " / 1.732");
    }
    default: break;
  }
  // Frequency, tangent, angle and quantities without a group have no nominal formula.
  return "";
}

}  // namespace ovr
