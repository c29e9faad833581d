/*
 * Tests the quantity catalogue. It covers which quantity ids each diagram lists for older and
 * newer firmware strings, the two-way mapping between ids and codes 1..54, each quantity's kind,
 * unit, bounds, decimals and accuracy group, the number formats, and the unit-prefix helpers.
 * Parse and QuantityList turn range texts and filled lists into id vectors, so the expectations
 * read as tables.
 */
#include "model/Quantities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ovr {
namespace {

// "3100,3106,3125-3127" -> the ids.
std::vector<int32_t> Parse(const std::string& text) {
  std::vector<int32_t> ids;
  std::stringstream in(text);
  std::string part;
  // Empty parts are skipped and "a-b" is inclusive. Text that is not a number makes std::stoi
  // throw, which fails the test.
  while (std::getline(in, part, ',')) {
    if (part.empty()) continue;
    const auto dash = part.find('-');
    const int first = std::stoi(part.substr(0, dash));
    const int last = dash == std::string::npos ? first : std::stoi(part.substr(dash + 1));
    for (int id = first; id <= last; ++id) ids.push_back(id);
  }
  return ids;
}

std::vector<int32_t> QuantityList(DiagramId diagram, const char* firmware) {
  VectorItemList items;
  // The stale entry proves that FillQuantityList clears the list before it fills it.
  items.Add("stale", 1);
  FillQuantityList(items, diagram, firmware);
  return items.Objects();
}

// The ids in always appear for every firmware. The ids in from112 are appended after them from
// firmware 1.12 on.
struct ListCase {
  const char* diagrams;
  const char* always;
  const char* from112;
};

const ListCase kLists[] = {
    {"3001-3002", "3106,3125", ""},
    {"3003-3006", "3100,3125", ""},
    {"3007-3010", "3100,3106,3109,3113,3117,3121,3125-3127,3131", "3141,3144"},
    {"3011,3012,3047", "3103-3105,3125", ""},
    {"3013,3014,3021,3022,3030-3032,3042", "3106-3108,3125", ""},
    {"3015,3016,3048", "3103-3108,3112,3116,3120,3124-3126,3130,3134", "3141-3143,3147"},
    {"3017-3020", "3100-3105,3125", ""},
    {"3023-3026", "3100-3134", "3141-3147"},
    {"3027,3028", "3103-3105,3125,3138-3140", "3151-3153"},
    {"3029,3043,3044", "3100-3105,3125,3135-3140", "3148-3153"},
    {"3033,3034,3036,3037,3039,3040", "3103-3108,3112,3116,3120,3124-3126,3130,3134,3138-3140",
     "3141-3143,3147,3151-3153"},
    {"3035,3038,3041,3045,3046", "3100-3140", "3141-3153"},
    {"3049", "3106,3107,3125", ""},
    {"3050,3051", "3100,3101,3103,3125,3135,3148", ""},
    {"3052,3053",
     "3100,3101,3103,3106,3107,3109,3110,3112-3114,3116-3118,3120-3122,3124-3128,3130-3132,3134,3135,3141,3142,"
     "3144,3145,3147,3148",
     ""},
};

// "1.2" gets the older list and "1.12" the newer one, so the part after the dot is compared as a
// number (2 < 12), not as text. An empty firmware string gets the newer list. Every list starts
// with 1000. The multiset checks that each diagram 3001..3053 appears in exactly one table row.
TEST(Quantities, ListPerDiagramAndFirmware) {
  std::multiset<int32_t> covered;
  for (const auto& c : kLists) {
    std::vector<int32_t> older{1000};
    for (int32_t id : Parse(c.always)) older.push_back(id);
    std::vector<int32_t> newer = older;
    for (int32_t id : Parse(c.from112)) newer.push_back(id);
    for (int32_t diagram : Parse(c.diagrams)) {
      covered.insert(diagram);
      EXPECT_EQ(QuantityList(diagram, "1.11"), older) << diagram;
      EXPECT_EQ(QuantityList(diagram, "1.2"), older) << diagram;
      EXPECT_EQ(QuantityList(diagram, "1.12"), newer) << diagram;
      EXPECT_EQ(QuantityList(diagram, ""), newer) << diagram;
    }
  }
  for (int d = 3001; d <= 3053; ++d) EXPECT_EQ(covered.count(d), 1u) << d;
}

TEST(Quantities, ListEdgeCases) {
  // 1000 plus the ten ids of 3008's always row makes 11. The newer list appends 3141 and 3144 at
  // the end.
  EXPECT_EQ(QuantityList(3008, "1.11").size(), 11u);
  const auto newer = QuantityList(3008, "1.12");
  ASSERT_EQ(newer.size(), 13u);
  EXPECT_EQ(newer[11], 3141);
  EXPECT_EQ(newer[12], 3144);
  EXPECT_EQ(QuantityList(3049, "1.11"), (std::vector<int32_t>{1000, 3106, 3107, 3125}));
  EXPECT_EQ(QuantityList(3049, ""), (std::vector<int32_t>{1000, 3106, 3107, 3125}));
  // Ids outside 3001..3053 list only 1000.
  EXPECT_EQ(QuantityList(1000, ""), std::vector<int32_t>{1000});
  EXPECT_EQ(QuantityList(3000, ""), std::vector<int32_t>{1000});
  EXPECT_EQ(QuantityList(3054, ""), std::vector<int32_t>{1000});
}

// Codes 1..54 map one-to-one onto 3100..3153 but not in id order: 3125 is 10 and 3126 is 31.
// Anything outside those ranges maps to 0 or 1000.
TEST(Quantities, CodesRoundTrip) {
  std::set<int> codes;
  for (QuantityId q = 3100; q <= 3153; ++q) {
    const int code = QuantityIdToCode(q);
    EXPECT_GE(code, 1);
    EXPECT_LE(code, 54);
    EXPECT_EQ(QuantityCodeToId(code), q);
    codes.insert(code);
  }
  EXPECT_EQ(codes.size(), 54u);
  EXPECT_EQ(QuantityIdToCode(3125), 10);
  EXPECT_EQ(QuantityIdToCode(3126), 31);
  EXPECT_EQ(QuantityIdToCode(1000), 0);
  EXPECT_EQ(QuantityCodeToId(52), 3141);
  EXPECT_EQ(QuantityCodeToId(0), 1000);
  EXPECT_EQ(QuantityCodeToId(55), 1000);
  EXPECT_EQ(QuantityCodeToId(-1), 1000);
}

TEST(Quantities, KindUnitBoundsDecimals) {
  struct Case {
    QuantityId q;
    QuantityKind kind;
    QuantityUnitId unit;
    double min;
    double max;
    int decimals;
    AccuracyGroup group;
  };
  // The fields are {Scalable, PowerFactorLike}.
  const QuantityKind scalable{true, false};
  const QuantityKind pf{false, true};
  const QuantityKind plain{false, false};
  // big is the bound given to quantities with no practical limit. Unknown ids read 0..0 with unit
  // 9.
  const double big = 999999999999.0;
  const double twoPi = 6.283185307179586;
  const Case cases[] = {
      {3100, scalable, 3181, 0, big, 2, AccuracyGroup::PhaseVoltage},
      {3105, scalable, 3181, 0, big, 2, AccuracyGroup::LineVoltage},
      {3108, scalable, 3182, 0, big, 4, AccuracyGroup::Current},
      {3111, scalable, 3183, -big, big, 0, AccuracyGroup::PhasePower},
      {3116, scalable, 3184, -big, big, 0, AccuracyGroup::TotalPower},
      {3120, scalable, 3185, -big, big, 0, AccuracyGroup::TotalPower},
      {3121, pf, 3180, -1, 1, 4, AccuracyGroup::PowerFactor},
      {3125, plain, 3186, 0, 1000, 2, AccuracyGroup::Frequency},
      {3126, plain, 3180, -big, big, 4, AccuracyGroup::Tangent},
      {3127, pf, 3180, -1, 1, 4, AccuracyGroup::PowerFactor},
      {3131, plain, 3187, 0, twoPi, 4, AccuracyGroup::PhaseAngle},
      {3140, plain, 3187, 0, twoPi, 4, AccuracyGroup::Angle},
      {3141, scalable, 3182, -big, big, 4, AccuracyGroup::Current},
      {3147, plain, 3188, -180, 180, 2, AccuracyGroup::PhaseAngle},
      {3153, plain, 3188, -180, 180, 2, AccuracyGroup::Angle},
      {1000, plain, 9, 0, 0, 4, AccuracyGroup::None},
      {3154, plain, 9, 0, 0, 4, AccuracyGroup::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetQuantityKind(c.q), c.kind) << c.q;
    EXPECT_EQ(GetQuantityUnitId(c.q), c.unit) << c.q;
    EXPECT_EQ(GetQuantityMin(c.q), c.min) << c.q;
    EXPECT_EQ(GetQuantityMax(c.q), c.max) << c.q;
    EXPECT_EQ(GetQuantityDecimals(c.q), c.decimals) << c.q;
    EXPECT_EQ(GetQuantityAccuracyGroup(c.q), c.group) << c.q;
  }
  // No quantity has both flags; the power-factor ones range over -1..1.
  for (QuantityId q = 3100; q <= 3153; ++q) {
    const QuantityKind k = GetQuantityKind(q);
    EXPECT_FALSE(k.Scalable && k.PowerFactorLike) << q;
    if (k.PowerFactorLike) {
      EXPECT_EQ(GetQuantityMax(q), 1.0) << q;
    }
  }
}

// GetQuantityFormat writes optional '#' digits, and the Fixed variant writes '0'. For 3112, prefix
// 0 gives no decimals with a trailing point, while prefix 2 gives three. 3100 goes from 2 decimals
// to 3 with prefix 1, and 3106 from 4 to 3. 3121 and 3144 ignore the prefix.
TEST(Quantities, Formats) {
  EXPECT_EQ(GetQuantityFormat(3112, 0), "#,###,###,###,##0.");
  EXPECT_EQ(GetQuantityFormat(3112, 2), "#,###,###,###,##0.###");
  EXPECT_EQ(GetQuantityFormatFixed(3112, 0), "#,###,###,###,##0.");
  EXPECT_EQ(GetQuantityFormatFixed(3112, 1), "#,###,###,###,##0.000");
  for (UnitPrefix p : {0, 1, 3}) {
    EXPECT_EQ(GetQuantityFormat(3121, p), "#,###,###,###,##0.####");
    EXPECT_EQ(GetQuantityFormatFixed(3121, p), "#,###,###,###,##0.0000");
    EXPECT_EQ(GetQuantityFormat(3144, p), "#,###,###,###,##0.##");
    EXPECT_EQ(GetQuantityFormatFixed(3144, p), "#,###,###,###,##0.00");
  }
  EXPECT_EQ(GetQuantityFormat(3100, 0), "#,###,###,###,##0.##");
  EXPECT_EQ(GetQuantityFormat(3100, 1), "#,###,###,###,##0.###");
  EXPECT_EQ(GetQuantityFormatFixed(3100, 0), "#,###,###,###,##0.00");
  EXPECT_EQ(GetQuantityFormat(3106, 0), "#,###,###,###,##0.####");
  EXPECT_EQ(GetQuantityFormat(3106, 1), "#,###,###,###,##0.###");
  EXPECT_EQ(GetQuantityFormatFixed(3106, 0), "#,###,###,###,##0.0000");
  EXPECT_EQ(GetQuantityFormat(3125, 0), "#,###,###,###,##0.##");  // F: family A
  EXPECT_EQ(GetQuantityFormat(1000, 2), "#,###,###,###,##0.####");  // unknown: family D
}

TEST(Quantities, DecimalStep) {
  // DecimalStep(n) is 10^−n for 1..6. Values of 0, 7 and −1 give 1.
  EXPECT_EQ(DecimalStep(0), 1.0);
  EXPECT_EQ(DecimalStep(7), 1.0);
  EXPECT_EQ(DecimalStep(-1), 1.0);
  EXPECT_DOUBLE_EQ(DecimalStep(1), 0.1);
  EXPECT_DOUBLE_EQ(DecimalStep(4), 0.0001);
  EXPECT_DOUBLE_EQ(DecimalStep(6), 0.000001);
}

// ScaleToPrefix divides v in place and returns the prefix, keeping the sign. Below 1e4 in
// magnitude the prefix is 0. From 1e4 it is 1 (÷1e3), from 1e7 it is 2, and from 1e10 it is 3.
// There is no higher prefix, so 1e12 becomes 1000. NaN gives 0.
TEST(Quantities, ScaleToPrefixAtItsThresholds) {
  struct Case {
    double in;
    UnitPrefix prefix;
    double out;
  };
  const Case cases[] = {
      {0.0, 0, 0.0},        {9999.0, 0, 9999.0},     {10000.0, 1, 10.0},      {-10000.0, 1, -10.0},
      {9999999.0, 1, 9999.999}, {1e7, 2, 10.0},      {-2.5e7, 2, -25.0},      {9.999e9, 2, 9999.0},
      {1e10, 3, 10.0},      {1e12, 3, 1000.0},        {-9999.99, 0, -9999.99},
  };
  for (const auto& c : cases) {
    double v = c.in;
    EXPECT_EQ(ScaleToPrefix(v), c.prefix) << c.in;
    EXPECT_DOUBLE_EQ(v, c.out) << c.in;
  }
  double nan = std::nan("");
  EXPECT_EQ(ScaleToPrefix(nan), 0);
}

TEST(Quantities, PrefixFactorsAndTexts) {
  // PrefixFactor is 1000^p and PrefixScale is its inverse for p = 0..3, and both are 1 otherwise.
  // PrefixTextId is 3320 + p and 9 out of range. PrefixLetterId also gives 9 for p = 0.
  EXPECT_EQ(PrefixFactor(0), 1.0);
  EXPECT_EQ(PrefixFactor(1), 1e3);
  EXPECT_EQ(PrefixFactor(2), 1e6);
  EXPECT_EQ(PrefixFactor(3), 1e9);
  EXPECT_EQ(PrefixFactor(4), 1.0);
  EXPECT_EQ(PrefixFactor(-1), 1.0);
  EXPECT_EQ(PrefixScale(0), 1.0);
  EXPECT_EQ(PrefixScale(1), 0.001);
  EXPECT_EQ(PrefixScale(2), 1e-6);
  EXPECT_EQ(PrefixScale(3), 1e-9);
  EXPECT_EQ(PrefixScale(4), 1.0);
  EXPECT_EQ(PrefixTextId(0), 3320);
  EXPECT_EQ(PrefixTextId(3), 3323);
  EXPECT_EQ(PrefixTextId(4), 9);
  EXPECT_EQ(PrefixLetterId(0), 9);  // no prefix: no letter, not the blank of 3320
  EXPECT_EQ(PrefixLetterId(1), 3321);
  EXPECT_EQ(PrefixLetterId(3), 3323);
  EXPECT_EQ(PrefixLetterId(4), 9);
}

}  // namespace
}  // namespace ovr
