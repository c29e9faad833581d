/*
 * Turns a wiring diagram id into what the input diagnostics window shows and marks. A constant
 * table maps inclusive id ranges to packed display flags and to the rule the presence word must
 * meet. Find picks the row, DiagInFlagsOf unpacks its flags and WiringCorrect applies its rule.
 * DiagInMarksOf chains DiagInFlagsOf and DiagInLayoutOf, then sets a mark only where the layout
 * shows a label. An id outside the table gives all-false flags, no visible label and the bad
 * wiring mark.
 */
#include "views/InputDiagnosis.h"

#include <bit>
#include <cmath>

namespace ovr {

namespace {

enum class Test {
  Exact,          // m = value
  Masked,         // (m and mask) = value
  OneLine,        // exactly one of U12, U23, U31; no current
  OneCurrent,     // exactly one current; no line voltage
  OneLineTwoI,    // exactly one line voltage and exactly two currents
  OnePhaseV,      // exactly one phase voltage; no current
  OneCurrentNoV,  // exactly one current; no phase voltage
  SamePhase,      // exactly one current and one phase voltage, of the same phase
  TwoINoU,        // exactly two currents; no line voltage
  TwoIThreeU,     // exactly two currents and all three line voltages
};

// The display flags, one bit each, named as in DiagInFlags.
namespace flag {
// Packed into Row::flags so that each table row stays on one line; DiagInFlagsOf copies each bit
// into the bool of the same name.
enum : uint8_t {
  SinglePhase = 1u << 0,
  ShowV = 1u << 1,
  ShowU = 1u << 2,
  ShowI = 1u << 3,
  ShowDirection3 = 1u << 4,
  ShowPhaseOrder = 1u << 5,
  ShowDirection1 = 1u << 6,
  NoDirection3 = 1u << 7,
};
}  // namespace flag

struct Row {
  DiagramId first, last;
  uint8_t flags;  // the flags set, from namespace flag
  Test test;
  uint16_t mask, value;
};

// clang-format off
constexpr Row kTable[] = {
    {3001, 3001, flag::SinglePhase | flag::ShowV | flag::ShowI, Test::Exact, 0, 0x040},
    {3002, 3002, flag::ShowV | flag::ShowI, Test::Exact, 0, 0x040},
    {3003, 3004, flag::SinglePhase | flag::ShowV | flag::ShowI, Test::Exact, 0, 0x001},
    {3005, 3006, flag::ShowV | flag::ShowI, Test::Exact, 0, 0x001},
    {3007, 3008, flag::SinglePhase | flag::ShowV | flag::ShowI | flag::ShowDirection3, Test::Exact, 0, 0x041},
    {3009, 3010, flag::ShowV | flag::ShowI | flag::ShowDirection1, Test::Exact, 0, 0x041},
    {3011, 3012, flag::ShowU | flag::ShowI, Test::OneLine, 0, 0},
    {3013, 3013, flag::SinglePhase | flag::ShowV | flag::ShowI, Test::Exact, 0, 0x040},
    {3014, 3014, flag::ShowU | flag::ShowI, Test::OneCurrent, 0, 0},
    {3015, 3016, flag::ShowU | flag::ShowI, Test::OneLineTwoI, 0, 0},
    {3017, 3018, flag::SinglePhase | flag::ShowV | flag::ShowI, Test::Exact, 0, 0x001},
    {3019, 3020, flag::ShowV | flag::ShowI, Test::OnePhaseV, 0, 0},
    {3021, 3021, flag::SinglePhase | flag::ShowV | flag::ShowI, Test::Exact, 0, 0x040},
    {3022, 3022, flag::ShowV | flag::ShowI, Test::OneCurrentNoV, 0, 0},
    {3023, 3024, flag::SinglePhase | flag::ShowV | flag::ShowI | flag::ShowDirection1, Test::Exact, 0, 0x041},
    {3025, 3026, flag::ShowV | flag::ShowI | flag::ShowDirection1, Test::SamePhase, 0, 0},
    {3027, 3029, flag::ShowU | flag::ShowI | flag::ShowPhaseOrder, Test::Masked, 0x1F8, 0x038},
    {3030, 3030, flag::ShowU | flag::ShowI, Test::Masked, 0x1F8, 0x1C0},
    {3031, 3031, flag::ShowU | flag::ShowI, Test::TwoINoU, 0, 0},
    {3032, 3032, flag::ShowU | flag::ShowI, Test::Exact, 0, 0x1C0},
    {3033, 3034, flag::ShowU | flag::ShowI | flag::ShowPhaseOrder, Test::Masked, 0x1F8, 0x1F8},
    {3035, 3035, flag::ShowU | flag::ShowI | flag::ShowDirection3 | flag::ShowPhaseOrder, Test::Masked, 0x1F8, 0x1F8},
    {3036, 3037, flag::ShowU | flag::ShowI | flag::ShowPhaseOrder, Test::TwoIThreeU, 0, 0},
    {3038, 3038, flag::ShowU | flag::ShowI | flag::ShowDirection3 | flag::ShowPhaseOrder, Test::TwoIThreeU, 0, 0},
    {3039, 3040, flag::ShowU | flag::ShowI | flag::ShowPhaseOrder, Test::Masked, 0x1F8, 0x1F8},
    {3041, 3041, flag::ShowU | flag::ShowI | flag::ShowDirection3 | flag::ShowPhaseOrder, Test::Masked, 0x1F8, 0x1F8},
    {3042, 3042, flag::ShowV | flag::ShowI, Test::Exact, 0, 0x1C0},
    {3043, 3044, flag::ShowV | flag::ShowI | flag::ShowPhaseOrder, Test::Masked, 0x1C7, 0x007},
    {3045, 3046, flag::ShowV | flag::ShowI | flag::ShowDirection3 | flag::ShowPhaseOrder, Test::Masked, 0x1C7, 0x1C7},
    {3047, 3047, flag::SinglePhase | flag::ShowU | flag::ShowI, Test::Exact, 0, 0x008},
    {3048, 3048, flag::SinglePhase | flag::ShowU | flag::ShowI, Test::Exact, 0, 0x048},
    {3049, 3049, flag::ShowV | flag::ShowI | flag::NoDirection3, Test::Masked, 0x1C7, 0x0C0},
    {3050, 3051, flag::ShowV | flag::ShowI | flag::NoDirection3, Test::Masked, 0x1C7, 0x003},
    {3052, 3053, flag::ShowV | flag::ShowI | flag::ShowDirection3 | flag::NoDirection3, Test::Masked, 0x1C7, 0x0C3},
};
// clang-format on

const Row* Find(DiagramId diagram) {
  // The ranges are disjoint and together cover 3001-3053, so the first match is the only one; any
  // other id gives nullptr.
  for (const Row& r : kTable)
    if (diagram >= r.first && diagram <= r.last) return &r;
  return nullptr;
}

// Bits outside the group are shifted out or masked off; e.g. m = 0x1C8 gives 3 at shift 6 (I1-I3)
// and 1 at shift 3 (U12).
int Count(uint16_t m, unsigned shift) { return std::popcount(static_cast<unsigned>((m >> shift) & 0x7u)); }

}  // namespace

DiagInFlags DiagInFlagsOf(DiagramId diagram) {
  DiagInFlags f;
  const Row* r = Find(diagram);
  if (!r) return f;
  const auto set = [r](uint8_t bit) { return (r->flags & bit) != 0; };
  f.SinglePhase = set(flag::SinglePhase);
  f.ShowV = set(flag::ShowV);
  f.ShowU = set(flag::ShowU);
  f.ShowI = set(flag::ShowI);
  f.ShowDirection3 = set(flag::ShowDirection3);
  f.ShowPhaseOrder = set(flag::ShowPhaseOrder);
  f.ShowDirection1 = set(flag::ShowDirection1);
  f.NoDirection3 = set(flag::NoDirection3);
  return f;
}

bool WiringCorrect(DiagramId diagram, uint16_t m) {
  const Row* r = Find(diagram);
  if (!r) return false;
  const int v = Count(m, 0), u = Count(m, 3), i = Count(m, 6);
  switch (r->test) {
    // The whole word is compared, so any extra signal, or a set bit above bit 8, fails; Masked
    // instead ignores every bit outside its mask.
    case Test::Exact: return m == r->value;
    case Test::Masked: return (m & r->mask) == r->value;
    case Test::OneLine: return u == 1 && i == 0;
    case Test::OneCurrent: return i == 1 && u == 0;
    case Test::OneLineTwoI: return u == 1 && i == 2;
    case Test::OnePhaseV: return v == 1 && i == 0;
    case Test::OneCurrentNoV: return i == 1 && v == 0;
    // With exactly one bit in each group, equal three-bit patterns mean the same phase: m = 0x082
    // gives 2 for both groups (I2 and V2) and passes, while 0x042 (I1, V2) fails.
    case Test::SamePhase: return i == 1 && v == 1 && ((m >> 6) & 0x7u) == (m & 0x7u);
    case Test::TwoINoU: return i == 2 && u == 0;
    case Test::TwoIThreeU: return i == 2 && u == 3;
  }
  // Reached only if test holds a value outside the enumerators, which then counts as a wrong
  // wiring.
  return false;
}

// Each row's first label follows its quantity flag alone; labels 2 and 3 also need a three-phase
// diagram. Example: the flags of 3052 (ShowDirection3, NoDirection3) give phaseRow {true, true,
// false}, and the single-phase 3007 gives {true, false, false}.
DiagInLayout DiagInLayoutOf(const DiagInFlags& f) {
  DiagInLayout l;
  const bool three = !f.SinglePhase;
  const bool voltage = f.ShowV || f.ShowU;
  l.currentRow = {f.ShowI, f.ShowI && three, f.ShowI && three};
  l.voltageRow = {voltage, voltage && three, voltage && three};
  l.phaseRow = {f.ShowDirection1 || f.ShowDirection3, f.ShowDirection3 && three,
                f.ShowDirection3 && three && !f.NoDirection3};
  l.directionGroup = f.ShowDirection3 || f.ShowDirection1;
  l.phaseOrder = f.ShowPhaseOrder;
  // ShowV wins over ShowU; with neither, the names stay 0.
  if (f.ShowV) l.voltageNames = {3100, 3101, 3102};
  else if (f.ShowU) l.voltageNames = {3103, 3104, 3105};
  return l;
}

DiagInMarks DiagInMarksOf(DiagramId diagram, uint16_t m, bool phaseOrderFault, const std::array<double, 3>& powers) {
  const DiagInFlags f = DiagInFlagsOf(diagram);
  const DiagInLayout l = DiagInLayoutOf(f);
  DiagInMarks k;
  const auto bit = [m](int n) { return ((m >> n) & 1u) != 0; };

  // ShowDirection3 wins over ShowDirection1; phases past this count keep directionShown false, so
  // the window leaves their text and picture untouched.
  const int phases = f.ShowDirection3 ? 3 : f.ShowDirection1 ? 1 : 0;
  for (int p = 0; p < phases; ++p) {
    const size_t n = static_cast<size_t>(p);
    const double power = powers[n];
    k.directionShown[n] = true;
    // The phase still counts as shown, with generator false and text 0.
    if (std::isnan(power)) continue;  // no direction measured: no text, no picture
    // Only a strictly negative power means delivering; zero and -0.0 give the receiver text.
    k.generator[n] = power < 0;
    k.directionText[n] = k.generator[n] ? kTextGenerator : kTextReceiver;
  }

  // Neither phase-order mark is set for a diagram that does not show the phase order, whatever the
  // device reports.
  k.phaseOrderOk = f.ShowPhaseOrder && !phaseOrderFault;
  k.phaseOrderBad = f.ShowPhaseOrder && phaseOrderFault;

  for (size_t n = 0; n < 3; ++n) {
    const bool measured = n == 0 || !f.SinglePhase;
    if (f.ShowI && measured) k.currentOk[n] = bit(6 + static_cast<int>(n));
    // Phase voltages, when shown, are judged on the V bits; otherwise line voltages are judged on
    // the U bits, so bit 3 + n stands for U12, U23, U31.
    if (f.ShowV && measured) k.voltageOk[n] = bit(static_cast<int>(n));
    else if (f.ShowU && measured) k.voltageOk[n] = bit(3 + static_cast<int>(n));
    if (!l.currentRow[n]) k.currentOk[n] = false;
    if (!l.voltageRow[n]) k.voltageOk[n] = false;
    // A bad mark needs a visible label and a missing signal, so a hidden label carries neither
    // mark.
    k.currentBad[n] = l.currentRow[n] && !k.currentOk[n];
    k.voltageBad[n] = l.voltageRow[n] && !k.voltageOk[n];
  }

  // Besides having a table row, the id must lie in kDiagramFirst..kDiagramLast; exactly one of the
  // two wiring marks is set.
  k.wiringOk = diagram >= kDiagramFirst && diagram <= kDiagramLast && WiringCorrect(diagram, m);
  k.wiringBad = !k.wiringOk;
  return k;
}

}  // namespace ovr
