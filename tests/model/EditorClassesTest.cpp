// The classes of the analog output editor: bands, scaling by the output span, precision, first slope, formula.
#include "model/EditorClasses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ovr {
namespace {

// Diagram 3024 (balanced 4-wire, VT and current), VT 400/100, CT primary 5, 50 Hz, 4-20 mA, V1 from 0 to 230 V.
EditorClassFacts Facts() {
  // Every case starts from this baseline through With(), so a change here moves the expected
  // classes of most cases. The phase nominal is 400/√3 ≈ 230.94 V, so max 230 is about 0.996 Vn,
  // which is band A.
  EditorClassFacts f;
  f.quantity = 3100;
  f.diagram = 3024;
  f.frequency = kFrequency50Hz;
  f.vtPrimary = 400;
  f.vtSecondary = 100;
  f.ctPrimary = 5;
  // The reference span 16 equals outMax − outMin (20 − 4), so the baseline classes come back
  // unscaled as kBandA.
  f.referenceSpan = 16;
  f.min = 0;
  f.max = 230;
  f.outMin = 4;
  f.outKnee = 12;
  f.outMax = 20;
  return f;
}

// Each call takes a fresh copy of Facts() and applies only the lambda's edits, so no two cases
// share state.
template <class F>
EditorClassFacts With(F change) {
  EditorClassFacts f = Facts();
  change(f);
  return f;
}

// The classes are compared as two-decimal texts from EditorClassText rather than as floats. An
// empty classes vector gives an empty list, which the no-quantity case expects.
std::vector<std::string> Texts(const MainClasses& classes) {
  std::vector<std::string> texts;
  for (float c : classes.classes) texts.push_back(EditorClassText(c));
  return texts;
}

using Five = std::vector<std::string>;
// The five entries line up with the indices 0..4 that ComputeFirstSlopeClass accepts. Indices -1
// and 5 read nothing.
const Five kBandA{"0.50", "0.30", "0.20", "0.15", "0.10"};
// Band A2 matches band A on the first three entries and holds 0.20 on the last two.
const Five kBandA2{"0.50", "0.30", "0.20", "0.20", "0.20"};
const Five kBandB{"1.25", "0.75", "0.50", "0.40", "0.25"};
const Five kBandC{"2.50", "1.50", "1.00", "0.75", "0.50"};
// 100.00 at every index is what out-of-band facts read. The "no output span" case also reads kOut
// but stays in class, so 100 alone does not decide inClass.
const Five kOut{"100.00", "100.00", "100.00", "100.00", "100.00"};

TEST(EditorClasses, MainClassesByBandAndSpan) {
  struct Case {
    const char* name;
    EditorClassFacts facts;
    Five texts;
    bool inClass;
  };
  const Case cases[] = {
      {"phase voltage 0..Vn, 4-20 mA", Facts(), kBandA, true},
      {"output 4-12 mA: factor 2", With([](auto& f) { f.outMax = 12; }), {"1.00", "0.60", "0.40", "0.30", "0.20"}, true},
      {"output span above the reference", With([](auto& f) { f.outMin = -20; }), kBandA, true},
      {"phase voltage at 0.5 Vn", With([](auto& f) { f.max = 115.47f; }), kBandB, true},
      {"phase voltage below 0.4 Vn", With([](auto& f) { f.max = 80; }), kBandC, true},
      {"phase voltage above 1.3 Vn", With([](auto& f) { f.max = 301; }), kOut, false},
      {"line voltage 0..400", With([](auto& f) { f.quantity = 3103; f.max = 400; }), kBandA, true},
      {"current to 2.5 x CT", With([](auto& f) { f.quantity = 3106; f.max = 12.5; }), kOut, false},
      {"current to exactly 0.6 x CT", With([](auto& f) { f.quantity = 3106; f.max = 3; }), kBandA, true},
      {"current, the larger end counts", With([](auto& f) { f.quantity = 3141; f.min = -5; f.max = 1; }), kBandA, true},
      {"phase power at 0.5 of its nominal: band A2",
       With([](auto& f) { f.quantity = 3109; f.max = 0.5 * 400 * 5 / std::sqrt(3.0); }), kBandA2, true},
      {"total power at its nominal", With([](auto& f) { f.quantity = 3112; f.min = -3464; f.max = 3464; }), kBandA, true},
      {"frequency 45..55 at 50 Hz", With([](auto& f) { f.quantity = 3125; f.min = 45; f.max = 55; }), kBandA, true},
      {"frequency 45..58 at 50 Hz", With([](auto& f) { f.quantity = 3125; f.min = 45; f.max = 58; }), kOut, false},
      {"frequency 55..65 at 60 Hz",
       With([](auto& f) { f.quantity = 3125; f.min = 55; f.max = 65; f.frequency = kFrequency60Hz; }), kBandA, true},
      // The frequency windows hold their limits: 42.5..57.5 at 50 Hz, 51..69 at 60 Hz (the upper end is compared).
      {"frequency up to 42.5 at 50 Hz", With([](auto& f) { f.quantity = 3125; f.min = 40; f.max = 42.5; }), kBandA, true},
      {"frequency up to 42.4 at 50 Hz", With([](auto& f) { f.quantity = 3125; f.min = 40; f.max = 42.4; }), kOut, false},
      {"frequency up to 57.5 at 50 Hz", With([](auto& f) { f.quantity = 3125; f.min = 45; f.max = 57.5; }), kBandA, true},
      {"frequency up to 57.6 at 50 Hz", With([](auto& f) { f.quantity = 3125; f.min = 45; f.max = 57.6; }), kOut, false},
      {"frequency up to 51 at 60 Hz",
       With([](auto& f) { f.quantity = 3125; f.min = 45; f.max = 51; f.frequency = kFrequency60Hz; }), kBandA, true},
      {"frequency up to 50.9 at 60 Hz",
       With([](auto& f) { f.quantity = 3125; f.min = 45; f.max = 50.9; f.frequency = kFrequency60Hz; }), kOut, false},
      {"frequency up to 69 at 60 Hz",
       With([](auto& f) { f.quantity = 3125; f.min = 55; f.max = 69; f.frequency = kFrequency60Hz; }), kBandA, true},
      {"frequency up to 69.1 at 60 Hz",
       With([](auto& f) { f.quantity = 3125; f.min = 55; f.max = 69.1; f.frequency = kFrequency60Hz; }), kOut, false},
      {"any frequency at 400 Hz",
       With([](auto& f) { f.quantity = 3125; f.min = 45; f.max = 55; f.frequency = kFrequency400Hz; }), kOut, false},
      {"power factor 0.5 Cap. to 0.5 Ind.", With([](auto& f) { f.quantity = 3121; f.min = 0.5; f.max = 1.5; }), kBandB,
       true},
      {"power factor 0.3 Cap. to 0.6 Cap.: 0.6 is not above the limit",
       With([](auto& f) { f.quantity = 3121; f.min = 0.3; f.max = 0.6; }), kBandB, true},
      {"power factor 0.3 Cap. at both ends", With([](auto& f) { f.quantity = 3127; f.min = 0.3; f.max = 0.3; }), kBandC,
       true},
      {"power factor 0.8 Ind. to unity", With([](auto& f) { f.quantity = 3124; f.min = 1.2; f.max = 1; }), kBandA, true},
      {"power factor 0.05 at both ends", With([](auto& f) { f.quantity = 3121; f.min = 0.05; f.max = 0.05; }), kOut,
       false},
      {"tangent 0..1 (cos 1 at 0)", With([](auto& f) { f.quantity = 3126; f.min = 0; f.max = 1; }), kBandA, true},
      {"tangent 2..3 (cos 0.447)", With([](auto& f) { f.quantity = 3126; f.min = 2; f.max = 3; }), kBandB, true},
      {"phase angle 60..80 deg (cos 0.5)", With([](auto& f) { f.quantity = 3144; f.min = 60; f.max = 80; }), kBandB,
       true},
      {"phase angle 1.2..1.4 rad (cos 0.36)", With([](auto& f) { f.quantity = 3131; f.min = 1.2; f.max = 1.4; }),
       kBandB, true},
      {"angle between voltages", With([](auto& f) { f.quantity = 3135; f.min = 0; f.max = 6; }), kBandA, true},
      {"no output span", With([](auto& f) { f.outMax = 4; }), kOut, true},
      {"no quantity: no class", With([](auto& f) { f.quantity = kIdUnknown; }), {}, true},
  };
  // Both results of ComputeMainClasses are checked for each case, and the case name is streamed so
  // a failure names its row.
  for (const Case& c : cases) {
    const MainClasses classes = ComputeMainClasses(c.facts);
    EXPECT_EQ(Texts(classes), c.texts) << c.name;
    EXPECT_EQ(classes.inClass, c.inClass) << c.name;
  }
}

// In a double slope the main class uses knee..max on outKnee..outMax. Here that is 2.5..5 A, or
// 0.5..1 × CT, on 8 mA. The factor 16/8 = 2 turns band A into 1.00, 0.60, 0.40, 0.30, 0.20.
TEST(EditorClasses, DoubleSlopeMainClassesUseTheKneeAndTheSecondOutputSpan) {
  // I1 0 / 2.5 / 5 A with 4 / 12 / 20 mA: the main slope is 2.5..5 A on 8 mA.
  const EditorClassFacts f = With([](auto& f) {
    f.quantity = 3106;
    f.doubleSlope = true;
    f.min = 0;
    f.knee = 2.5;
    f.max = 5;
  });
  EXPECT_EQ(Texts(ComputeMainClasses(f)), (Five{"1.00", "0.60", "0.40", "0.30", "0.20"}));
  // The first slope 0..2.5 A is band B on 8 mA.
  const double expected[] = {2.5, 1.5, 1.0, 0.8, 0.5};
  // The first slope 0..2.5 A ends at 0.5 × CT, which is band B. Doubled, that gives 2.5, 1.5, 1.0,
  // 0.8, 0.5. The result is a double, hence the 1e-9 tolerance.
  for (int index = 0; index < 5; ++index) {
    const FirstSlopeClassResult first = ComputeFirstSlopeClass(f, index);
    ASSERT_TRUE(first.value) << index;
    EXPECT_NEAR(*first.value, expected[index], 1e-9) << index;
    EXPECT_TRUE(first.inClass);
  }
}

TEST(EditorClasses, FirstSlopeOutOfBandAndWithoutSelection) {
  const EditorClassFacts f = With([](auto& f) {
    f.quantity = 3106;
    f.doubleSlope = true;
    f.min = 0;
    // 0.2 A is 0.04 × CT 5, so the first slope falls out of every band. At index 2 it reads 100
    // and is not in class.
    f.knee = 0.2;  // below 0.1 x CT at both ends
    f.max = 5;
  });
  const FirstSlopeClassResult out = ComputeFirstSlopeClass(f, 2);
  EXPECT_FALSE(out.inClass);
  EXPECT_EQ(out.value, 100.0);
  // No response time selected: nothing to read, and the band still tells whether it is in class.
  for (int index : {-1, 5}) {
    const FirstSlopeClassResult none = ComputeFirstSlopeClass(f, index);
    EXPECT_FALSE(none.value) << index;
    EXPECT_FALSE(none.inClass) << index;
  }
  // A quantity outside the groups reads the base 0.
  const FirstSlopeClassResult unknown = ComputeFirstSlopeClass(With([](auto& f) { f.quantity = kIdUnknown; }), 0);
  ASSERT_TRUE(unknown.value);
  EXPECT_EQ(EditorClassText(*unknown.value), "0.00");
  EXPECT_TRUE(unknown.inClass);
}

// MainSlopeClass takes floats and FirstSlopeClass takes doubles, both as (base, span, reference).
// At a span of 16 or 20 against 16, each base is returned unchanged.
TEST(EditorClasses, TheMainSlopeRoundsInSinglePrecisionAndTheFirstInDouble) {
  // At the full reference span (or more) every base class comes back as it stands, whatever the precision.
  for (float base : {0.5f, 0.3f, 0.2f, 0.15f, 0.1f, 1.25f, 0.75f, 0.4f, 0.25f, 2.5f, 1.5f, 1.0f}) {
    EXPECT_FLOAT_EQ(MainSlopeClass(base, 16, 16), base) << base;
    EXPECT_NEAR(FirstSlopeClass(base, 16, 16), base, 1e-6) << base;
    EXPECT_NEAR(FirstSlopeClass(base, 20, 16), base, 1e-6) << base;
  }
  // The result is rounded upward, so 99.99 at the full span comes back as 100.
  EXPECT_EQ(MainSlopeClass(99.99f, 16, 16), 100.0f);
  // A span of 0 gives 100, the out-of-class value, not a division result.
  EXPECT_EQ(FirstSlopeClass(0.5, 0, 16), 100.0);
  // 0.5 on a 1 mA span of a 0.8 mA reference (5 mA output, span 1): (0.499 x 4 + 0.001) = 1.997 -> 2.00.
  EXPECT_FLOAT_EQ(MainSlopeClass(0.5f, 1, 4), 2.0f);
  EXPECT_NEAR(FirstSlopeClass(0.5, 1, 4), 2.0, 1e-9);
  // Where the precision shows: base 2.5 on a span of 0.149 of a reference 16 gives c = 268.349993..., which a
  // 32-bit float holds as 268.350006: the main slope rounds up to 268.40, the first slope to 268.35.
  EXPECT_EQ(EditorClassText(MainSlopeClass(2.5f, 0.149, 16)), "268.40");
  EXPECT_EQ(EditorClassText(FirstSlopeClass(2.5, 0.149, 16)), "268.35");
  // The same through the editor's two computations: a double slope whose two slopes are band C (a current of
  // 0..1 A and 1..1.2 A on CT primary 5) on 0.149 mA each.
  const EditorClassFacts f = With([](auto& f) {
    f.quantity = 3106;
    f.doubleSlope = true;
    f.min = 0;
    f.knee = 1;
    f.max = 1.2;
    f.outMin = 0;
    f.outKnee = 0.149;
    f.outMax = 0.298;
  });
  // Index 0 of the main classes corresponds to index 0 of the first slope.
  EXPECT_EQ(Texts(ComputeMainClasses(f)).at(0), "268.40");
  const FirstSlopeClassResult first = ComputeFirstSlopeClass(f, 0);
  ASSERT_TRUE(first.value);
  EXPECT_EQ(EditorClassText(*first.value), "268.35");
}

// Nominals come from (diagram, VT primary 400, VT secondary 100, CT primary 5). Diagram 3023 takes
// its line voltage from the VT secondary. Single-phase 3008 and two-phase 3053 give a line voltage
// of 2 × 400, and the two-phase total power is 2 × 400 × 5.
TEST(EditorClasses, NominalValuesByNetworkAndInputs) {
  struct Case {
    DiagramId diagram;
    double un, vn, total, phase;
  };
  const double r3 = std::sqrt(3.0);
  const Case cases[] = {
      {3024, 400, 400 / r3, r3 * 400 * 5, 400 * 5 / r3},  // balanced 4-wire, VT
      {3023, 100, 100 / r3, r3 * 100 * 5, 100 * 5 / r3},  // direct voltage: the VT secondary
      {3008, 800, 400, 400 * 5, 400 * 5},                 // single-phase
      {3053, 800, 400, 2 * 400 * 5, 400 * 5},             // two-phase
  };
  for (const Case& c : cases) {
    const EditorNominals n = GetEditorNominals(c.diagram, 400, 100, 5);
    EXPECT_NEAR(n.lineVoltage, c.un, 1e-9) << c.diagram;
    EXPECT_NEAR(n.phaseVoltage, c.vn, 1e-9) << c.diagram;
    EXPECT_NEAR(n.totalPower, c.total, 1e-9) << c.diagram;
    EXPECT_NEAR(n.phasePower, c.phase, 1e-9) << c.diagram;
    // The nominal current is the CT primary in every row.
    EXPECT_EQ(n.current, 5) << c.diagram;
  }
}

// The formula texts are in French. Frequency, tangent, phase angle and the unknown quantity have
// no formula and give an empty string. Power-factor ids such as 3121 and 3127 show a power formula
// that depends on the diagram.
TEST(EditorClasses, NominalFormula) {
  struct Case {
    QuantityId quantity;
    DiagramId diagram;
    const char* text;
  };
  const Case cases[] = {
      {3100, 3024, "Vn = TP Primaire (Ph-Ph) / 1.732"},
      {3100, 3008, "Vn = TP Primaire"},
      {3100, 3053, "Vn = TP Primaire"},
      {3100, 3023, "Vn = Tension Nominale (Ph-Ph) / 1.732"},
      {3103, 3024, "Un = TP Primaire (Ph-Ph)"},
      {3103, 3008, "Un = TP Primaire (Ph-Ph)"},
      {3103, 3053, "Un = TP Primaire x 2"},
      {3106, 3024, "In = TC Primaire"},
      {3143, 3008, "In = TC Primaire"},
      {3109, 3024, "Sn = TP Primaire (Ph-Ph) x TC Primaire / 1.732"},
      {3121, 3044, "Sn = TP Primaire (Ph-Ph) x TC Primaire / 1.732"},
      {3117, 3008, "Sn = TP Primaire x TC Primaire"},
      {3127, 3053, "Sn = TP Primaire x TC Primaire"},
      {3112, 3024, "Sn = TP Primaire (Ph-Ph) x TC Primaire x 1.732"},
      {3130, 3016, "Sn = TP Primaire (Ph-Ph) x TC Primaire x 1.732"},
      {3124, 3008, "Sn = TP Primaire x TC Primaire"},
      {3120, 3053, "Sn = TP Primaire x 2 x TC Primaire"},
      {3125, 3024, ""},
      {3126, 3024, ""},
      {3131, 3024, ""},
      {kIdUnknown, 3024, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NominalFormulaText(c.quantity, c.diagram), c.text) << c.quantity << " " << c.diagram;
}

}  // namespace
}  // namespace ovr
