#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "views/InputDiagnosis.h"

namespace ovr {
namespace {

constexpr std::array<double, 3> kTaking = {100.0, 100.0, 100.0};

TEST(InputDiagnosis, FlagsFollowTheDiagramTable) {
  struct Case {
    DiagramId diagram;
    DiagInFlags flags;
  };
  const auto F = [](bool s, bool v, bool u, bool i, bool d3, bool o, bool d1, bool n3) {
    return DiagInFlags{s, v, u, i, d3, o, d1, n3};
  };
  const Case cases[] = {
      {3001, F(1, 1, 0, 1, 0, 0, 0, 0)}, {3002, F(0, 1, 0, 1, 0, 0, 0, 0)}, {3008, F(1, 1, 0, 1, 1, 0, 0, 0)},
      {3009, F(0, 1, 0, 1, 0, 0, 1, 0)}, {3012, F(0, 0, 1, 1, 0, 0, 0, 0)}, {3024, F(1, 1, 0, 1, 0, 0, 1, 0)},
      {3029, F(0, 0, 1, 1, 0, 1, 0, 0)}, {3035, F(0, 0, 1, 1, 1, 1, 0, 0)}, {3038, F(0, 0, 1, 1, 1, 1, 0, 0)},
      {3044, F(0, 1, 0, 1, 0, 1, 0, 0)}, {3046, F(0, 1, 0, 1, 1, 1, 0, 0)}, {3047, F(1, 0, 1, 1, 0, 0, 0, 0)},
      {3049, F(0, 1, 0, 1, 0, 0, 0, 1)}, {3053, F(0, 1, 0, 1, 1, 0, 0, 1)}, {1000, F(0, 0, 0, 0, 0, 0, 0, 0)},
      {0, F(0, 0, 0, 0, 0, 0, 0, 0)},    {3054, F(0, 0, 0, 0, 0, 0, 0, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(DiagInFlagsOf(c.diagram), c.flags) << c.diagram;
}

TEST(InputDiagnosis, WiringTestOfEachKindOfRule) {
  struct Case {
    DiagramId diagram;
    uint16_t presence;
    bool correct;
  };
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
  const DiagInLayout l = DiagInLayoutOf(DiagInFlagsOf(3009));
  EXPECT_TRUE(l.directionGroup);
  EXPECT_EQ(l.phaseRow, (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(l.voltageNames, (std::array<ResId, 3>{3100, 3101, 3102}));
  const DiagInMarks k = DiagInMarksOf(3009, 0x041, false, {-5.0, -5.0, -5.0});
  EXPECT_EQ(k.directionKnown, (std::array<bool, 3>{true, false, false}));
  EXPECT_TRUE(k.generator[0]);
  EXPECT_FALSE(DiagInMarksOf(3009, 0x041, false, {0.0, -5.0, -5.0}).generator[0]) << "zero takes power";
}

TEST(InputDiagnosis, Diagram3049HidesTheDirectionGroup) {
  const DiagInLayout l = DiagInLayoutOf(DiagInFlagsOf(3049));
  EXPECT_FALSE(l.directionGroup);
  EXPECT_EQ(l.phaseRow, (std::array<bool, 3>{false, false, false}));
  EXPECT_EQ(DiagInMarksOf(3049, 0x0C0, false, {-1, -1, -1}).directionKnown, (std::array<bool, 3>{}));
}

TEST(InputDiagnosis, TwoPhaseDiagramHasNoThirdPhaseDirection) {
  const DiagInLayout l = DiagInLayoutOf(DiagInFlagsOf(3052));
  EXPECT_EQ(l.phaseRow, (std::array<bool, 3>{true, true, false}));
  EXPECT_EQ(l.voltageRow, (std::array<bool, 3>{true, true, true}));
}

TEST(InputDiagnosis, SinglePhaseDiagramHidesTheSecondAndThirdRows) {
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
  const DiagInLayout l = DiagInLayoutOf(DiagInFlagsOf(3033));
  EXPECT_EQ(l.voltageNames, (std::array<ResId, 3>{3103, 3104, 3105}));
  const DiagInMarks k = DiagInMarksOf(3033, 0x1F8 & ~0x010, false, kTaking);
  EXPECT_EQ(k.voltageOk, (std::array<bool, 3>{true, false, true}));
  EXPECT_TRUE(k.phaseOrderOk);
}

TEST(InputDiagnosis, UnknownDiagramShowsOnlyTheBadWiringMark) {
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

// A power the device reports as not a number tells no direction: that phase keeps what it showed.
TEST(InputDiagnosis, APowerThatIsNotANumberTellsNoDirection) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const DiagInMarks k = DiagInMarksOf(3045, 0x1FF, false, {nan, -std::numeric_limits<double>::infinity(), 1.0});
  EXPECT_EQ(k.directionKnown, (std::array<bool, 3>{false, true, true}));
  EXPECT_EQ(k.generator, (std::array<bool, 3>{false, true, false}));
}

}  // namespace
}  // namespace ovr
