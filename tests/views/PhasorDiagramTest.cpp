/*
 * Checks the pure functions behind the phasor window. They decide which phasor types each wiring
 * diagram offers, the cos phi group, and the labels and drawing plan for a type on a diagram. They
 * also cover the ordering of magnitudes, angle normalisation to degrees, value and angle texts,
 * and pixel geometry for a 396-pixel drawing. The table test walks every diagram from 3001 to
 * 3053, plus ids outside that span, and cross-checks all these functions against one set of
 * tables. Non-numbers are fed in throughout and must give empty texts or NaN.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "views/PhasorDiagram.h"

namespace ovr {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Diagrams in no table row, such as 3001, 3049, 1000, 0 and 3054, offer no types. The order of the
// list matters, because its first entry is the default.
TEST(PhasorDiagram, TypesOfferedByDiagram) {
  struct Case {
    DiagramId diagram;
    std::vector<PhasorTypeId> types;
  };
  const Case cases[] = {
      {3007, {113, 114}}, {3026, {113, 114}}, {3027, {111}}, {3044, {110, 111}}, {3042, {112}},
      {3039, {111, 112, 115, 116}}, {3046, {110, 111, 112, 113, 114, 115, 116}},
      {3053, {110, 112, 113, 114, 115, 116}}, {3001, {}}, {3049, {}}, {1000, {}}, {0, {}}, {3054, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(PhasorTypesOf(c.diagram), c.types) << c.diagram;
}

// Every wiring diagram against the window's table of types and the drawing's cos phi table and diagram classes.
TEST(PhasorDiagram, EveryDiagramAgainstTheTypeAndCosPhiTables) {
  struct TypeRow {
    std::vector<DiagramId> diagrams;
    std::vector<PhasorTypeId> types;
  };
  // A diagram gets the types of the row naming it and none when no row does. No diagram appears in
  // two rows, so at most one row matches.
  const TypeRow typeTable[] = {
      {{3007, 3008, 3009, 3010, 3023, 3024, 3025, 3026}, {113, 114}},
      {{3027, 3028}, {111}},
      {{3029, 3043, 3044}, {110, 111}},
      {{3030, 3031, 3032, 3042}, {112}},
      {{3033, 3034, 3036, 3037, 3039, 3040}, {111, 112, 115, 116}},
      {{3035, 3038, 3041, 3045, 3046}, {110, 111, 112, 113, 114, 115, 116}},
      {{3052, 3053}, {110, 112, 113, 114, 115, 116}},
  };
  struct CosRow {
    std::vector<DiagramId> diagrams;
    std::array<bool, 4> pairs;  // 1, 2, 3, T
  };
  const CosRow cosTable[] = {
      {{3035, 3038, 3041, 3045, 3046}, {true, true, true, true}},
      {{3052, 3053}, {true, true, false, true}},
      {{3007, 3008, 3009, 3010, 3023, 3024, 3025, 3026}, {true, false, false, false}},
      {{3033, 3034, 3036, 3037, 3039, 3040}, {false, false, false, true}},
  };
  // The first row of the type table. For the V-I types these diagrams draw one vector per group
  // and label phase one only.
  const std::vector<DiagramId> singlePair{3007, 3008, 3009, 3010, 3023, 3024, 3025, 3026};
  const std::vector<DiagramId> twoPhase{3052, 3053};
  const auto in = [](const std::vector<DiagramId>& set, DiagramId d) {
    return std::find(set.begin(), set.end(), d) != set.end();
  };
  // Ids just outside the 3001-3053 span and far from it must get nothing from any function.
  std::vector<DiagramId> diagrams{1000, 0, 3000, 3054, 3999};
  for (DiagramId d = 3001; d <= 3053; ++d) diagrams.push_back(d);
  for (DiagramId d : diagrams) {
    SCOPED_TRACE(d);
    std::vector<PhasorTypeId> types;
    for (const TypeRow& r : typeTable)
      if (in(r.diagrams, d)) types = r.types;
    EXPECT_EQ(PhasorTypesOf(d), types);
    VectorItemList items;
    // The default offered is the first type, or -1 when the diagram has none.
    EXPECT_EQ(FillPhasorTypeList(items, d), types.empty() ? -1 : types.front());
    CosPhiView cos;
    for (const CosRow& r : cosTable)
      if (in(r.diagrams, d)) cos = {true, r.pairs};
    EXPECT_EQ(CosPhiViewOf(d).group, cos.group);
    EXPECT_EQ(CosPhiViewOf(d).pairs, cos.pairs);
    EXPECT_EQ(IsSinglePairDiagram(d), in(singlePair, d));
    EXPECT_EQ(IsTwoPhaseDiagram(d), in(twoPhase, d));
    for (PhasorTypeId t : {kPhasorVI, kPhasorIV}) {
      EXPECT_EQ(PhasorDrawPlanOf(t, d).count, in(singlePair, d) ? 1 : 3);
      EXPECT_EQ(PhasorLabelsOf(t, d).onlyPhaseOne, in(singlePair, d));
    }
  }
}

// For I + V the currents are drawn first as the reference, yet the first labels still carry the
// voltages. On a single-pair diagram only phase one gets a value, and no angle is shown.
TEST(PhasorDiagram, IPlusVOnASinglePairDiagram) {
  const PhasorLabelView v = PhasorLabelsOf(kPhasorIV, 3024);
  EXPECT_TRUE(v.onlyPhaseOne);
  EXPECT_EQ(v.first, PhasorFamily::V);  // the first labels keep the voltages, whatever the order of drawing
  EXPECT_EQ(v.second, PhasorFamily::I);
  EXPECT_EQ(v.boxes, (std::array<bool, 4>{true, false, true, false}));
  EXPECT_EQ(v.firstValues, (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(v.secondValues, (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(v.firstAngles, (std::array<bool, 3>{}));
  EXPECT_EQ(v.secondAngles, (std::array<bool, 3>{}));
  const PhasorDrawPlan p = PhasorDrawPlanOf(kPhasorIV, 3024);
  EXPECT_EQ(p.count, 1);
  ASSERT_EQ(p.groups.size(), 2u);
  EXPECT_EQ(p.groups[0].family, PhasorFamily::I);  // the reference
  EXPECT_FALSE(p.groups[0].firstLabels);
  EXPECT_EQ(p.groups[1].family, PhasorFamily::V);
  EXPECT_TRUE(p.groups[1].firstLabels);
}

// The stale entry is gone afterwards, so the list is cleared before it is filled. Texts and object
// ids stay in step, and a diagram without types leaves the list empty.
TEST(PhasorDiagram, TypeListHoldsTextsAndIdsAndGivesTheDefault) {
  VectorItemList items;
  items.Add("stale", 1);
  EXPECT_EQ(FillPhasorTypeList(items, 3007), 113);
  ASSERT_EQ(items.Count(), 2);
  EXPECT_EQ(items.TextAt(0), "V + I");
  EXPECT_EQ(items.TextAt(1), "I + V");
  EXPECT_EQ(items.Objects(), (std::vector<int32_t>{113, 114}));
  EXPECT_EQ(FillPhasorTypeList(items, 1000), -1);
  EXPECT_EQ(items.Count(), 0);
}

// The order lists indices from the largest magnitude down, with ties going to the higher index
// first. For example, {5, 5, 1} gives {1, 0, 2} and {4, 1, 1} gives {0, 2, 1}. max starts at -1,
// so the all-zero case shows it is overwritten with 0.
TEST(PhasorDiagram, SortMagnitudes) {
  struct Case {
    std::array<double, 3> m;
    std::array<int, 3> order;
    double max;
  };
  const Case cases[] = {
      {{5, 5, 1}, {1, 0, 2}, 5}, {{0, 0, 0}, {2, 1, 0}, 0}, {{1, 2, 3}, {2, 1, 0}, 3},
      {{3, 1, 2}, {0, 2, 1}, 3}, {{2, 3, 1}, {1, 0, 2}, 3}, {{1, 1, 4}, {2, 1, 0}, 4}, {{4, 1, 1}, {0, 2, 1}, 4},
  };
  for (const Case& c : cases) {
    std::array<int, 3> order{};
    double max = -1;
    SortMagnitudes(c.m, order, max);
    EXPECT_EQ(order, c.order) << c.m[0] << " " << c.m[1] << " " << c.m[2];
    EXPECT_EQ(max, c.max);
  }
  // Values that are not numbers still give three distinct indices.
  std::array<int, 3> order{};
  double max = 0;
  SortMagnitudes({kNaN, kNaN, kNaN}, order, max);
  // With every index in 0 to 2, a sum of 3 and a first index differing from the last leave only
  // the six permutations.
  EXPECT_EQ(order[0] + order[1] + order[2], 3);
  EXPECT_NE(order[0], order[2]);
}

// Angles map onto 0 to 360 degrees, with positive whole turns landing on 360 and zero or negative
// ones on 0. So 4π gives 360, -4π gives 0 and -π/2 gives 270. Infinity, and values as large as
// 1e308, give NaN.
TEST(PhasorDiagram, RadToDeg360) {
  struct Case {
    double radians;
    double degrees;
  };
  const Case cases[] = {
      {-kPi / 2, 270}, {2 * kPi, 360}, {4 * kPi, 360}, {0, 0}, {-2 * kPi, 0}, {-4 * kPi, 0},
      {kPi, 180},      {3 * kPi, 180}, {-kPi, 180},    {kPi / 2, 90},
  };
  for (const Case& c : cases) {
    const double d = RadToDeg360(c.radians);
    EXPECT_NEAR(d, c.degrees, 1e-9) << c.radians;
    EXPECT_FALSE(std::signbit(d)) << c.radians << " never gives -0";
  }
  EXPECT_TRUE(std::isnan(RadToDeg360(kNaN)));
  EXPECT_TRUE(std::isnan(RadToDeg360(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(RadToDeg360(1e308)));
}

// Angle texts follow RadToDeg360, so 2π shows 360.0 and -2π shows 0.0. The decimals depend on the
// quantity: two for 3100, one with a thousands separator for 3104, four for 3106, and none for a
// zero on 3107. CosPhiText ends in Cap. only for word 1, while words 0 and 7 give Ind.
TEST(PhasorDiagram, Texts) {
  EXPECT_EQ(PhasorAngleText(2 * kPi), "360.0 \xB0");
  EXPECT_EQ(PhasorAngleText(-2 * kPi), "0.0 \xB0");
  EXPECT_EQ(PhasorAngleText(-kPi * 2 / 3), "240.0 \xB0");
  EXPECT_EQ(PhasorAngleText(kNaN), "");
  EXPECT_EQ(PhasorValueText(3100, 230.456), "230.46 V");
  EXPECT_EQ(PhasorValueText(3104, 12345.6), "12,345.6 V");
  EXPECT_EQ(PhasorValueText(3106, 1.234567), "1.2346 A");
  EXPECT_EQ(PhasorValueText(3107, 0), "0 A");
  EXPECT_EQ(PhasorValueText(3100, std::numeric_limits<double>::infinity()), "");
  EXPECT_EQ(CosPhiText(0, 0.866, 0), "0.866 Ind.");
  EXPECT_EQ(CosPhiText(3, -0.5, 1), "-0.5 Cap.");
  EXPECT_EQ(CosPhiText(1, 1, 7), "1 Ind.");
  EXPECT_EQ(CosPhiText(2, kNaN, 0), "");
}

// Diagrams in no cos phi row, like 3027, 3042 and 1000, give no group and all pairs off.
TEST(PhasorDiagram, CosPhiGroupByDiagram) {
  struct Case {
    DiagramId diagram;
    bool group;
    std::array<bool, 4> pairs;
  };
  const Case cases[] = {
      {3041, true, {true, true, true, true}},   {3053, true, {true, true, false, true}},
      {3024, true, {true, false, false, false}}, {3037, true, {false, false, false, true}},
      {3027, false, {}}, {3042, false, {}}, {1000, false, {}},
  };
  for (const Case& c : cases) {
    const CosPhiView v = CosPhiViewOf(c.diagram);
    EXPECT_EQ(v.group, c.group) << c.diagram;
    EXPECT_EQ(v.pairs, c.pairs) << c.diagram;
  }
}

TEST(PhasorDiagram, LabelsByTypeAndDiagram) {
  using B3 = std::array<bool, 3>;
  // Masks over phases 1 to 3: one is phase 1 alone, two is phases 1 and 2.
  const B3 all{true, true, true}, none{}, one{true, false, false}, two{true, true, false};
  struct Case {
    PhasorTypeId type;
    DiagramId diagram;
    PhasorFamily first, second;
    std::array<bool, 4> boxes;
    B3 firstValues, firstAngles, secondValues, secondAngles;
  };
  using F = PhasorFamily;
  const Case cases[] = {
      {110, 3046, F::V, F::None, {true, true, false, false}, all, all, none, none},
      {110, 3052, F::V, F::None, {true, true, false, false}, two, one, none, none},
      {111, 3052, F::U, F::None, {true, true, false, false}, all, all, none, none},
      {112, 3052, F::I, F::None, {true, true, false, false}, two, one, none, none},
      {113, 3046, F::V, F::I, {true, true, true, true}, all, all, all, all},
      {114, 3052, F::V, F::I, {true, true, true, true}, two, one, two, one},
      {113, 3007, F::V, F::I, {true, false, true, false}, one, none, one, none},
      {115, 3046, F::U, F::I, {true, true, true, true}, all, all, all, all},
      {116, 3052, F::U, F::I, {true, false, true, true}, one, all, two, one},
  };
  for (const Case& c : cases) {
    const PhasorLabelView v = PhasorLabelsOf(c.type, c.diagram);
    SCOPED_TRACE(::testing::Message() << c.type << " on " << c.diagram);
    EXPECT_TRUE(v.valid);
    EXPECT_EQ(v.first, c.first);
    EXPECT_EQ(v.second, c.second);
    EXPECT_EQ(v.boxes, c.boxes);
    EXPECT_EQ(v.firstValues, c.firstValues);
    EXPECT_EQ(v.firstAngles, c.firstAngles);
    EXPECT_EQ(v.secondValues, c.secondValues);
    EXPECT_EQ(v.secondAngles, c.secondAngles);
    // Among these cases, only the single-pair diagram 3007 limits labels to phase one.
    EXPECT_EQ(v.onlyPhaseOne, c.diagram == 3007);
  }
  // Type ids 0 and 117 lie outside 110 to 116 and give an invalid view.
  EXPECT_FALSE(PhasorLabelsOf(0, 3046).valid);
  EXPECT_FALSE(PhasorLabelsOf(117, 3046).valid);
}

// I + V (114) draws the currents first as the reference group. Each group has three vectors except
// for V-I types on a single-pair diagram: 113 on 3025 draws one, while U + I (115) there still
// draws three. U alone has one group, and an unknown type has none.
TEST(PhasorDiagram, DrawingPlans) {
  const PhasorDrawPlan iv = PhasorDrawPlanOf(114, 3046);
  ASSERT_EQ(iv.groups.size(), 2u);
  EXPECT_EQ(iv.groups[0].family, PhasorFamily::I);
  EXPECT_FALSE(iv.groups[0].firstLabels) << "currents keep the second labels' colours";
  EXPECT_EQ(iv.groups[1].family, PhasorFamily::V);
  EXPECT_TRUE(iv.groups[1].firstLabels);
  EXPECT_EQ(iv.count, 3);
  EXPECT_EQ(PhasorDrawPlanOf(113, 3025).count, 1);
  EXPECT_EQ(PhasorDrawPlanOf(115, 3025).count, 3);
  EXPECT_EQ(PhasorDrawPlanOf(111, 3046).groups.size(), 1u);
  EXPECT_TRUE(PhasorDrawPlanOf(0, 3046).groups.empty());
}

// The expected values show a point at r and angle a lying at (c + r cos a, c - r sin a), truncated
// toward zero. At π the tiny sine leaves y at 197.99..., so 197. V2 at 115 of 230 gets r = 81, so
// x = 198 - 40.5 and y = 198 + 70.1, giving (157, 268). Names sit at R + 10 = 172, so angle 0
// gives x = 370.
TEST(PhasorDiagram, GeometryAt396) {
  const PhasorGeometry g = PhasorGeometryOf(396);
  EXPECT_EQ(g.R, 162);
  EXPECT_EQ(g.c, 198);
  EXPECT_EQ(PolarPoint(g.R, kPi, g.c), (PhasorPoint{36, 197})) << "truncated toward zero, just above the axis";
  EXPECT_EQ(PolarPoint(g.R, 0, g.c), (PhasorPoint{360, 198}));
  EXPECT_EQ(VectorTip(0, 230, 230, g), (PhasorPoint{360, 198}));
  EXPECT_EQ(NameAnchor(0, g), (PhasorPoint{370, 198}));
  // V2 half as long as V1, 120 degrees behind it.
  EXPECT_EQ(VectorTip(-2 * kPi / 3, 115, 230, g), (PhasorPoint{157, 268}));
  EXPECT_EQ(NameAnchor(-2 * kPi / 3, g), (PhasorPoint{112, 346}));
}

}  // namespace
}  // namespace ovr
