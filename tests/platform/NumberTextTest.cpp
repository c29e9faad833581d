/*
 * Checks the number-text conversions under English and French settings. These are FloatToStr with
 * its general, fixed and pattern forms, strict and lenient float parsing, 32- and 64-bit integer
 * parsing, half-even rounding and hexadecimal output. Float cases keep one English expected text
 * and derive the French one with French(), so each case checks both separators. Failed parses
 * raise EConvertError with a message quoting the text, while the Def and Try forms return the
 * default or false instead.
 */
#include <gtest/gtest.h>

#include "tests/platform/FrenchText.h"

#include <cmath>
#include <limits>

#include "platform/Exceptions.h"
#include "platform/NumberText.h"

namespace ovr {
namespace {

const FormatSettings kEn = FormatSettings::English();
const FormatSettings kFr = FormatSettings::French();

using test::French;

struct FloatCase {
  double value;
  const char* en;
};

// FloatToStr keeps 15 significant digits and switches to exponent form from 1E15 upward and below
// 0.00001. So 0.00001 stays fixed, but 0.0000099 prints as 9.9E-6. 999999999999999.9 rounds up to
// 1000000000000000 and so prints as 1E15.
TEST(FloatToStr, GeneralFormatUnderBothSeparators) {
  const FloatCase cases[] = {
      {5, "5"},
      {2.5, "2.5"},
      {-2.5, "-2.5"},
      {0, "0"},
      {-0.0, "0"},
      {100, "100"},
      {static_cast<double>(0.8f), "0.800000011920929"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.0, "999999999999999"},
      {999999999999999.9, "1E15"},
      {1e15, "1E15"},
      {1234567890123456.0, "1.23456789012346E15"},
      {1e20, "1E20"},
      {-1e20, "-1E20"},
      {0.00001, "0.00001"},
      {0.000012, "0.000012"},
      {0.0000099, "9.9E-6"},
      {1.5e-6, "1.5E-6"},
      {-1.5e-6, "-1.5E-6"},
      {1e-300, "1E-300"},
      {std::numeric_limits<double>::max(), "1.79769313486232E308"},
      {100000000000000.5, "100000000000001"},  // a tie on the 16th digit goes away from zero
      {230.15, "230.15"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FloatToStr(c.value, kEn), c.en) << c.en;
    EXPECT_EQ(FloatToStr(c.value, kFr), French(c.en)) << c.en;
  }
}

TEST(FloatToStr, SpecialValues) {
  EXPECT_EQ(FloatToStr(std::numeric_limits<double>::infinity(), kEn), "INF");
  EXPECT_EQ(FloatToStr(-std::numeric_limits<double>::infinity(), kEn), "-INF");
  EXPECT_EQ(FloatToStr(std::nan(""), kEn), "NAN");
}

TEST(FloatToStr, UsesProcessSettingsByDefault) {
  ScopedFormatSettings fr(kFr);
  EXPECT_EQ(FloatToStr(2.5), "2,5");
}

// With 7 digits, 12345678 no longer fits in fixed form, so under French settings it prints as
// 1,234568E7.
TEST(FloatToStrGeneral, FewerDigits) {
  EXPECT_EQ(FloatToStrGeneral(static_cast<double>(0.8f), 7, kEn), "0.8");
  EXPECT_EQ(FloatToStrGeneral(1234567.8, 7, kEn), "1234568");
  EXPECT_EQ(FloatToStrGeneral(12345678, 7, kFr), "1,234568E7");
}

// Rounding works on the exact decimal value of the double. 1.005 and 2.675 are stored just below
// those values, so they give 1.00 and 2.67. 0.125 is exact and goes away from zero to 0.13. A
// result of zero loses its minus sign.
TEST(FloatToStrFixed, DecimalsRoundHalfAwayFromZeroOnTheDecimalValue) {
  struct Case {
    double value;
    int decimals;
    const char* en;
  } cases[] = {
      {2.5, 2, "2.50"},      {0.125, 2, "0.13"},  {-0.125, 2, "-0.13"}, {1.005, 2, "1.00"},  // 1.00499999...
      {2.675, 2, "2.67"},    {0.5, 0, "1"},       {-0.5, 0, "-1"},      {123.456, 0, "123"},
      {-0.004, 2, "0.00"},   {0, 3, "0.000"},     {1234567.5, 1, "1234567.5"},
      {1e20, 2, "100000000000000000000.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FloatToStrFixed(c.value, c.decimals, kEn), c.en) << c.en;
    EXPECT_EQ(FloatToStrFixed(c.value, c.decimals, kFr), French(c.en)) << c.en;
  }
}

// In patterns, 0 is a required digit and # an optional one. A ',' in the integer part groups
// digits by threes. A '.' with no digits after it prints no separator. E+ or E- adds an exponent
// with as many digits as its zeros. Quoted text prints as it stands, and ';' splits the pattern
// into positive, negative and zero sections.
TEST(FormatFloat, PatternsUnderBothSeparators) {
  struct Case {
    const char* pattern;
    double value;
    const char* en;  // French: "." and "," swapped, grouping by 0xA0
  } cases[] = {
      {"#,###,###,###,##0.##", 1234567.891, "1,234,567.89"},
      {"#,###,###,###,##0.##", 230.0, "230"},
      {"#,###,###,###,##0.##", 230.1, "230.1"},
      {"#,###,###,###,##0.##", 0.0, "0"},
      {"#,###,###,###,##0.##", 0.004, "0"},
      {"#,###,###,###,##0.##", -1234.5, "-1,234.5"},
      {"#,###,###,###,##0.####", 0.85, "0.85"},
      {"#,###,###,###,##0.####", 0.12345, "0.1235"},
      {"#,###,###,###,##0.", 12345678, "12,345,678"},
      {"#,###,###,###,##0.", 2.5, "3"},
      {"#,###,###,###,##0.", -2.5, "-3"},
      {"#,###,###,###,##0.00", 2.5, "2.50"},
      {"#,###,###,###,##0.000", 999.9996, "1,000.000"},
      {"#,###,###,##0.###", 20, "20"},
      {"#,###,###,##0.###", 4.5, "4.5"},
      {"###,###,###,###,##0.###", 1500000, "1,500,000"},
      {"#,##0", 1e15, "1,000,000,000,000,000"},
      {"#,##0", 1234567.6, "1,234,568"},
      {"##0.0", 359.96, "360.0"},
      {"##0.0", 5, "5.0"},
      {"##0.0", -0.04, "0.0"},
      {"##0.0", 1234.56, "1234.6"},
      {"##0.00", 1.125, "1.13"},
      {"##0.###", 0.5, "0.5"},
      {"###,###,###,###.", 0, ""},
      {"###,###,###,###.", 1234567, "1,234,567"},
      {"#", 0.4, ""},
      {"#.##", 0.5, ".5"},
      {".00", 12.5, "12.50"},
      {"0000", 42, "0042"},
      {"0", 123456, "123456"},
      {"00-00", 1234, "12-34"},
      {"###########0.00", 12345678.5, "12345678.50"},
      {"0.00E+00", 1234.5, "1.23E+03"},
      {"0.00E+00", 0.0, "0.00E+00"},
      {"0.0E-0", 0.000123, "1.2E-4"},
      {"0.0E-0", 12000, "1.2E4"},
      {"0.0E+000", -12000, "-1.2E+004"},
      {"'x='0.0", 2, "x=2.0"},
      {"\"V \"0", 3, "V 3"},
      {"0.0;(0.0);'zero'", 2.5, "2.5"},
      {"0.0;(0.0);'zero'", -2.5, "(2.5)"},
      {"0.0;(0.0);'zero'", 0, "zero"},
      {"0.0;(0.0);'zero'", 0.01, "zero"},
      {"0.0;;", -1, "-1.0"},
      {"", 2.5, "2.5"},
      {";0", 2.5, "2.5"},
  };
  // The zero section is used when the rounded value is zero, so 0.01 under 0.0 prints as zero. An
  // empty negative section falls back to the first section with a minus sign, and an empty pattern
  // or an empty first section prints like FloatToStr.
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFloat(c.pattern, c.value, kEn), c.en) << c.pattern << " " << c.value;
    EXPECT_EQ(FormatFloat(c.pattern, c.value, kFr), French(c.en)) << c.pattern << " " << c.value;
  }
}

TEST(FormatFloat, SpecialValues) {
  EXPECT_EQ(FormatFloat("0.00", std::nan(""), kEn), "NAN");
  EXPECT_EQ(FormatFloat("0.00", -std::numeric_limits<double>::infinity(), kEn), "-INF");
}

// Accepted: leading spaces, a sign, leading zeros, and the $, 0x and 0X hex forms. Hex keeps up to
// 32 significant bits and wraps, so $FFFFFFFF is -1. Rejected: trailing or inner spaces, a
// no-break space, fractions, exponents, and values outside the int32 range.
TEST(StrToInt, AcceptsDecimalAndBothHexadecimalForms) {
  struct Case {
    const char* text;
    int32_t value;
  } good[] = {
      {"123", 123},         {"-123", -123},         {"+5", 5},           {"  7", 7},           {"007", 7},
      {"$1F", 31},          {"0x1F", 31},           {"0X1f", 31},        {"-$10", -16},        {"$FFFFFFFF", -1},
      {"0x8000000F", static_cast<int32_t>(0x8000000Fu)}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
      {"$00000000001", 1},
  };
  for (const auto& c : good) {
    EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
    int32_t v = 0;
    EXPECT_TRUE(TryStrToInt(c.text, v)) << c.text;
  }
  const char* bad[] = {"", " ", "7 ", "abc", "12a", "1.5", "1e3", "0x", "$", "-", "2147483648", "-2147483649",
                       "$100000000", "0x-5", "1 000", "\xA0" "5"};
  for (const char* t : bad) {
    EXPECT_THROW(StrToInt(t), EConvertError) << t;
    EXPECT_EQ(StrToIntDef(t, -7), -7) << t;
  }
}

TEST(StrToInt, ErrorMessageNamesTheText) {
  try {
    StrToInt("abc");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
  }
}

// Hexadecimal text wraps at 64 bits, so sixteen F digits give -1, while decimal text beyond
// INT64_MAX raises.
TEST(StrToInt64, FullRange) {
  EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(StrToInt64("4294967301"), 4294967301LL);
  EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
  EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
  EXPECT_EQ(StrToInt64Def("x", 3), 3);
}

// Accepted: surrounding spaces, a missing integer or fraction part, and underflow to zero.
// Rejected: overflow, inf, nan, hex, a second separator and trailing text. Only the separator of
// the given settings counts.
TEST(StrToFloat, StrictWithTheLocaleSeparator) {
  struct Case {
    const char* en;
    double value;
  } good[] = {{"2.5", 2.5},  {" -1.5E3 ", -1500}, {".5", 0.5},    {"5.", 5},         {"+7", 7},
              {"1e-400", 0}, {"1E+2", 100},      {"0.1", 0.1},   {"1e308", 1e308},  {"230.15", 230.15}};
  for (const auto& c : good) {
    EXPECT_EQ(StrToFloat(c.en, kEn), c.value) << c.en;
    EXPECT_EQ(StrToFloat(French(c.en), kFr), c.value) << c.en;
  }
  const char* bad[] = {"", ".", "1e", "1,2.3", "1.2.3", "1 000", "1e400", "inf", "nan", "0x10", "abc", "2.5x", "--1"};
  for (const char* t : bad) {
    EXPECT_THROW(StrToFloat(t, kEn), EConvertError) << t;
    EXPECT_THROW(StrToFloat(French(t), kFr), EConvertError) << t;
  }
  // The other machine's separator is not a number under strict reading.
  EXPECT_THROW(StrToFloat("2.5", kFr), EConvertError);
  EXPECT_THROW(StrToFloat("2,5", kEn), EConvertError);
  EXPECT_EQ(StrToFloatDef("2,5", -1, kEn), -1);
}

TEST(StrToFloat, ErrorMessageNamesTheText) {
  try {
    StrToFloat("x1", kEn);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'x1' is not a valid floating point value");
  }
}

// The lenient reader takes either ',' or '.' as the decimal separator, but not both in one text.
TEST(StrToFloat, AnySeparatorForExchangedFiles) {
  double v = 0;
  EXPECT_TRUE(TryStrToFloatAnySeparator("2,5", v));
  EXPECT_EQ(v, 2.5);
  EXPECT_TRUE(TryStrToFloatAnySeparator("2.5", v));
  EXPECT_EQ(v, 2.5);
  EXPECT_FALSE(TryStrToFloatAnySeparator("1,5.2", v));
  EXPECT_FALSE(TryStrToFloatAnySeparator("", v));
}

// Each value has at most 15 significant digits, so the 15-digit text from FloatToStr reads back to
// the same double.
TEST(FloatText, ShortValuesSurviveARoundTrip) {
  const double values[] = {0.1, 123.456, 1e-7, 1.5e300, -42.25, 999999999999999.0, 0.00001};
  for (const auto* fs : {&kEn, &kFr})
    for (double v : values) EXPECT_EQ(StrToFloat(FloatToStr(v, *fs), *fs), v) << v;
}

// 0.49999999999999994 is the largest double below one half, where adding 0.5 would give 1.
// 4503599627370497 lies above 2^52, where every double is an integer and must come back unchanged.
// Out-of-range values saturate at the int64 limits, and NaN gives 0.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    int64_t result;
  } cases[] = {{2.5, 2},   {3.5, 4},     {-2.5, -2},   {-3.5, -4}, {0.5, 0},   {1.5, 2},
               {2.4, 2},   {-2.6, -3},   {0.49999999999999994, 0}, {4503599627370497.0, 4503599627370497}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.result) << c.value;
  EXPECT_EQ(RoundHalfEven(1e300), INT64_MAX);
  EXPECT_EQ(RoundHalfEven(-1e300), INT64_MIN);
  EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
}

// The digit count is a minimum width, not a limit, so 0x1ABCD with 2 keeps all five digits.
// IntToHex shows negatives as 64-bit two's complement, and IntToHex32 as 32-bit.
TEST(IntToHex, PaddingAndTwosComplement) {
  EXPECT_EQ(IntToHex(255, 8), "000000FF");
  EXPECT_EQ(IntToHex(0, 0), "0");
  EXPECT_EQ(IntToHex(0x1ABCD, 2), "1ABCD");
  EXPECT_EQ(IntToHex(-1, 4), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(IntToHex32(-1, 4), "FFFFFFFF");
  EXPECT_EQ(IntToHex32(static_cast<int32_t>(0x8000000Fu), 8), "8000000F");
  EXPECT_EQ(IntToStr(-2147483648LL), "-2147483648");
  EXPECT_EQ(IntToStr(INT64_MAX), "9223372036854775807");
}

}  // namespace
}  // namespace ovr
