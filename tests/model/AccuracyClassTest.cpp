/*
 * Builds a TStrVoieX measurement channel from a set of channel figures and checks, to within 1e-9,
 * the accuracy class that ClassOfRange, ClassOfLowerSlope and ClassOfUpperSlope return. The cases
 * show the class growing in steps as the range end falls below the nominal value set by the
 * diagram and transformers. It is multiplied by the reference span over the output span when that
 * ratio exceeds 1, and it is 100 outside the class limits. It is 0 for quantity 1000, for a
 * reference span that is not finite and above zero, and for non-finite figures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/TStrVoieX.h"

namespace ovr {
namespace {

// A channel on diagram 3024 (balanced 4-wire, VT and current), VT 400/100, CT primary 5, 50 Hz, 4-20 mA.
struct Channel {
  // The defaults give the first current case: a range of 0 to 5 on a CT primary of 5, an output of
  // 4 to 20, and the knee and word fields at 0.
  QuantityId quantity = 3106;
  ResponseTimeId responseTime = 3403;
  float min = 0, knee = 0, max = 5;
  // Cases set maxWord to 1 to give the range end in thousands, so 0.005 rates like 5 and 0.4 like
  // 400, while 1000 is rejected.
  int32_t minWord = 0, kneeWord = 0, maxWord = 0;
  float outMin = 4, outKnee = 12, outMax = 20;
  DiagramId diagram = 3024;
  int32_t ctPrimary = 5, vtSecondary = 100, vtPrimary = 400;
  FrequencyId frequency = 100;
  // This equals the default output span, 20 - 4 = 16, so the default span factor is 1.
  double referenceSpan = 16;

  // A fresh channel is built on each call, so the class methods always see the current figures,
  // which DoubleSlope relies on after it changes outKnee.
  TStrVoieX Voie() const {
    TStrVoieX v;
    v.SetGrandeur(quantity);
    v.SetTpsReponse(responseTime);
    v.SetEtendueMesureMin(min);
    v.SetEtendueMesureCass(knee);
    v.SetEtendueMesureMax(max);
    v.SetEtendueMesureMinQuad(minWord);
    v.SetEtendueMesureCassQuad(kneeWord);
    v.SetEtendueMesureMaxQuad(maxWord);
    v.SetEtendueSortieMin(outMin);
    v.SetEtendueSortieCass(outKnee);
    v.SetEtendueSortieMax(outMax);
    return v;
  }
  // The diagram, transformer and frequency figures reach the model as arguments, not as part of
  // the channel.
  double Range() const {
    return Voie().ClassOfRange(diagram, ctPrimary, vtSecondary, vtPrimary, frequency, referenceSpan);
  }
  double Lower() const {
    return Voie().ClassOfLowerSlope(diagram, ctPrimary, vtSecondary, vtPrimary, frequency, referenceSpan);
  }
  double Upper() const {
    return Voie().ClassOfUpperSlope(diagram, ctPrimary, vtSecondary, vtPrimary, frequency, referenceSpan);
  }
};

// Copies the defaults and applies one change, so each case states only how it differs.
template <class F>
Channel With(F change) {
  Channel c;
  change(c);
  return c;
}

struct Case {
  const char* name;
  Channel channel;
  double expected;
};

// The case name is streamed so that a failing row names itself.
void Check(const Case& c) { EXPECT_NEAR(c.channel.Range(), c.expected, 1e-9) << c.name; }

TEST(AccuracyClass, CurrentScenarios) {
  // At a CT primary of 5, the range end 5 is 1 x CT and gives 0.5. An output of 4-12 has span 8,
  // so the factor 16 / 8 = 2 doubles the class to 1.0. A range end of 2 is 0.4 x CT and gives
  // 1.25. The ends 2 x CT and 0.6 x CT still give 0.5, 0.3 x CT gives 1.25 and below it 2.5, while
  // below 0.1 or above 2 x CT is 100. For min -5 and max 1, the larger magnitude, 5, counts.
  const Case cases[] = {
      {"I1 0-5, 4-20", Channel{}, 0.5},
      {"output 4-12", With([](Channel& c) { c.outMax = 12; }), 1.0},
      {"range 0-2", With([](Channel& c) { c.max = 2; }), 1.25},
      {"1000ms", With([](Channel& c) { c.responseTime = 3413; }), 0.1},
      {"500ms, output 4-10", With([](Channel& c) { c.responseTime = 3411; c.outMax = 10; }), 0.4},
      {"time of another frequency reads as index 0", With([](Channel& c) { c.responseTime = 3412; }), 0.5},
      {"exactly 2 x CT", With([](Channel& c) { c.max = 10; }), 0.5},
      {"above 2 x CT", With([](Channel& c) { c.max = 10.01f; }), 100.0},
      {"exactly 0.6 x CT", With([](Channel& c) { c.max = 3; }), 0.5},
      {"exactly 0.3 x CT", With([](Channel& c) { c.max = 1.5f; }), 1.25},
      {"below 0.3 x CT", With([](Channel& c) { c.max = 1.4f; }), 2.5},
      {"below 0.1 x CT", With([](Channel& c) { c.max = 0.4f; }), 100.0},
      {"the larger end counts", With([](Channel& c) { c.min = -5; c.max = 1; c.quantity = 3141; }), 0.5},
      {"kA word", With([](Channel& c) { c.max = 0.005f; c.maxWord = 1; }), 0.5},
      {"signed current", With([](Channel& c) { c.quantity = 3143; }), 0.5},
  };
  for (const auto& c : cases) Check(c);
}

TEST(AccuracyClass, VoltageScenarios) {
  // Against the VT primary of 400, 320 is 0.8 and 160 is 0.4 (1.25), and 520 is exactly 1.3, which
  // still gives 0.5. 521 and 39, below 0.1 x 400 = 40, are out at 100.
  const Case cases[] = {
      {"V1 0-230", With([](Channel& c) { c.quantity = 3100; c.max = 230; }), 0.5},
      {"U12 at 0.8 U", With([](Channel& c) { c.quantity = 3103; c.max = 320; }), 0.5},
      {"U12 at 0.4 U", With([](Channel& c) { c.quantity = 3103; c.max = 160; }), 1.25},
      {"U12 below 0.4 U", With([](Channel& c) { c.quantity = 3103; c.max = 159; }), 2.5},
      {"U12 at 1.3 U", With([](Channel& c) { c.quantity = 3103; c.max = 520; }), 0.5},
      {"U12 above 1.3 U", With([](Channel& c) { c.quantity = 3103; c.max = 521; }), 100.0},
      {"U12 below 0.1 U", With([](Channel& c) { c.quantity = 3103; c.max = 39; }), 100.0},
      {"U12 in kV", With([](Channel& c) { c.quantity = 3103; c.max = 0.4f; c.maxWord = 1; }), 0.5},
      // Direct voltage (3023): the VT secondary is the nominal voltage.
      {"V1 direct", With([](Channel& c) { c.quantity = 3100; c.diagram = 3023; c.max = 57.7f; }), 0.5},
      {"V1 direct, VT primary range",
       With([](Channel& c) { c.quantity = 3100; c.diagram = 3023; c.max = 230; }), 100.0},
      // Single-phase: V1 nominal is V itself, U12 nominal 2 V.
      {"V1 mono", With([](Channel& c) { c.quantity = 3100; c.diagram = 3008; c.max = 400; }), 0.5},
      {"U12 mono", With([](Channel& c) { c.quantity = 3103; c.diagram = 3008; c.max = 800; }), 0.5},
  };
  for (const auto& c : cases) Check(c);
}

TEST(AccuracyClass, PowerScenarios) {
  // 3024: N = 400 x 5 x sqrt 3 = 3464.1 for totals, a third for each phase.
  const Case cases[] = {
      {"Pt at N", With([](Channel& c) { c.quantity = 3112; c.max = 3464; }), 0.5},
      {"Pt at 0.5 N, 1000ms", With([](Channel& c) { c.quantity = 3112; c.max = 1732; c.responseTime = 3413; }), 0.2},
      {"Pt at 0.6 N, 1000ms", With([](Channel& c) { c.quantity = 3112; c.max = 2079; c.responseTime = 3413; }), 0.1},
      {"Pt at 0.4 N", With([](Channel& c) { c.quantity = 3112; c.max = 1386; }), 1.25},
      {"Pt at 0.2 N", With([](Channel& c) { c.quantity = 3112; c.max = 693; }), 2.5},
      {"Pt above 1.3 N", With([](Channel& c) { c.quantity = 3112; c.max = 4504; }), 100.0},
      {"Pt negative end", With([](Channel& c) { c.quantity = 3112; c.min = -3464; c.max = 0; }), 0.5},
      {"P1 at N / 3", With([](Channel& c) { c.quantity = 3109; c.max = 1155; }), 0.5},
      {"P1 at N is out", With([](Channel& c) { c.quantity = 3109; c.max = 3464; }), 100.0},
      {"Qt in kvar", With([](Channel& c) { c.quantity = 3116; c.max = 3.464f; c.maxWord = 1; }), 0.5},
      // Single-phase 3008: P1 and Pt nominal V x CT = 2000.
      {"P1 mono", With([](Channel& c) { c.quantity = 3109; c.diagram = 3008; c.max = 2000; }), 0.5},
      {"Pt mono above", With([](Channel& c) { c.quantity = 3112; c.diagram = 3008; c.max = 2700; }), 100.0},
      // Two-phase 3053: phase nominal V x CT = 2000, total 2 x V x CT = 4000.
      {"S1 two-phase", With([](Channel& c) { c.quantity = 3117; c.diagram = 3053; c.max = 2000; }), 0.5},
      {"S1 two-phase above", With([](Channel& c) { c.quantity = 3117; c.diagram = 3053; c.max = 2700; }), 100.0},
      {"St two-phase", With([](Channel& c) { c.quantity = 3120; c.diagram = 3053; c.max = 4000; }), 0.5},
      // Transformer values whose product does not fit in 32 bits.
      {"large transformers",
       With([](Channel& c) { c.quantity = 3112; c.vtPrimary = 100000; c.ctPrimary = 100000; c.max = 1.5e10f; }), 0.5},
  };
  // In the last power case, 100000 x 100000 = 1e10 is past the int32_t maximum of 2147483647; with
  // sqrt 3, N is about 1.73e10, so 1.5e10 is about 0.87 N and keeps 0.5.
  for (const auto& c : cases) Check(c);
}

TEST(AccuracyClass, FrequencyPowerFactorAndAngles) {
  // Frequency cases come in pairs on either side of a limit: at 60 Hz, 45-51 and 50-69 keep 0.5
  // while 45-50.9 and 50-69.1 are out at 100; at 50 Hz, 45-57.5 holds but 45-60 does not. The
  // power factor, tan phi and angle cases coarsen from 0.5 to 1.25, 2.5 and 100, as cos phi 0.2
  // and 0.05 show.
  const Case cases[] = {
      {"F 45-55", With([](Channel& c) { c.quantity = 3125; c.min = 45; c.max = 55; }), 0.5},
      {"F 45-57.5", With([](Channel& c) { c.quantity = 3125; c.min = 45; c.max = 57.5f; }), 0.5},
      {"F 45-60", With([](Channel& c) { c.quantity = 3125; c.min = 45; c.max = 60; }), 100.0},
      {"F 40-42.5", With([](Channel& c) { c.quantity = 3125; c.min = 40; c.max = 42.5f; }), 0.5},
      {"F at 400 Hz", With([](Channel& c) { c.quantity = 3125; c.min = 45; c.max = 55; c.frequency = 102; }), 100.0},
      {"F 50-60 at 60 Hz",
       With([](Channel& c) { c.quantity = 3125; c.min = 50; c.max = 60; c.frequency = 101; c.responseTime = 3402; }),
       0.5},
      {"F 45-51 at 60 Hz (lower limit held)",
       With([](Channel& c) { c.quantity = 3125; c.min = 45; c.max = 51; c.frequency = 101; c.responseTime = 3402; }),
       0.5},
      {"F 45-50.9 at 60 Hz",
       With([](Channel& c) { c.quantity = 3125; c.min = 45; c.max = 50.9f; c.frequency = 101; c.responseTime = 3402; }),
       100.0},
      {"F 50-69 at 60 Hz (upper limit held)",
       With([](Channel& c) { c.quantity = 3125; c.min = 50; c.max = 69; c.frequency = 101; c.responseTime = 3402; }),
       0.5},
      {"F 50-69.1 at 60 Hz",
       With([](Channel& c) { c.quantity = 3125; c.min = 50; c.max = 69.1f; c.frequency = 101; c.responseTime = 3402; }),
       100.0},
      {"F 50-70 at 60 Hz", With([](Channel& c) { c.quantity = 3125; c.min = 50; c.max = 70; c.frequency = 101; }), 100.0},
      {"FP1 up to 0.8", With([](Channel& c) { c.quantity = 3121; c.min = -0.5f; c.max = 0.8f; }), 0.5},
      {"FP1 at 0.6", With([](Channel& c) { c.quantity = 3121; c.min = 0.6f; c.max = 0.6f; }), 0.5},
      {"FP1 0.5", With([](Channel& c) { c.quantity = 3124; c.min = 0.5f; c.max = 0.5f; }), 1.25},
      {"Cos phi 0.2", With([](Channel& c) { c.quantity = 3127; c.min = 0.2f; c.max = 0.2f; }), 2.5},
      {"Cos phi 0.05", With([](Channel& c) { c.quantity = 3130; c.min = 0.05f; c.max = 0.05f; }), 100.0},
      {"tan phi 0-1", With([](Channel& c) { c.quantity = 3126; c.min = 0; c.max = 1; }), 0.5},
      {"tan phi 2-3", With([](Channel& c) { c.quantity = 3126; c.min = 2; c.max = 3; }), 1.25},
      {"tan phi -3 to 0.5", With([](Channel& c) { c.quantity = 3126; c.min = -3; c.max = 0.5f; }), 0.5},
      {"phi rad 0-1", With([](Channel& c) { c.quantity = 3131; c.min = 0; c.max = 1; }), 0.5},
      {"phi rad 1.2-1.4", With([](Channel& c) { c.quantity = 3134; c.min = 1.2f; c.max = 1.4f; }), 1.25},
      {"phi rad 1.45-1.5", With([](Channel& c) { c.quantity = 3134; c.min = 1.45f; c.max = 1.5f; }), 2.5},
      {"phi rad 1.5-1.55", With([](Channel& c) { c.quantity = 3134; c.min = 1.5f; c.max = 1.55f; }), 100.0},
      {"phi deg 70-80", With([](Channel& c) { c.quantity = 3144; c.min = 70; c.max = 80; }), 1.25},
      {"phi deg -30-30", With([](Channel& c) { c.quantity = 3147; c.min = -30; c.max = 30; }), 0.5},
      {"angle rad", With([](Channel& c) { c.quantity = 3135; c.min = 0; c.max = 6.28f; }), 0.5},
      {"angle deg", With([](Channel& c) { c.quantity = 3153; c.min = -180; c.max = 180; }), 0.5},
  };
  for (const auto& c : cases) Check(c);
}

TEST(AccuracyClass, NoQuantityAndNoOutputSpan) {
  // Quantity 1000 gives class 0, but an output of 4-4 has no span and gives 100. A range end of 20
  // is 4 x CT and out at exactly 100.
  Check({"no quantity", With([](Channel& c) { c.quantity = 1000; }), 0.0});
  Check({"no output span", With([](Channel& c) { c.outMax = 4; }), 100.0});
  Check({"out of class is 100, not 99.99", With([](Channel& c) { c.max = 20; }), 100.0});
  // An output span of 20 exceeds the reference of 16, yet the factor stays 1 rather than 0.8, so
  // the class stays 0.5.
  Check({"wide output span: factor 1", With([](Channel& c) { c.outMin = 0; c.outMax = 20; }), 0.5});
}

TEST(AccuracyClass, DoubleSlope) {
  // The knee at 2.5 splits the range into 0-2.5 and 2.5-5, and the output into 4-12 and 12-20,
  // each of span 8, so the factor is 2. The lower slope ends at 0.5 x CT, giving 1.25 x 2 = 2.5;
  // the upper ends at 1 x CT, giving 0.5 x 2 = 1.0.
  Channel c;
  c.knee = 2.5f;
  EXPECT_NEAR(c.Lower(), 2.5, 1e-9);
  EXPECT_NEAR(c.Upper(), 1.0, 1e-9);
  c.outKnee = c.outMin;  // first slope without output span
  // A slope with no output span gives 100, as a single slope does.
  EXPECT_NEAR(c.Lower(), 100.0, 1e-9);
}

TEST(AccuracyClass, BadFiguresGiveNoClass) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const float fnan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Output spans count by magnitude, so 20 to 4 is 16 and 12 to 4 is 8. In double arithmetic,
  // 1e308 * 10 overflows to infinity. In the last case, nextafter(4, 5) - 4 is about 4.8e-7, so
  // 1e306 divided by it passes the double range, and the class is 0.
  const Case cases[] = {
      // An inverted output counts by its span.
      {"inverted output", With([](Channel& c) { c.outMin = 20; c.outMax = 4; }), 0.5},
      {"inverted half output", With([](Channel& c) { c.outMin = 12; c.outMax = 4; }), 1.0},
      {"zero reference span", With([](Channel& c) { c.referenceSpan = 0; }), 0.0},
      {"negative reference span", With([](Channel& c) { c.referenceSpan = -16; }), 0.0},
      {"reference span not a number", With([nan](Channel& c) { c.referenceSpan = nan; }), 0.0},
      {"infinite reference span", With([](Channel& c) { c.referenceSpan = 1e308 * 10; }), 0.0},
      {"range end not a number", With([fnan](Channel& c) { c.max = fnan; }), 0.0},
      {"infinite output", With([inf](Channel& c) { c.outMax = inf; }), 0.0},
      {"frequency not a number", With([fnan](Channel& c) { c.quantity = 3125; c.max = fnan; }), 0.0},
      {"word beyond any prefix", With([](Channel& c) { c.maxWord = 1000; }), 0.0},
      {"tiny output span, huge reference",
       With([](Channel& c) { c.outMax = std::nextafter(4.0f, 5.0f); c.referenceSpan = 1e306; }), 0.0},
  };
  for (const auto& c : cases) Check(c);
}

}  // namespace
}  // namespace ovr
