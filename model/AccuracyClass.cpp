// Accuracy class of an analog output channel: how far the range end lies from the nominal value of the inputs
// picks a band of the class table, the response time picks the column, and a segment that uses less than the
// reference output span gets a proportionally larger class.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "model/Diagrams.h"
#include "model/OutputValues.h"
#include "model/Quantities.h"
#include "model/TStrVoieX.h"

namespace ovr {
namespace {

constexpr float kOutOfClass = 99.99f;
constexpr std::array<float, 5> kNoClass{kOutOfClass, kOutOfClass, kOutOfClass, kOutOfClass, kOutOfClass};
constexpr std::array<float, 5> kBandA{0.5f, 0.3f, 0.2f, 0.15f, 0.1f};

// Six rows per quantity group; the column is the response-time index. Row 0 of each group is out of class.
constexpr std::array<std::array<float, 5>, 36> kClassTable{{
    // power
    kNoClass, kBandA, {0.5f, 0.3f, 0.2f, 0.2f, 0.2f}, {1.25f, 0.75f, 0.5f, 0.4f, 0.25f}, {2.5f, 1.5f, 1.f, 0.75f, 0.5f},
    kNoClass,
    // voltage
    kNoClass, kBandA, {1.25f, 0.75f, 0.5f, 0.4f, 0.25f}, {2.5f, 1.5f, 1.f, 0.75f, 0.5f}, kNoClass, kNoClass,
    // current
    kNoClass, kBandA, {1.25f, 0.75f, 0.5f, 0.4f, 0.25f}, {2.5f, 1.5f, 1.f, 0.75f, 0.5f}, kNoClass, kNoClass,
    // frequency
    kNoClass, kBandA, kNoClass, kNoClass, kNoClass, kNoClass,
    // power factor
    kNoClass, kBandA, {1.25f, 0.75f, 0.5f, 0.4f, 0.25f}, {2.5f, 1.5f, 1.f, 0.75f, 0.5f}, kNoClass, kNoClass,
    // tangent and phase angles (and, always in band 1, the angles between voltages)
    kNoClass, kBandA, {1.25f, 0.75f, 0.5f, 0.4f, 0.25f}, {2.5f, 1.5f, 1.f, 0.75f, 0.5f}, kNoClass, kNoClass,
}};

constexpr int kPowerRows = 0;
constexpr int kVoltageRows = 6;
constexpr int kCurrentRows = 12;
constexpr int kFrequencyRows = 18;
constexpr int kPowerFactorRows = 24;
constexpr int kPhaseRows = 30;

const double kSqrt3 = std::sqrt(3.0);
const double kPi = std::acos(-1.0);

// One segment of the measuring range and the output span it drives.
struct Segment {
  float end;
  int32_t endWord;
  float start;
  int32_t startWord;
  float outputStart;
  float outputEnd;
};

double InBaseUnits(float value, int32_t word) { return value * std::pow(1000.0, word); }

// Band of a value r against a nominal n: out of band above hi or below lo, then the first limit it reaches.
int Band(double r, double n, double hi, double lo, std::initializer_list<double> limits) {
  if (r > hi * n || r < lo * n) return 0;
  int band = 1;
  for (double limit : limits) {
    if (r >= limit * n) return band;
    ++band;
  }
  return band;
}

struct Inputs {
  DiagramId diagram;
  int32_t ctPrimary;
  int32_t vtSecondary;
  int32_t vtPrimary;
  FrequencyId frequency;
};

// The row of the class table for the segment; nothing when the figures give no class.
std::optional<int> ClassRow(QuantityId quantity, const Segment& s, const Inputs& in) {
  const InputKind inputs = GetDiagramInputKind(in.diagram);
  const int64_t v = inputs == InputDirectVoltage || inputs == InputDirectAndCurrent ? in.vtSecondary : in.vtPrimary;
  const NetworkTypeId net = GetNetworkTypeOfDiagram(in.diagram);
  const bool monoOrTwoPhase = net == kNetworkMono || net == kNetworkTwoPhase;
  double u = static_cast<double>(v);
  double n = static_cast<double>(v * in.ctPrimary) * kSqrt3;
  if (monoOrTwoPhase) u *= 2;

  const double end = s.end;
  const double start = s.start;
  const AccuracyGroup group = GetQuantityAccuracyGroup(quantity);
  double r = 0;  // the value compared with the bands
  switch (group) {
    case AccuracyGroup::PhaseVoltage:
    case AccuracyGroup::LineVoltage:
      if (group == AccuracyGroup::PhaseVoltage) u = monoOrTwoPhase ? u / 2 : u / kSqrt3;
      r = InBaseUnits(s.end, s.endWord);
      if (!std::isfinite(r)) return std::nullopt;
      return kVoltageRows + Band(r, u, 1.3, 0.1, {0.8, 0.4});
    case AccuracyGroup::Current:
      r = std::max(std::fabs(InBaseUnits(s.end, s.endWord)), std::fabs(InBaseUnits(s.start, s.startWord)));
      if (!std::isfinite(r)) return std::nullopt;
      return kCurrentRows + Band(r, in.ctPrimary, 2.0, 0.1, {0.6, 0.3});
    case AccuracyGroup::PhasePower:
    case AccuracyGroup::TotalPower:
      if (group == AccuracyGroup::PhasePower) {
        if (!monoOrTwoPhase) n /= 3;
        if (net == kNetworkTwoPhase) n *= 0.5;
      }
      if (net == kNetworkTwoPhase) n = 2 * n / kSqrt3;
      if (net == kNetworkMono) n /= kSqrt3;
      r = std::max(std::fabs(InBaseUnits(s.end, s.endWord)), std::fabs(InBaseUnits(s.start, s.startWord)));
      if (!std::isfinite(r)) return std::nullopt;
      return kPowerRows + Band(r, n, 1.3, 0.1, {0.6, 0.45, 0.3});
    case AccuracyGroup::Frequency:
      if (in.frequency == kFrequency50Hz && end >= 42.5 && end <= 57.5) return kFrequencyRows + 1;
      if (in.frequency == kFrequency60Hz && end >= 51 && end <= 69) return kFrequencyRows + 1;
      return kFrequencyRows;
    case AccuracyGroup::PowerFactor:
      r = std::max(std::fabs(end), std::fabs(start));
      return kPowerFactorRows + Band(r, 1.0, 1.3, 0.1, {0.6, 0.3});
    case AccuracyGroup::Tangent:
      // The end with the smaller tangent gives the larger power factor.
      r = std::fabs(end) > std::fabs(start) ? std::fabs(std::cos(std::atan(start))) : std::fabs(std::cos(std::atan(end)));
      return kPhaseRows + Band(r, 1.0, 1.3, 0.1, {0.6, 0.3});
    case AccuracyGroup::PhaseAngle: {
      const double toRadians = GetQuantityUnitId(quantity) == kUnitDegree ? kPi * (1.0 / 180) : 1.0;
      r = std::max(std::fabs(std::cos(end * toRadians)), std::fabs(std::cos(start * toRadians)));
      return kPhaseRows + Band(r, 1.0, 1.3, 0.1, {0.6, 0.3});
    }
    case AccuracyGroup::Angle: return kPhaseRows + 1;
    case AccuracyGroup::None: break;
  }
  return std::nullopt;
}

double SegmentClass(QuantityId quantity, ResponseTimeId responseTime, const Segment& s, const Inputs& in,
                    double referenceSpan) {
  if (GetQuantityAccuracyGroup(quantity) == AccuracyGroup::None) return 0.0;
  // An inverted output (end below start) counts by its span.
  const float outputSpan = s.outputEnd - s.outputStart;
  const double span = std::fabs(static_cast<double>(outputSpan));
  if (!(referenceSpan > 0) || !std::isfinite(referenceSpan) || !std::isfinite(span) || !std::isfinite(s.end) ||
      !std::isfinite(s.start))
    return 0.0;
  const std::optional<int> row = ClassRow(quantity, s, in);
  if (!row) return 0.0;
  const int index = GetResponseTimeIndex(responseTime, in.frequency);
  const double c = kClassTable[static_cast<size_t>(*row)][static_cast<size_t>(index)];
  if (c >= 99.0 || span == 0) return 100.0;
  const double f = referenceSpan / (span > referenceSpan ? referenceSpan : span);
  const double t = (c - 0.001) * f + 0.001;
  // Up to the next multiple of 0.05, once six-decimal rounding (halves to even) has taken away the noise of
  // the single-precision table: a class of exactly 1.25 stays 1.25.
  const double twenties = std::nearbyint(20 * t * 1e6) / 1e6;
  const double result = std::ceil(twenties) * 0.05;
  return std::isfinite(result) ? result : 0.0;
}

}  // namespace

double TStrVoieX::ClassOfRange(DiagramId diagram, int32_t ctPrimary, int32_t vtSecondary, int32_t vtPrimary,
                               FrequencyId frequency, double referenceSpan) const {
  const Segment s{etendueMesureMax_, etendueMesureMaxQuad_, etendueMesureMin_, etendueMesureMinQuad_,
                  etendueSortieMin_, etendueSortieMax_};
  return SegmentClass(grandeur_, tpsReponse_, s, {diagram, ctPrimary, vtSecondary, vtPrimary, frequency},
                      referenceSpan);
}

double TStrVoieX::ClassOfLowerSlope(DiagramId diagram, int32_t ctPrimary, int32_t vtSecondary, int32_t vtPrimary,
                                    FrequencyId frequency, double referenceSpan) const {
  const Segment s{etendueMesureCass_, etendueMesureCassQuad_, etendueMesureMin_, etendueMesureMinQuad_,
                  etendueSortieMin_, etendueSortieCass_};
  return SegmentClass(grandeur_, tpsReponse_, s, {diagram, ctPrimary, vtSecondary, vtPrimary, frequency},
                      referenceSpan);
}

double TStrVoieX::ClassOfUpperSlope(DiagramId diagram, int32_t ctPrimary, int32_t vtSecondary, int32_t vtPrimary,
                                    FrequencyId frequency, double referenceSpan) const {
  const Segment s{etendueMesureMax_, etendueMesureMaxQuad_, etendueMesureCass_, etendueMesureCassQuad_,
                  etendueSortieCass_, etendueSortieMax_};
  return SegmentClass(grandeur_, tpsReponse_, s, {diagram, ctPrimary, vtSecondary, vtPrimary, frequency},
                      referenceSpan);
}

}  // namespace ovr
