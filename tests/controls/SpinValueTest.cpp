/*
 * Unit-tests the value helpers behind the spin edits. The filters keep only allowed characters,
 * and the parsers saturate numbers out of range. Bounds apply only when min and max differ, and
 * steps saturate. Values round to a grid with halves going away from zero. Formatting uses a
 * precision and the locale separator, and keeps the shown text within the bounds.
 */
#include "controls/SpinValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/FormatSettings.h"

namespace ovr {
namespace {

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr double kDoubleMax = std::numeric_limits<double>::max();

TEST(SpinValueTest, IntegerFilterKeepsDigitsAndEveryMinus) {
  EXPECT_EQ(FilterIntegerText(QStringLiteral("1 2-3")), QStringLiteral("12-3"));
  // Only digits and minus signs survive: '+', ',', '.' and letters are dropped.
  EXPECT_EQ(FilterIntegerText(QStringLiteral("-a+4,5.6e")), QStringLiteral("-456"));
  EXPECT_EQ(FilterIntegerText(QStringLiteral("--")), QStringLiteral("--"));
  EXPECT_EQ(FilterIntegerText(QString()), QString());
}

TEST(SpinValueTest, ReadsIntegerTexts) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  // A minus is valid only once and only as the first character, as "12-3", "--5" and "5-" show.
  const Case cases[] = {
      {"0", 0},
      {"-7", -7},
      {"007", 7},
      {"2147483647", kIntMax},
      {"-2147483648", kIntMin},
      {"2147483648", kIntMax},          // beyond the range: the nearest end
      {"99999999999999999999", kIntMax},
      {"-99999999999999999999", kIntMin},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"12-3", std::nullopt},
      {"--5", std::nullopt},
      {"5-", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadIntegerText(QString::fromLatin1(c.text)), c.value) << c.text;
  }
}

TEST(SpinValueTest, IntegerBoundsAreActiveOnlyWhenTheyDiffer) {
  EXPECT_EQ(CheckIntegerBounds(300, 1, 247), 247);
  EXPECT_EQ(CheckIntegerBounds(-5, 1, 247), 1);
  EXPECT_EQ(CheckIntegerBounds(100, 1, 247), 100);
  // Equal bounds, 0..0 or 5..5, mean no bounds, so the value passes unchanged.
  EXPECT_EQ(CheckIntegerBounds(-7, 0, 0), -7);
  EXPECT_EQ(CheckIntegerBounds(kIntMax, 5, 5), kIntMax);
}

TEST(SpinValueTest, IntegerStepsSaturate) {
  EXPECT_EQ(StepInteger(480, 50), 530);
  EXPECT_EQ(StepInteger(kIntMax, 1), kIntMax);
  EXPECT_EQ(StepInteger(kIntMax - 1, 100), kIntMax);
  EXPECT_EQ(StepInteger(kIntMin, -1), kIntMin);
  // As an int64, -kIntMin is 2^31, one past kIntMax, so this step only fits because it is given as
  // int64; the result clamps.
  EXPECT_EQ(StepInteger(0, -static_cast<int64_t>(kIntMin)), kIntMax);
  EXPECT_EQ(StepInteger(5, std::numeric_limits<int64_t>::max()), kIntMax);
  EXPECT_EQ(StepInteger(-5, std::numeric_limits<int64_t>::min()), kIntMin);
}

TEST(SpinValueTest, FloatFilterFollowsTheSeparator) {
  // Under a ',' separator the '.' is dropped, so "1.5" filters to "15". Signs stay, while 'e' and
  // other letters go.
  EXPECT_EQ(FilterFloatText(QStringLiteral("1.5"), ','), QStringLiteral("15"));
  EXPECT_EQ(FilterFloatText(QStringLiteral("+1,5e-3 x"), ','), QStringLiteral("+1,5-3"));
  EXPECT_EQ(FilterFloatText(QStringLiteral("1,5"), '.'), QStringLiteral("15"));
  // The filter keeps every separator. "-1.2.3" is only refused later, when read, as "1,2,3" is by
  // ReadFloatText.
  EXPECT_EQ(FilterFloatText(QStringLiteral("-1.2.3"), '.'), QStringLiteral("-1.2.3"));
}

TEST(SpinValueTest, ReadsFloatTextsWithTheLocaleSeparator) {
  const FormatSettings fr = FormatSettings::French();
  const FormatSettings en = FormatSettings::English();
  EXPECT_DOUBLE_EQ(*ReadFloatText(QStringLiteral("1,23456"), fr), 1.23456);
  EXPECT_DOUBLE_EQ(*ReadFloatText(QStringLiteral("-4,5"), fr), -4.5);
  EXPECT_DOUBLE_EQ(*ReadFloatText(QStringLiteral("1.25"), en), 1.25);
  // French reading accepts only ',', so "1.25" yields no value.
  EXPECT_FALSE(ReadFloatText(QStringLiteral("1.25"), fr).has_value());
  EXPECT_FALSE(ReadFloatText(QString(), fr).has_value());
  EXPECT_FALSE(ReadFloatText(QStringLiteral("-"), fr).has_value());
  EXPECT_FALSE(ReadFloatText(QStringLiteral("1,2,3"), fr).has_value());
}

TEST(SpinValueTest, HugeFloatTextsSaturate) {
  const FormatSettings en = FormatSettings::English();
  const QString huge = QStringLiteral("1") + QString(400, QLatin1Char('0'));
  EXPECT_EQ(*ReadFloatText(huge, en), kDoubleMax);
  EXPECT_EQ(*ReadFloatText(QStringLiteral("-") + huge, en), -kDoubleMax);
  // A text for 1e-401 underflows to 0.0 rather than yielding no value.
  EXPECT_EQ(*ReadFloatText(QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1"), en), 0.0);
  EXPECT_EQ(StepFloat(kDoubleMax, kDoubleMax), kDoubleMax);
  EXPECT_EQ(StepFloat(-kDoubleMax, -kDoubleMax), -kDoubleMax);
}

TEST(SpinValueTest, RoundsHalvesAwayFromZeroToTheGrid) {
  struct Case {
    double value, grid, expected;
  };
  // For example, 1.25 on 0.5 is 2.5 steps, which rounds away from zero to 3 steps, giving 1.5. A
  // grid of 0 or below leaves the value as it is.
  const Case cases[] = {
      {1.25, 0.5, 1.5}, {-1.25, 0.5, -1.5}, {1.2, 0.5, 1.0}, {-1.2, 0.5, -1.0}, {0.0, 0.5, 0.0},
      {7.0, 2.0, 8.0},  {1.23, 0.0, 1.23},  {1.23, -1.0, 1.23},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(RoundToGrid(c.value, c.grid), c.expected) << c.value << " on " << c.grid;
  }
  // Far beyond the 64-bit integer range the quotient stays a double.
  EXPECT_TRUE(std::isfinite(RoundToGrid(1e300, 1e-10)));
}

TEST(SpinValueTest, RoundingNeverCarriesPastABound) {
  const FloatSpinLimits limits{0.0, 10.25, 0.5, 2};
  // 11 clamps to 10.25. Rounding that to the 0.5 grid would give 10.5, above the maximum, so 10.25
  // is kept.
  EXPECT_DOUBLE_EQ(SettleFloat(11.0, limits), 10.25);
  EXPECT_DOUBLE_EQ(SettleFloat(10.2, limits), 10.0);
  EXPECT_DOUBLE_EQ(SettleFloat(-3.0, limits), 0.0);
  const FloatSpinLimits lower{0.3, 5.0, 1.0, 2};
  // 0.4 on a grid of 1 would round to 0.0, below the minimum 0.3, so the minimum is kept.
  EXPECT_DOUBLE_EQ(SettleFloat(0.4, lower), 0.3);
  const FloatSpinLimits unbounded{0.0, 0.0, 0.5, 2};
  EXPECT_DOUBLE_EQ(SettleFloat(11.0, unbounded), 11.0);
  // Without bounds, -11.3 is 22.6 steps, which rounds to 23 steps, giving -11.5.
  EXPECT_DOUBLE_EQ(SettleFloat(-11.3, unbounded), -11.5);
}

TEST(SpinValueTest, FormatsWithPrecisionAndTheLocaleSeparator) {
  struct Case {
    double value;
    int precision;
    const char* french;
    const char* english;
  };
  // Precision -1 shows two decimals, and large values get no thousands separator.
  const Case cases[] = {
      {4.0, 3, "4,000", "4.000"},     {1.23456, 3, "1,235", "1.235"}, {1.6, 0, "2", "2"},
      {-1.5, 2, "-1,50", "-1.50"},    {2.0, -1, "2,00", "2.00"},      {1234567.5, 1, "1234567,5", "1234567.5"},
  };
  for (const Case& c : cases) {
    const FloatSpinLimits limits{0.0, 0.0, 0.0, c.precision};
    EXPECT_EQ(FloatSpinText(c.value, limits, FormatSettings::French()), QString::fromLatin1(c.french));
    EXPECT_EQ(FloatSpinText(c.value, limits, FormatSettings::English()), QString::fromLatin1(c.english));
  }
}

TEST(SpinValueTest, ShownTextStaysInsideTheBounds) {
  const FormatSettings en = FormatSettings::English();
  // 10.257 shown with two decimals would read 10.26, above the upper bound.
  EXPECT_EQ(FloatSpinText(10.257, {0.0, 10.257, 0.0, 2}, en), QStringLiteral("10.25"));
  // 0.123 at two decimals would read 0.12, below the minimum 0.123, so the text is rounded up to
  // 0.13 instead.
  EXPECT_EQ(FloatSpinText(0.123, {0.123, 1.0, 0.0, 2}, en), QStringLiteral("0.13"));
  EXPECT_EQ(FloatSpinText(5.0, {0.0, 10.257, 0.0, 2}, en), QStringLiteral("5.00"));
  // No two-decimal text lies between the bounds: the nearest one stays.
  EXPECT_EQ(FloatSpinText(10.258, {10.256, 10.259, 0.0, 2}, en), QStringLiteral("10.26"));
}

TEST(SpinValueTest, ShownDecimals) {
  // Precision -1 gives 2 shown decimals, and 1000 gives 18.
  EXPECT_EQ(ShownDecimals(-1), 2);
  EXPECT_EQ(ShownDecimals(0), 0);
  EXPECT_EQ(ShownDecimals(3), 3);
  EXPECT_EQ(ShownDecimals(1000), 18);
}

}  // namespace
}  // namespace ovr
