/*
 * Checks Format, the printf-like formatter, under English and French settings. Each expected
 * English text is turned into its French form by French(), which changes the decimal point to a
 * comma and grouping commas to byte 0xA0. Literal text must stay untouched, bad specifiers and
 * wrong argument types must raise EConvertError, and a call without settings must follow the
 * process settings.
 */
#include <gtest/gtest.h>

#include "tests/platform/FrenchText.h"

#include "platform/Exceptions.h"
#include "platform/Format.h"

namespace ovr {
namespace {

const FormatSettings kEn = FormatSettings::English();
const FormatSettings kFr = FormatSettings::French();

using test::French;

struct Case {
  const char* format;
  std::vector<FormatArg> args;
  const char* en;  // French: "." and "," swapped
};

TEST(Format, SpecifiersUnderBothSeparators) {
  const Case cases[] = {
      {"%d", {42}, "42"},
      {"%D|%5d|%-5d|", {1, 42, 42}, "1|   42|42   |"},
      {"%.4d %.4d", {42, -5}, "0042 -0005"},
      {"%u", {-1}, "4294967295"},
      {"%x %X %.4x", {255, -1, 255}, "FF FFFFFFFF 00FF"},
      {"%s|%5s|%-5s|%.2s", {"ab", "ab", "ab", "abcd"}, "ab|   ab|ab   |ab"},
      {"100%%", {}, "100%"},
      {"%0:S", {"Ovrelset"}, "Ovrelset"},
      {"%1:s %0:s", {"a", "b"}, "b a"},
      {"%1:d %d", {1, 2, 3}, "2 3"},
      {"%0:s-%0:s", {"x"}, "x-x"},
      {"%*d|%-*d|", {5, 42, 4, 7}, "   42|7   |"},
      {"%.*f", {3, 2.5}, "2.500"},
      {"%f", {2.5}, "2.50"},
      {"%.1f", {0.25}, "0.3"},
      {"%.0f", {2.5}, "3"},
      {"%.2f", {-0.001}, "0.00"},
      {"%3.1F", {2.25}, "2.3"},
      {"%6.1F", {2.0}, "   2.0"},
      {"%e", {1234.5}, "1.23450000000000E+003"},
      {"%.3e", {0.00012}, "1.20E-004"},
      {"%.3e", {0.0}, "0.00E+000"},
      {"%g", {0.5}, "0.5"},
      {"%g", {1e20}, "1E20"},
      {"%.3g", {1234.5}, "1.23E3"},
      {"%n", {1234567.891}, "1,234,567.89"},
      {"%.0n", {-1234567.5}, "-1,234,568"},
      {"%m", {1234.5}, "1,234.50"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.format, c.args, kEn), c.en) << c.format;
    EXPECT_EQ(Format(c.format, c.args, kFr), French(c.en)) << c.format;
  }
}

// The French run expects the same text, because separators typed in the format itself are not
// swapped.
TEST(Format, LiteralTextStaysAsItStands) {
  const Case cases[] = {
      {"%.4d-%.2d-%.2dT%.2d:%.2d:%.2d.%d", {2024, 3, 7, 9, 5, 1, 42}, "2024-03-07T09:05:01.42"},
      {"(%d,%d)", {-3, 4}, "(-3,4)"},
      {"Can't read value of key \"%s\" as %s type.", {"\\A\\B", "point"},
       "Can't read value of key \"\\A\\B\" as point type."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.format, c.args, kEn), c.en) << c.format;
    EXPECT_EQ(Format(c.format, c.args, kFr), c.en) << c.format;
  }
}

// Type mismatches, too few arguments, a lone or trailing %, unknown letters, an index past the
// arguments and a non-integer * width each raise.
TEST(Format, BadFormatsAndArgumentsRaiseConvertError) {
  const Case bad[] = {
      {"%d", {"text"}, ""},   {"%s", {5}, ""},      {"%f", {5}, ""},     {"%d", {2.5}, ""},
      {"%d", {}, ""},         {"%d %d", {1}, ""},   {"%", {1}, ""},      {"abc%", {}, ""},
      {"%z", {1}, ""},        {"%p", {1}, ""},      {"%5", {1}, ""},     {"%0 ", {}, ""},
      {"%0 ", {"x"}, ""},     {"%3:d", {1}, ""},    {"%*d", {"x", 1}, ""}, {"%.", {1}, ""},
  };
  for (const auto& c : bad) EXPECT_THROW(Format(c.format, c.args, kEn), EConvertError) << c.format;
  try {
    Format("%d", {"x"}, kEn);
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Format '%d' invalid or incompatible with argument");
  }
}

TEST(Format, UsesProcessSettingsByDefault) {
  ScopedFormatSettings fr(kFr);
  EXPECT_EQ(Format("%.2f", {2.5}), "2,50");
}

}  // namespace
}  // namespace ovr
