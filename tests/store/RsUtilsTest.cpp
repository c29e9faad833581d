/*
 * Checks the free helper functions of the store against fixed inputs: the error prefixes per
 * group, the case-folding text compare, path splitting and quoting, number classification under
 * English and French separators, hex and Base64 text, XML date text, the 16-character hash and the
 * 16-bit string helpers. Each test is table driven where it can be, so a failing row names its
 * input.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/DateTime.h"
#include "store/RsUtils.h"

namespace ovr {
namespace {

// Reduces a compare result to -1, 0 or 1 so the table can state only the order, not the magnitude
// the compare returns.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// rsError must always throw: reaching FAIL means no exception left the call. A group outside the
// named ones, such as 17, gets the general library prefix.
TEST(RsError, PrefixOfEveryGroup) {
  const struct {
    int group;
    const char* message;
  } cases[] = {
      {egGetKeyValue, "TrsStorage get key value error: x"},
      {egXMLParser, "TrsXMLData parser error: x"},
      {egSetKeyValue, "TrsStorage set key value error: x"},
      {egSearchPrepare, "TrsSearch prepare search error: x"},
      {egSearch, "TrsSearch error: x"},
      {egRegData, "TrsRegData error: x"},
      {17, "Storage library error: x"},
  };
  for (const auto& c : cases) {
    try {
      rsError(c.group, "x");
      FAIL() << "no exception";
    } catch (const TrsException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// Only a-z fold to upper case before the byte compare, so "FlagRc3" sorts before "FrqReseau"
// because 'L' is below 'R' once folded, and an empty text sorts before any other.
TEST(RSLCompareText, OrderOfTheTables) {
  const struct {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"abc", "ABC", 0}, {"AB", "ABC", -1}, {"a", "Z", -1},   {"Z", "a", 1},
      {"", "", 0},       {"", "a", -1},     {"_", "a", 1},  // "a" compares as "A" (0x41), below "_" (0x5F)
      {"\xE9", "\xC9", 1},                                     // only a-z fold
      {"Param", "param", 0}, {"FlagRc3", "FrqReseau", -1}, {"TCPrimaire", "TPPrimaire", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sign(RSLCompareText(c.a, c.b)), c.sign) << c.a << " vs " << c.b;
  }
  // The last argument caps the compare at three characters, so "abcX" and "ABCy" are equal; "ab"
  // ends before the cap and sorts first.
  EXPECT_EQ(RSLCompareStrLI("abcX", "ABCy", 3), 0);
  EXPECT_LT(RSLCompareStrLI("ab", "abc", 3), 0);
}

// The position is 1-based: it starts on the first character of the name and comes back on the
// separator that ends it, or one past the end of the text. The caller steps over the separator
// itself, which is why the next call starts one further on.
TEST(Paths, NameBetweenSeparators) {
  size_t pos = 1;
  EXPECT_EQ(GetNameBetweenSeparators("Settings\\Param/X", pos), "Settings");
  EXPECT_EQ(pos, 9u);
  pos = 10;
  EXPECT_EQ(GetNameBetweenSeparators("Settings\\Param/X", pos), "Param");
  EXPECT_EQ(pos, 15u);
  pos = 16;
  EXPECT_EQ(GetNameBetweenSeparators("Settings\\Param/X", pos), "X");
  EXPECT_EQ(pos, 17u);
  EXPECT_TRUE(IsSectionSeparator('/'));
  EXPECT_TRUE(IsSectionSeparator('\\'));
  EXPECT_FALSE(IsSectionSeparator(':'));
  // Text is wrapped in double quotes, empty text stays empty and text already in quotes is not
  // quoted again.
  EXPECT_EQ(RSLQuoteStr("a b"), "\"a b\"");
  EXPECT_EQ(RSLQuoteStr(""), "");
  EXPECT_EQ(RSLQuoteStr("\"q\""), "\"q\"");
}

// The French settings take ',' as the decimal separator and the English ones '.', so "1,5" and
// "1.5" swap classes between them. Values inside the 32-bit signed range are integers, larger ones
// are 64-bit; a sign alone, exponents, spaces and a trailing sign are not numbers.
TEST(IsDigitValue, ClassesUnderBothSeparators) {
  const FormatSettings en = FormatSettings::English();
  const FormatSettings fr = FormatSettings::French();
  const struct {
    const char* text;
    int english;
    int french;
  } cases[] = {
      {"2147483647", dcInteger, dcInteger},    {"2147483648", dcInt64, dcInt64},
      {"-2147483648", dcInteger, dcInteger},   {"-2147483649", dcInt64, dcInt64},
      {"+2147483648", dcInt64, dcInt64},       {"+", dcNotNumber, dcNotNumber},
      {"1,5", dcNotNumber, dcDecimal},         {"1.5", dcDecimal, dcNotNumber},
      {"12345678901", dcInt64, dcInt64},       {"007", dcInteger, dcInteger},
      {"-0", dcInteger, dcInteger},            {"1e5", dcNotNumber, dcNotNumber},
      {" 5", dcNotNumber, dcNotNumber},        {"5-", dcNotNumber, dcNotNumber},
      {"1.2.3", dcNotNumber, dcNotNumber},     {"192.168.0.1", dcNotNumber, dcNotNumber},
      {"", dcNotNumber, dcNotNumber},          {".", dcNotNumber, dcNotNumber},
      {"1 000", dcNotNumber, dcNotNumber},     {"99999999999999999999", dcInt64, dcInt64},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsDigitValue(c.text, en), c.english) << c.text;
    EXPECT_EQ(IsDigitValue(c.text, fr), c.french) << c.text;
    std::u16string w;
    // Each byte is widened through unsigned char so that a byte above 0x7F does not become a
    // negative code unit.
    for (const char* p = c.text; *p; ++p) w.push_back(static_cast<unsigned char>(*p));
    EXPECT_EQ(IsDigitValueW(w, fr), c.french) << c.text;
  }
}

// By default each byte becomes two upper-case hex digits with commas between them and "\r\n" after
// 26 pairs; the comma after the 26th pair stays before the break, so the first line is 26 * 3 = 78
// characters.
TEST(HexText, PairsCommasAndLineBreaks) {
  EXPECT_EQ(BinBufToHexStr(std::string("\x01\xAB", 2)), "01,AB");
  TrsHexTextSettings compact;
  compact.compact = true;
  EXPECT_EQ(BinBufToHexStr(std::string("\x01\xAB", 2), compact), "01AB");
  EXPECT_EQ(BinBufToHexStr(""), "");

  const std::string b27(27, '\x11'), b28(28, '\x11');
  EXPECT_EQ(BinBufToHexStr(b27).find("\r\n"), std::string::npos);
  const std::string t28 = BinBufToHexStr(b28);
  EXPECT_EQ(t28.substr(26 * 3), "\r\n11,11");
  const std::string t80 = BinBufToHexStr(std::string(80, '\x22'));
  // 26 pairs on every line
  EXPECT_EQ(t80.find("\r\n"), 26u * 3);
  // The second break is found past the first one: 78 characters plus the two of "\r\n" give the
  // second line start at 80, and it ends at 158.
  EXPECT_EQ(t80.find("\r\n", 26 * 3 + 2), 26u * 3 * 2 + 2);

  // starting at column 10, the first line holds 23 pairs
  TrsHexTextSettings writer;
  writer.startColumn = 9;
  const std::string t = BinBufToHexStr(b28, writer);
  EXPECT_EQ(t.find("\r\n"), 23u * 3);
  EXPECT_EQ(t.substr(23 * 3 + 2), "11,11,11,11,11");

  TrsHexTextSettings noBreak;
  noBreak.lineBreak = "";
  // Without a line break the 28 pairs and 27 commas make 28 * 3 - 1 = 83 characters.
  EXPECT_EQ(BinBufToHexStr(b28, noBreak).size(), 28u * 3 - 1);
}

// Recognition accepts one or two hex digits per item between commas, but decoding needs exactly
// two, so "A,B" is hex text yet decodes to nothing.
TEST(HexText, RecognitionAndDecoding) {
  const struct {
    const char* text;
    bool hex;
  } cases[] = {
      {"AB,CD", true},      {"AB", false},      {"AB, CD", false}, {"0A,0B", true},  {"A,B", true},
      {"12,34", true},      {"12345,6", false}, {",", false},      {"ab,cd\r\n", true}, {"1,2,3,4", true},
      {"GG,00", false},     {"1234,5678", false}, {"12,34,56", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsHexStr(c.text), c.hex) << c.text;
    std::u16string w(c.text, c.text + std::char_traits<char>::length(c.text));
    EXPECT_EQ(IsHexStrW(w), c.hex) << c.text;
  }
  EXPECT_EQ(HexStrToBinBuf("0A,0B"), std::string("\x0A\x0B"));
  EXPECT_EQ(HexStrToBinBuf("A,B"), "");
  // Spaces, line breaks and the backslash between pairs are skipped while decoding; an invalid
  // digit such as 'X' makes the whole result empty.
  EXPECT_EQ(HexStrToBinBuf("0a 0B\r\n\\FF"), std::string("\x0A\x0B\xFF"));
  EXPECT_EQ(HexStrToBinBuf("0A,0X"), "");
  EXPECT_EQ(HexStrWToBinBuf(u"12,34"), std::string("\x12\x34"));
}

// Encoding writes no '=' padding, and decoding refuses it; five characters leave a single 6-bit
// group that cannot make a byte, so "YWJjY" decodes to nothing too.
TEST(Base64, NoPaddingAndRoundTrip) {
  EXPECT_EQ(StrToBase64("abc"), "YWJj");
  EXPECT_EQ(StrToBase64("ab"), "YWI");
  EXPECT_EQ(StrToBase64("a"), "YQ");
  EXPECT_EQ(Base64ToStr("YWI"), "ab");
  EXPECT_EQ(Base64ToStr("YWI="), "");
  EXPECT_EQ(Base64ToStr("YWJjY"), "");
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  // All 256 byte values, zero included, must survive the encode and decode round trip.
  EXPECT_EQ(Base64ToStr(StrToBase64(all)), all);
}

TEST(Dates, SameDateTimeAndXmlText) {
  // A day is 86,400,000 ms, so these add half a millisecond and two milliseconds: times closer
  // than a millisecond count as the same.
  EXPECT_TRUE(RSLSameDateTime(1.0, 1.0 + 0.5 / 86400000.0));
  EXPECT_FALSE(RSLSameDateTime(1.0, 1.0 + 2.0 / 86400000.0));
  const TDateTime v = EncodeDate(2024, 3, 5) + EncodeTime(7, 8, 9, 45);
  EXPECT_EQ(RSLDateTimeToXMLStr(v), "2024-03-05T07:08:09.45");
  TDateTime back = 0;
  ASSERT_TRUE(RSLXMLStrToDateTime("2024-03-05T07:08:09.45", back));
  EXPECT_TRUE(RSLSameDateTime(back, v));
  // A missing fraction, slashes, month 13, a non-digit fraction and hour 25 each fail, and a
  // failed parse leaves the output at its old value of 123.
  for (const char* bad : {"2024-03-05T07:08:09", "2024/03/05T07:08:09.1", "2024-13-05T07:08:09.1",
                          "2024-03-05T07:08:09.x", "2024-03-05T25:08:09.1"}) {
    TDateTime x = 123;
    EXPECT_FALSE(RSLXMLStrToDateTime(bad, x)) << bad;
    EXPECT_EQ(x, 123);
  }
}

TEST(Others, HashAnd16BitUtilities) {
  // a short text is first extended by "A", "B", "C"... to 16 characters
  EXPECT_EQ(StringToHashInteger("A"), StringToHashInteger("AABCDEFGHIJKLMNO"));
  uint32_t h = 0;
  // Recomputes the hash of a 16-character text by rotating the 32-bit value left by 2 and xoring
  // in each byte, so no padding is involved.
  for (char c : std::string("0123456789abcdef")) h = ((h << 2) | (h >> 30)) ^ static_cast<unsigned char>(c);
  EXPECT_EQ(StringToHashInteger("0123456789abcdef"), h);
  EXPECT_NE(StringToHashInteger("a"), StringToHashInteger("b"));
  // StrPosW gives a 0-based position and -1 when the part is absent; UpCaseW leaves characters
  // outside a-z as they are.
  EXPECT_EQ(StrPosW(u"hello", u"ll"), 2);
  EXPECT_EQ(StrPosW(u"hello", u"x"), -1);
  EXPECT_EQ(UpCaseW(u'a'), u'A');
  EXPECT_EQ(UpCaseW(u'\u00E9'), u'\u00E9');
  std::u16string s = u"\u4100\u4200";
  s.push_back(0);
  s.push_back(u'\u4300');
  // Each code unit has its two bytes swapped up to the first zero unit, so the unit after the zero
  // keeps its bytes.
  SwapBytes(s);
  EXPECT_EQ(s[0], u'A');
  EXPECT_EQ(s[1], u'B');
  EXPECT_EQ(s[3], u'\u4300');
  EXPECT_FALSE(IsUnicodeString("x"));
}

}  // namespace
}  // namespace ovr
