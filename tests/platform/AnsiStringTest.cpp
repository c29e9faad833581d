/*
 * Checks the conversions between Windows-1252 bytes, Unicode code points and UTF-8 text, and that
 * input the code page cannot hold becomes question marks.
 */
#include <gtest/gtest.h>

#include "platform/AnsiString.h"

namespace ovr {
namespace {

TEST(AnsiString, EveryByteSurvivesUtf8RoundTrip) {
  // Every byte, including ones with no character, must survive AnsiToUtf8 then Utf8ToAnsi
  // unchanged.
  for (int b = 0; b < 256; ++b) {
    AnsiString one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(one)), one) << "byte " << b;
  }
}

TEST(AnsiString, KnownCharacters) {
  struct Case {
    unsigned char byte;
    char32_t cp;
  } cases[] = {{0xE9, U'é'}, {0x80, U'€'}, {0xB0, U'°'}, {0x9C, U'œ'}, {0xA0, 0xA0}, {'A', U'A'}, {0x81, 0x81}};
  // Byte 0x81 maps to itself both ways, which is what lets such bytes round-trip.
  for (auto c : cases) {
    EXPECT_EQ(AnsiCharToUnicode(c.byte), c.cp);
    EXPECT_EQ(static_cast<unsigned char>(UnicodeToAnsiChar(c.cp)), c.byte);
  }
}

TEST(AnsiString, UnrepresentableAndBrokenInputBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToAnsi("\xCE\xA9"), "?");       // Greek capital omega
  EXPECT_EQ(Utf8ToAnsi("a\xFF" "b"), "a?b");     // not UTF-8
  EXPECT_EQ(Utf8ToAnsi("\xC3"), "?");            // truncated sequence
  EXPECT_EQ(Utf8ToAnsi("\xF0\x9F\x98\x80"), "?");  // outside the code page
}

}  // namespace
}  // namespace ovr
