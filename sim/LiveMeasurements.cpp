/*
 * Produces synthetic live measurements from the metrology state at time t. The diagram decides
 * which voltages and currents exist, and how many phases and which nominal apply. Magnitudes,
 * angle and frequency vary slowly with sine terms. The results are written as register words,
 * 32-bit values high word first: the mesure block, the powers as floats and the phasor angles as
 * floats.
 */
#include "sim/LiveMeasurements.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "sim/DeviceTables.h"

namespace sim {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

// Rounds and clamps to the unsigned 32-bit range, so negatives become 0.
uint32_t ToU32(double v) { return static_cast<uint32_t>(std::clamp(std::llround(v), 0LL, 4294967295LL)); }
// Clamps to the signed 32-bit range and keeps the two's-complement bits.
uint32_t ToI32(double v) {
  return static_cast<uint32_t>(static_cast<int32_t>(std::clamp(std::llround(v), -2147483648LL, 2147483647LL)));
}
uint16_t ToI16(double v) { return static_cast<uint16_t>(static_cast<int16_t>(std::clamp(std::lround(v), -32768L, 32767L))); }

template <size_t N>
void Put(std::array<uint16_t, N>& w, size_t at, uint32_t value) {
  // High word first.
  w[at] = static_cast<uint16_t>(value >> 16);
  w[at + 1] = static_cast<uint16_t>(value & 0xFFFF);
}

template <size_t N>
void PutFloat(std::array<uint16_t, N>& w, size_t at, double value) {
  // The float's IEEE bits are split into two words, high word first.
  Put(w, at, std::bit_cast<uint32_t>(static_cast<float>(value)));
}

// Angle in [0, 2 pi).
double Wrap(double a) {
  // fmod keeps the sign of `a`, so negatives are shifted up by 2 pi.
  a = std::fmod(a, 2 * kPi);
  return a < 0 ? a + 2 * kPi : a;
}

// Angle in (-180, 180] degrees.
double WrapDeg(double a) {
  a = std::fmod(a, 360.0);
  // For example, -190 becomes 170 and 190 becomes -170.
  if (a <= -180.0) a += 360.0;
  if (a > 180.0) a -= 360.0;
  return a;
}

}  // namespace

LiveBlocks ComputeLive(const MetrologyState& s, double t) {
  LiveBlocks out;
  const std::optional<DiagramInfo> diagram = FindDiagramByCode(s.diagramCode);
  if (!diagram) return out;  // an unknown diagram measures nothing
  out.presence = diagram->presence;

  const bool voltage = diagram->inputs != InputKind::CurrentOnly;
  const bool current = diagram->inputs == InputKind::VtAndCurrent || diagram->inputs == InputKind::CurrentOnly ||
                       diagram->inputs == InputKind::DirectAndCurrent;
  // Diagrams going through a VT use vtPrimary as nominal; the others use vtSecondary.
  const bool throughVt = diagram->inputs == InputKind::VtAndCurrent || diagram->inputs == InputKind::VtVoltage;

  int phases = 3;
  if (diagram->network == Network::Mono) phases = 1;
  if (diagram->network == Network::TwoPhase) phases = 2;
  const bool lineVoltages = diagram->network != Network::Mono;
  // Without neutral only a star ('Y') connection shows the phase voltages.
  const bool threeWire =
      diagram->network == Network::Balanced3Wire || diagram->network == Network::Unbalanced3Wire;
  // The low byte of the code is its last ASCII character.
  const bool phaseVoltages = !threeWire || (s.diagramCode & 0xFF) == 'Y';

  // ±1% with a 7 s period.
  const double wobble = 1.0 + 0.01 * std::sin(2 * kPi * t / 7.0);
  const double nominal = static_cast<double>(throughVt ? s.vtPrimary : s.vtSecondary);
  // Single-phase and two-phase diagrams measure the phase voltage; three-phase ones name the line voltage.
  const double phaseVoltage = voltage ? (phases == 3 ? nominal / std::sqrt(3.0) : nominal) * wobble : 0.0;
  const double lineVoltage = voltage ? phaseVoltage * std::sqrt(3.0) : 0.0;
  // 80% of the CT primary, ±2% with a 13 s period.
  const double load = current ? 0.8 * static_cast<double>(s.ctPrimary) * (1.0 + 0.02 * std::sin(2 * kPi * t / 13.0))
                              : 0.0;
  const double phi = (30.0 + 2.0 * std::sin(2 * kPi * t / 17.0)) * kDeg;  // inductive load
  // Frequency code 1 is 60 Hz, code 2 is 400 Hz, and anything else is 50 Hz.
  const double baseHz = s.frequencyCode == 1 ? 60.0 : s.frequencyCode == 2 ? 400.0 : 50.0;
  const double hz = baseHz + 0.02 * std::sin(2 * kPi * t / 11.0);

  double v[3] = {0, 0, 0}, u[3] = {0, 0, 0}, i[3] = {0, 0, 0};
  // Index 3 holds the totals over the phases.
  double p[4] = {0, 0, 0, 0}, q[4] = {0, 0, 0, 0}, sa[4] = {0, 0, 0, 0};
  for (int k = 0; k < phases; ++k) {
    if (phaseVoltages) v[k] = phaseVoltage;
    i[k] = load;
    if (lineVoltages) u[k] = lineVoltage;
    p[k] = phaseVoltage * i[k] * std::cos(phi);
    q[k] = phaseVoltage * i[k] * std::sin(phi);
    sa[k] = phaseVoltage * i[k];
    p[3] += p[k];
    q[3] += q[k];
    sa[3] += sa[k];
  }
  // A two-phase diagram keeps only U12.
  if (phases == 2) u[1] = u[2] = 0;

  auto& m = out.mesure;
  for (int k = 0; k < 3; ++k) {
    // Voltages are scaled ×100 and currents ×10000. For example, 230.94 V becomes 23094.
    Put(m, 0 + 2 * k, ToU32(v[k] * 100));
    Put(m, 6 + 2 * k, ToU32(u[k] * 100));
    Put(m, 12 + 2 * k, ToU32(i[k] * 10000));
    Put(m, 102 + 2 * k, ToI32(i[k] * 10000));
  }
  Put(m, 18, ToU32(hz * 100));
  for (int k = 0; k < 4; ++k) {
    Put(m, 20 + 2 * k, ToI32(p[k]));
    Put(m, 28 + 2 * k, ToI32(q[k]));
    Put(m, 36 + 2 * k, ToU32(sa[k]));
    const double pf = sa[k] > 0 ? p[k] / sa[k] : 0.0;
    // Power factor ×10000 as a signed word. At phi = 30°, that is 0.866, written as 8660.
    m[44 + 2 * k] = ToI16(pf * 10000);
    m[45 + 2 * k] = 0;  // inductive
    m[52 + 2 * k] = ToI16((sa[k] > 0 ? std::cos(phi) : 0.0) * 10000);
    m[53 + 2 * k] = 0;
  }
  // The total Q/P ×10000 (tan phi). At phi = 30°, that is 5774.
  Put(m, 60, ToI32(p[3] != 0 ? q[3] / p[3] * 10000 : 0.0));

  // Phasors: V1 at 0, V2 at -120, V3 at +120 degrees; line voltages lead by 30 degrees; currents lag by phi.
  const double vAngle[3] = {0.0, -120.0 * kDeg, 120.0 * kDeg};
  double angles[9] = {};
  for (int k = 0; k < 3; ++k) {
    // Only present quantities get an angle; absent ones stay at 0.
    if (v[k] > 0) angles[k] = Wrap(vAngle[k]);
    if (u[k] > 0) angles[3 + k] = Wrap(vAngle[k] + 30.0 * kDeg);
    if (i[k] > 0) angles[6 + k] = Wrap(vAngle[k] - phi);
  }
  for (int k = 0; k < 3; ++k) {
    // Each angle is the difference to the next phasor in the cycle. V1 - V2 = 120° gives 2.0944
    // rad, written as 20944, or 12000 in hundredths of a degree.
    const int n = (k + 1) % 3;
    const bool vPair = v[k] > 0 && v[n] > 0;
    const bool uPair = u[k] > 0 && u[n] > 0;
    const double vRad = vPair ? Wrap(angles[k] - angles[n]) : 0.0;
    const double uRad = uPair ? Wrap(angles[3 + k] - angles[3 + n]) : 0.0;
    Put(m, 62 + 2 * k, ToU32(vRad * 10000));
    Put(m, 68 + 2 * k, ToU32(uRad * 10000));
    Put(m, 82 + 2 * k, ToI32(vPair ? WrapDeg(vRad / kDeg) * 100 : 0.0));
    Put(m, 88 + 2 * k, ToI32(uPair ? WrapDeg(uRad / kDeg) * 100 : 0.0));
  }
  for (int k = 0; k < 4; ++k) {
    const bool loaded = sa[k] > 0;
    // Each loaded phase and the total report phi, in radians ×10000 and in degrees ×100.
    Put(m, 74 + 2 * k, ToU32(loaded ? phi * 10000 : 0.0));
    Put(m, 94 + 2 * k, ToI32(loaded ? phi / kDeg * 100 : 0.0));
  }

  for (int k = 0; k < 4; ++k) PutFloat(out.powers, 2 * static_cast<size_t>(k), p[k]);
  for (int k = 0; k < 9; ++k) PutFloat(out.vectors, 2 * static_cast<size_t>(k), angles[k]);
  return out;
}

}  // namespace sim
