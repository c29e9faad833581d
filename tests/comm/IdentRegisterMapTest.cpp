// Identification and MAC images, and the helpers that decode register values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "comm/RegisterMapWords.h"
#include "comm/TBaseRegisterMap.h"
#include "comm/TDateUnix.h"
#include "tests/comm/DeviceFakeLink.h"

namespace ovr {
namespace {

// Days since 1899-12-30.
constexpr double kJan1st1970 = 25569.0;
// Day number of 1970-01-02 on the same scale, one day past kJan1st1970.
constexpr double kJan2nd1970 = 25570.0;

// A 26-word identification block with distinct values: w[6..7] form 0x00015180 = 86400 s, w[8..9]
// are zero for the epoch, w[15..16] form 0x5F5E1000 = 1600000000 s, and w[21..25] carry the serial
// two characters per word, high byte first.
std::vector<uint16_t> IdentWords() {
  std::vector<uint16_t> w(26, 0);
  w[0] = 0x1234;
  w[1] = 0xABCD;
  w[2] = 21013;
  w[3] = 0x0102;
  w[4] = 0x0304;
  w[5] = 0x5555;
  w[6] = 0x0001;  // 86400 s: 1970-01-02
  w[7] = 0x5180;
  w[8] = 0x0000;
  w[9] = 0x0000;
  w[10] = 0x010C;
  w[11] = 11;
  w[12] = 12;
  w[13] = 13;
  w[14] = 0x77EE;
  w[15] = 0x5F5E;  // 1600000000 s
  w[16] = 0x1000;
  w[17] = 17;
  w[18] = 18;
  w[19] = 19;
  w[20] = 20;
  w[21] = ('A' << 8) | '1';
  w[22] = ('2' << 8) | '3';
  w[23] = ('4' << 8) | '5';
  w[24] = ('6' << 8) | '7';
  w[25] = ('8' << 8) | '9';
  return w;
}

// One read of 26 words from register 0 fills the map. Two-word fields take the first word as the
// high half, words 1 and 14 are split into bytes (only the low byte of 14 is kept), and the dates
// turn seconds into day numbers.
TEST(IdentRegisterMap, DecodesEveryField) {
  test::DeviceFakeLink link;
  link.SetBlock(0x0000, IdentWords());
  TBaseRegisterMap map;
  ASSERT_EQ(map.Read(link), 0);
  ASSERT_EQ(link.Requests.size(), 1u);
  EXPECT_EQ(link.Requests[0].First, 0x0000);
  EXPECT_EQ(link.Requests[0].Count, 26);
  EXPECT_TRUE(map.Valid);
  EXPECT_EQ(map.Word0, 0x1234);
  EXPECT_EQ(map.Word1High, 0xAB);
  EXPECT_EQ(map.Word1Low, 0xCD);
  EXPECT_EQ(map.ModelCode, 21013);
  EXPECT_EQ(map.Words3To4, 0x01020304u);
  EXPECT_EQ(map.Word5, 0x5555);
  EXPECT_DOUBLE_EQ(map.Date6To7, kJan2nd1970);
  EXPECT_DOUBLE_EQ(map.Date8To9, kJan1st1970);
  EXPECT_EQ(map.FirmwareVersion, 0x010C);
  EXPECT_EQ(map.Word11, 11);
  EXPECT_EQ(map.Word12, 12);
  EXPECT_EQ(map.Word13, 13);
  EXPECT_EQ(map.Word14Low, 0xEE);
  EXPECT_DOUBLE_EQ(map.Date15To16, UnixEpochDateTime + 1600000000.0 / 86400.0);
  EXPECT_EQ(map.Word17, 17);
  EXPECT_EQ(map.Word20, 20);
  EXPECT_EQ(map.SerialNumber, "A123456789");
}

// Zero bytes are dropped wherever they sit in the five serial words, not only at the end, so
// "XYZ9" comes out of a gap in the middle; a byte above 0x7F such as 0xE9 is kept as it is.
TEST(IdentRegisterMap, SerialNumberLosesItsZeroPadding) {
  struct Case {
    std::vector<uint16_t> words;
    const char* serial;
  } cases[] = {
      {{('A' << 8) | 'B', ('1' << 8) | '2', 0, 0, 0}, "AB12"},
      {{('A' << 8) | 'B', ('1' << 8), 0, 0, 0}, "AB1"},
      {{0, 0, 0, 0, 0}, ""},
      {{('X' << 8), ('Y' << 8) | 'Z', 0, ('9' << 8), 0}, "XYZ9"},
      {{0xE941, 0x4242, 0x4343, 0x4444, 0x4545}, "\xE9" "ABBCCDDEE"},
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> w = IdentWords();
    std::copy(c.words.begin(), c.words.end(), w.begin() + 21);
    TBaseRegisterMap map;
    map.Decode(w.data());
    EXPECT_EQ(map.SerialNumber, c.serial);
    EXPECT_EQ(map.SerialNumber.find('\0'), AnsiString::npos);
  }
}

// A failed read returns the link's code unchanged and clears the whole image, so an earlier
// successful read leaves no stale value behind.
TEST(IdentRegisterMap, FailedReadLeavesTheResetImage) {
  test::DeviceFakeLink link;
  link.SetBlock(0x0000, IdentWords());
  TBaseRegisterMap map;
  ASSERT_EQ(map.Read(link), 0);
  link.Failures = {12};
  EXPECT_EQ(map.Read(link), 12);
  EXPECT_FALSE(map.Valid);
  EXPECT_EQ(map.ModelCode, 0);
  EXPECT_EQ(map.FirmwareVersion, 0);
  EXPECT_EQ(map.Words3To4, 0u);
  EXPECT_DOUBLE_EQ(map.Date6To7, 0.0);
  EXPECT_EQ(map.SerialNumber, "");
}

// High byte, a dot, then low byte, both in decimal: 0x010C gives 1 and 12.
TEST(RegisterWords, FormatVersionWord) {
  EXPECT_EQ(FormatVersionWord(0x0203), "2.3");
  EXPECT_EQ(FormatVersionWord(0x010C), "1.12");
  EXPECT_EQ(FormatVersionWord(0x0000), "0.0");
  EXPECT_EQ(FormatVersionWord(0xFFFF), "255.255");
}

// Seconds divided by 86400 are added to the epoch's day number: 129600 s is 1.5 days, giving
// 25570.5; 0xFFFFFFFF is taken as unsigned, not as -1.
TEST(RegisterWords, UnixTimeToDateTime) {
  EXPECT_DOUBLE_EQ(UnixTimeToDateTime(0), kJan1st1970);
  EXPECT_DOUBLE_EQ(UnixTimeToDateTime(86400), kJan2nd1970);
  EXPECT_DOUBLE_EQ(UnixTimeToDateTime(86400 + 43200), kJan2nd1970 + 0.5);
  // The largest value stays a valid date (2106-02-07 06:28:15).
  EXPECT_DOUBLE_EQ(UnixTimeToDateTime(0xFFFFFFFFu), UnixEpochDateTime + 4294967295.0 / 86400.0);
}

// The conversion reinterprets the bits, so NaN and infinity pass through and a NaN payload such as
// 0x7FC01234 survives a round trip.
TEST(RegisterWords, DWordToFloatKeepsTheBits) {
  EXPECT_EQ(DWordToFloat(0x41400000u), 12.0f);
  EXPECT_EQ(DWordToFloat(0xC0A00000u), -5.0f);
  EXPECT_EQ(DWordToFloat(0x00000000u), 0.0f);
  EXPECT_TRUE(std::isnan(DWordToFloat(0x7FC00000u)));
  EXPECT_TRUE(std::isinf(DWordToFloat(0xFF800000u)));
  EXPECT_EQ(FloatToDWord(DWordToFloat(0x7FC01234u)), 0x7FC01234u);
}

// Six words are read from 0x0044, each printed as 0x plus uppercase hex with at least two digits
// (1 gives 0x01) and more when the word needs them (0x0100 gives 0x100). The text is empty before
// any read and after a failed one, which also zeroes the bytes.
TEST(MacRegisterMap, TextWhenValidOnly) {
  test::DeviceFakeLink link;
  link.SetBlock(0x0044, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E});
  TMacRegisterMap map;
  EXPECT_EQ(map.GetMacText(), "");
  ASSERT_EQ(map.Read(link), 0);
  EXPECT_EQ(link.Requests[0].First, 0x0044);
  EXPECT_EQ(link.Requests[0].Count, 6);
  EXPECT_EQ(map.GetMacText(), "0x00.0x1A.0x2B.0x3C.0x4D.0x5E");
  link.SetBlock(0x0044, {0x0100, 0xFFFF, 1, 2, 3, 0xab});
  ASSERT_EQ(map.Read(link), 0);
  EXPECT_EQ(map.GetMacText(), "0x100.0xFFFF.0x01.0x02.0x03.0xAB");
  link.Failures = {5};
  EXPECT_EQ(map.Read(link), 5);
  EXPECT_EQ(map.GetMacText(), "");
  EXPECT_EQ(map.MacBytes[5], 0);
}

}  // namespace
}  // namespace ovr
