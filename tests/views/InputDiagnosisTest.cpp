/*
 * Tests the input diagnosis helpers against a table of wiring diagrams. DiagInFlagsOf gives a
 * diagram's display flags. WiringCorrect judges a 10-bit presence word against the diagram.
 * DiagInLayoutOf turns the flags into the rows, names and groups the window shows. DiagInMarksOf
 * combines diagram, presence word, a phase-order-wrong flag and three per-phase powers into ok and
 * bad marks and direction texts. The table test walks every diagram in the range and every
 * presence word, and the other tests pin single layouts and marks.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <utility>
#include <limits>

#include "views/InputDiagnosis.h"

namespace ovr {
namespace {

// Three positive powers for cases where direction does not matter; a power that is not negative
// gives the receiver text 72.
constexpr std::array<double, 3> kTaking = {100.0, 100.0, 100.0};

// The flag and wiring table of the input diagnostics, row by row as the window's documentation gives it. The
// presence word m holds V1, V2, V3 in bits 0-2, U12, U23, U31 in bits 3-5 and I1, I2, I3 in bits 6-8.
int Currents(unsigned m) { return std::popcount((m >> 6) & 7u); }
// Counts present phase voltages, bits 0-2; for example m = 0x041 gives 1.
int PhaseVoltages(unsigned m) { return std::popcount(m & 7u); }
int LineVoltages(unsigned m) { return std::popcount((m >> 3) & 7u); }

// A row covers diagrams first to last inclusive; flags lists the set flags in FlagNames' order,
// and correct is the expected wiring rule.
struct TableRow {
  DiagramId first, last;
  const char* flags;  // the flags set, by name
  bool (*correct)(unsigned m);
};

// clang-format off
const TableRow kFlagTable[] = {
    {3001, 3001, "SinglePhase ShowV ShowI", [](unsigned m) { return m == 0x040; }},
    {3002, 3002, "ShowV ShowI", [](unsigned m) { return m == 0x040; }},
    {3003, 3004, "SinglePhase ShowV ShowI", [](unsigned m) { return m == 0x001; }},
    {3005, 3006, "ShowV ShowI", [](unsigned m) { return m == 0x001; }},
    {3007, 3008, "SinglePhase ShowV ShowI ShowDirection3", [](unsigned m) { return m == 0x041; }},
    {3009, 3010, "ShowV ShowI ShowDirection1", [](unsigned m) { return m == 0x041; }},
    {3011, 3012, "ShowU ShowI", [](unsigned m) { return LineVoltages(m) == 1 && Currents(m) == 0; }},
    {3013, 3013, "SinglePhase ShowV ShowI", [](unsigned m) { return m == 0x040; }},
    {3014, 3014, "ShowU ShowI", [](unsigned m) { return Currents(m) == 1 && LineVoltages(m) == 0; }},
    {3015, 3016, "ShowU ShowI", [](unsigned m) { return LineVoltages(m) == 1 && Currents(m) == 2; }},
    {3017, 3018, "SinglePhase ShowV ShowI", [](unsigned m) { return m == 0x001; }},
    {3019, 3020, "ShowV ShowI", [](unsigned m) { return PhaseVoltages(m) == 1 && Currents(m) == 0; }},
    {3021, 3021, "SinglePhase ShowV ShowI", [](unsigned m) { return m == 0x040; }},
    {3022, 3022, "ShowV ShowI", [](unsigned m) { return Currents(m) == 1 && PhaseVoltages(m) == 0; }},
    {3023, 3024, "SinglePhase ShowV ShowI ShowDirection1", [](unsigned m) { return m == 0x041; }},
    {3025, 3026, "ShowV ShowI ShowDirection1", [](unsigned m) {
       // Same phase: the current bits shifted down must equal the phase voltage bits, so 0x082 (V2
       // and I2) passes and 0x081 (V1 and I2) fails.
       return Currents(m) == 1 && PhaseVoltages(m) == 1 && ((m >> 6) & 7u) == (m & 7u); }},
    {3027, 3029, "ShowU ShowI ShowPhaseOrder", [](unsigned m) { return (m & 0x1F8) == 0x038; }},
    {3030, 3030, "ShowU ShowI", [](unsigned m) { return (m & 0x1F8) == 0x1C0; }},
    {3031, 3031, "ShowU ShowI", [](unsigned m) { return Currents(m) == 2 && LineVoltages(m) == 0; }},
    {3032, 3032, "ShowU ShowI", [](unsigned m) { return m == 0x1C0; }},
    {3033, 3034, "ShowU ShowI ShowPhaseOrder", [](unsigned m) { return (m & 0x1F8) == 0x1F8; }},
    {3035, 3035, "ShowU ShowI ShowDirection3 ShowPhaseOrder", [](unsigned m) { return (m & 0x1F8) == 0x1F8; }},
    {3036, 3037, "ShowU ShowI ShowPhaseOrder", [](unsigned m) { return Currents(m) == 2 && LineVoltages(m) == 3; }},
    {3038, 3038, "ShowU ShowI ShowDirection3 ShowPhaseOrder",
     [](unsigned m) { return Currents(m) == 2 && LineVoltages(m) == 3; }},
    {3039, 3040, "ShowU ShowI ShowPhaseOrder", [](unsigned m) { return (m & 0x1F8) == 0x1F8; }},
    {3041, 3041, "ShowU ShowI ShowDirection3 ShowPhaseOrder", [](unsigned m) { return (m & 0x1F8) == 0x1F8; }},
    {3042, 3042, "ShowV ShowI", [](unsigned m) { return m == 0x1C0; }},
    {3043, 3044, "ShowV ShowI ShowPhaseOrder", [](unsigned m) { return (m & 0x1C7) == 0x007; }},
    {3045, 3046, "ShowV ShowI ShowDirection3 ShowPhaseOrder", [](unsigned m) { return (m & 0x1C7) == 0x1C7; }},
    {3047, 3047, "SinglePhase ShowU ShowI", [](unsigned m) { return m == 0x008; }},
    {3048, 3048, "SinglePhase ShowU ShowI", [](unsigned m) { return m == 0x048; }},
    {3049, 3049, "ShowV ShowI NoDirection3", [](unsigned m) { return (m & 0x1C7) == 0x0C0; }},
    {3050, 3051, "ShowV ShowI NoDirection3", [](unsigned m) { return (m & 0x1C7) == 0x003; }},
    {3052, 3053, "ShowV ShowI ShowDirection3 NoDirection3", [](unsigned m) { return (m & 0x1C7) == 0x0C3; }},
};
// clang-format on

// The flags as the names of those set, in the table's column order.
std::string FlagNames(const DiagInFlags& f) {
  // Pairs are listed in the table's column order so the joined text can be compared with a row as
  // a plain string.
  const std::pair<bool, const char*> named[] = {
      {f.SinglePhase, "SinglePhase"},       {f.ShowV, "ShowV"},
      {f.ShowU, "ShowU"},                   {f.ShowI, "ShowI"},
      {f.ShowDirection3, "ShowDirection3"}, {f.ShowPhaseOrder, "ShowPhaseOrder"},
      {f.ShowDirection1, "ShowDirection1"}, {f.NoDirection3, "NoDirection3"},
  };
  std::string names;
  for (const auto& [set, name] : named)
    if (set) names += (names.empty() ? "" : " ") + std::string(name);
  return names;
}

// Every diagram of 3001-3053: its flags, and its wiring test against every presence word (bit 9 included, which
// no input uses: an exact rule is then not met).
TEST(InputDiagnosis, EveryDiagramFollowsTheFlagAndWiringTable) {
  // Rows must tile kDiagramFirst to kDiagramLast with no gap or overlap: each starts just after
  // the previous one ends, and next must end at kDiagramLast + 1.
  DiagramId next = kDiagramFirst;
  for (const TableRow& row : kFlagTable) {
    ASSERT_EQ(row.first, next) << "the table's rows follow each other";
    next = row.last + 1;
    for (DiagramId d = row.first; d <= row.last; ++d) {
      EXPECT_EQ(FlagNames(DiagInFlagsOf(d)), row.flags) << d;
      int wrong = 0;
      unsigned firstWrong = 0;
      // 0x400 covers all 10-bit words; wrong counts every mismatch, but only the first one is kept
      // for the message.
      for (unsigned m = 0; m < 0x400; ++m) {
        if (WiringCorrect(d, static_cast<uint16_t>(m)) == row.correct(m)) continue;
        if (wrong++ == 0) firstWrong = m;
      }
      EXPECT_EQ(wrong, 0) << d << ": presence 0x" << std::hex << firstWrong;
      // The window's wiring mark follows the same test.
      for (unsigned m : {0x000u, 0x040u, 0x1C7u, 0x1F8u, 0x0C3u, 0x082u}) {
        const DiagInMarks k = DiagInMarksOf(d, static_cast<uint16_t>(m), false, kTaking);
        EXPECT_EQ(k.wiringOk, row.correct(m)) << d << " " << m;
        EXPECT_EQ(k.wiringBad, !row.correct(m)) << d << " " << m;
      }
    }
  }
  EXPECT_EQ(next, kDiagramLast + 1);
  // Diagrams outside the range have no flags, and no presence word is correct for them.
  for (DiagramId d : {0, 1000, 3000, 3054}) {
    EXPECT_EQ(FlagNames(DiagInFlagsOf(d)), "") << d;
    for (unsigned m = 0; m < 0x400; ++m) EXPECT_FALSE(WiringCorrect(d, static_cast<uint16_t>(m))) << d << " " << m;
  }
}

TEST(InputDiagnosis, WiringTestOfEachKindOfRule) {
  struct Case {
    DiagramId diagram;
    uint16_t presence;
    bool correct;
  };
  // Each kind of rule is tried on both sides; for 3036, 0x178 holds U12, U23, U31 with I1 and I3
  // and passes, while 0x078 has one current and 0x1F8 three.
  const Case cases[] = {
      {3001, 0x040, true},  {3001, 0x041, false},  // exact word
      {3052, 0x0C3, true},  {3052, 0x0C7, false},  // V3 as well
      {3052, 0x0FB, true},                         // line voltages are not looked at
      {3011, 0x010, true},  {3011, 0x018, false}, {3011, 0x050, false},  // one line voltage, no current
      {3014, 0x100, true},  {3014, 0x108, false},  // one current, no line voltage
      {3015, 0x148, true},  {3015, 0x1C8, false},  // one line voltage and two currents
      {3019, 0x004, true},  {3019, 0x044, false},  // one phase voltage, no current
      {3022, 0x080, true},  {3022, 0x081, false},  // one current, no phase voltage
      {3025, 0x082, true},  {3025, 0x081, false}, {3025, 0x0C2, false},  // same phase
      {3031, 0x180, true},  {3031, 0x188, false},  // two currents, no line voltage
      {3036, 0x178, true},  {3036, 0x078, false}, {3036, 0x1F8, false},  // two currents, three line voltages
      {3035, 0x1FF, true},  {3035, 0x1F0, false},
      {3045, 0x1C7, true},  {3045, 0x1C3, false},
      {1000, 0x000, false}, {1000, 0x1FF, false}, {0, 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(WiringCorrect(c.diagram, c.presence), c.correct) << c.diagram << " " << c.presence;
}

TEST(InputDiagnosis, Diagram3009ShowsTheDirectionOfPhaseOneOnly) {
  // 3009 has ShowDirection1, so direction is shown for phase one only, and the voltage names are
  // the phase-voltage resources.
  const DiagInLayout l = DiagInLayoutOf(DiagInFlagsOf(3009));
  EXPECT_TRUE(l.directionGroup);
  EXPECT_EQ(l.phaseRow, (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(l.voltageNames, (std::array<ResId, 3>{3100, 3101, 3102}));
  // All three powers are negative, but only phase one gets a direction: text 71 and the generator
  // mark.
  const DiagInMarks k = DiagInMarksOf(3009, 0x041, false, {-5.0, -5.0, -5.0});
  EXPECT_EQ(k.directionShown, (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(k.directionText, (std::array<ResId, 3>{71, 0, 0}));  // "Générateur"
  EXPECT_TRUE(k.generator[0]);
  // Zero is not negative, so it counts as taking power.
  const DiagInMarks zero = DiagInMarksOf(3009, 0x041, false, {0.0, -5.0, -5.0});
  EXPECT_FALSE(zero.generator[0]) << "zero takes power";
  EXPECT_EQ(zero.directionText[0], 72) << "Récepteur";
}

TEST(InputDiagnosis, Diagram3049HidesTheDirectionGroup) {
  // NoDirection3 with no Show direction flag hides the group and every phase direction, even with
  // negative powers.
  const DiagInLayout l = DiagInLayoutOf(DiagInFlagsOf(3049));
  EXPECT_FALSE(l.directionGroup);
  EXPECT_EQ(l.phaseRow, (std::array<bool, 3>{false, false, false}));
  EXPECT_EQ(DiagInMarksOf(3049, 0x0C0, false, {-1, -1, -1}).directionShown, (std::array<bool, 3>{}));
}

TEST(InputDiagnosis, TwoPhaseDiagramHasNoThirdPhaseDirection) {
  // 3052 shows three voltage rows but a direction for phases one and two only.
  const DiagInLayout l = DiagInLayoutOf(DiagInFlagsOf(3052));
  EXPECT_EQ(l.phaseRow, (std::array<bool, 3>{true, true, false}));
  EXPECT_EQ(l.voltageRow, (std::array<bool, 3>{true, true, true}));
}

TEST(InputDiagnosis, SinglePhaseDiagramHidesTheSecondAndThirdRows) {
  // SinglePhase hides rows two and three; with all nine inputs present the hidden rows get neither
  // mark, and the wiring is bad since the exact word 0x040 is not met.
  const DiagInLayout l = DiagInLayoutOf(DiagInFlagsOf(3001));
  EXPECT_EQ(l.currentRow, (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(l.voltageRow, (std::array<bool, 3>{true, false, false}));
  const DiagInMarks k = DiagInMarksOf(3001, 0x1FF, false, kTaking);
  EXPECT_EQ(k.currentOk, (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(k.currentBad, (std::array<bool, 3>{false, false, false}));
  EXPECT_EQ(k.voltageOk, (std::array<bool, 3>{true, false, false}));
  EXPECT_TRUE(k.wiringBad) << "more inputs than the diagram uses";
}

TEST(InputDiagnosis, MissingInputsShowTheirBadMark) {
  // Three-phase four-wire: I2 and V3 missing, phase order wrong.
  const DiagInMarks k = DiagInMarksOf(3045, 0x1FF & ~0x080 & ~0x004, true, kTaking);
  EXPECT_EQ(k.currentOk, (std::array<bool, 3>{true, false, true}));
  EXPECT_EQ(k.currentBad, (std::array<bool, 3>{false, true, false}));
  EXPECT_EQ(k.voltageOk, (std::array<bool, 3>{true, true, false}));
  EXPECT_EQ(k.voltageBad, (std::array<bool, 3>{false, false, true}));
  EXPECT_TRUE(k.phaseOrderBad);
  EXPECT_FALSE(k.phaseOrderOk);
  EXPECT_TRUE(k.wiringBad);
  EXPECT_FALSE(k.wiringOk);
}

TEST(InputDiagnosis, LineVoltageDiagramsMarkTheLineVoltageBits) {
  // 3033 is a line-voltage diagram: the names are the U resources and the voltage marks read bits
  // 3-5; here U23 (0x010) is cleared.
  const DiagInLayout l = DiagInLayoutOf(DiagInFlagsOf(3033));
  EXPECT_EQ(l.voltageNames, (std::array<ResId, 3>{3103, 3104, 3105}));
  const DiagInMarks k = DiagInMarksOf(3033, 0x1F8 & ~0x010, false, kTaking);
  EXPECT_EQ(k.voltageOk, (std::array<bool, 3>{true, false, true}));
  EXPECT_TRUE(k.phaseOrderOk);
}

TEST(InputDiagnosis, UnknownDiagramShowsOnlyTheBadWiringMark) {
  // 1000 lies outside the table: nothing is laid out and every mark is off except wiringBad, even
  // with all inputs present.
  const DiagInLayout l = DiagInLayoutOf(DiagInFlagsOf(1000));
  EXPECT_EQ(l.voltageRow, (std::array<bool, 3>{}));
  EXPECT_EQ(l.currentRow, (std::array<bool, 3>{}));
  EXPECT_FALSE(l.directionGroup);
  EXPECT_FALSE(l.phaseOrder);
  EXPECT_EQ(l.voltageNames, (std::array<ResId, 3>{}));
  const DiagInMarks k = DiagInMarksOf(1000, 0x1FF, true, {-1, -1, -1});
  EXPECT_EQ(k.voltageOk, (std::array<bool, 3>{}));
  EXPECT_EQ(k.voltageBad, (std::array<bool, 3>{}));
  EXPECT_EQ(k.currentBad, (std::array<bool, 3>{}));
  EXPECT_FALSE(k.phaseOrderOk || k.phaseOrderBad);
  EXPECT_FALSE(k.wiringOk);
  EXPECT_TRUE(k.wiringBad);
}

// A power the device reports as not a number tells no direction: that phase shows no text and no picture.
TEST(InputDiagnosis, APowerThatIsNotANumberShowsNoDirection) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN gives text 0 and no generator mark, although directionShown stays set; minus infinity is
  // negative and gives 71.
  const DiagInMarks k = DiagInMarksOf(3045, 0x1FF, false, {nan, -std::numeric_limits<double>::infinity(), 1.0});
  EXPECT_EQ(k.directionShown, (std::array<bool, 3>{true, true, true}));
  EXPECT_EQ(k.directionText, (std::array<ResId, 3>{0, 71, 72}));
  EXPECT_EQ(k.generator, (std::array<bool, 3>{false, true, false}));
  const DiagInMarks minus = DiagInMarksOf(3009, 0x041, false, {-nan, 1.0, 1.0});
  // std::signbit is set on -nan, yet the text is still 0, so the not-a-number test comes before
  // the sign test.
  EXPECT_EQ(minus.directionText[0], 0) << "a not-a-number with its sign bit set";
  EXPECT_FALSE(minus.generator[0]);
}

}  // namespace
}  // namespace ovr
