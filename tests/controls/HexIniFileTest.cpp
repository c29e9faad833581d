/*
 * Checks WriteHexInteger and ReadHexInteger against an IniFile in a temporary folder. Written
 * values come back as "0x" plus eight upper-case digits. Reads accept decimal and several hex
 * forms, and fall back to the default on anything else. A null ini object touches no file.
 */
#include <gtest/gtest.h>

#include "controls/HexIniFile.h"
#include "platform/Paths.h"
#include "tests/common/TestEnv.h"

namespace ovr {
namespace {

class HexIniFileTest : public ::testing::Test {
 protected:
  test::TempDir dir_;
  // dir_ is declared first, so it is built before ini_ takes its file name from it.
  IniFile ini_{dir_.file("gauges.ini")};
};

TEST_F(HexIniFileTest, WritesEightUpperCaseDigitsAndReadsThemBack) {
  struct Case {
    int32_t value;
    const char* text;
  } cases[] = {
      {255, "0x000000FF"},
      {0, "0x00000000"},
      {0x00FFEEDD, "0x00FFEEDD"},
      {static_cast<int32_t>(0x8000000Fu), "0x8000000F"},  // a system colour: negative as a signed integer
      {-1, "0xFFFFFFFF"},
      {INT32_MIN, "0x80000000"},
  };
  for (const auto& c : cases) {
    WriteHexInteger(&ini_, "Galvanometre_1", "ColorBack", c.value);
    EXPECT_EQ(ini_.ReadString("Galvanometre_1", "ColorBack", ""), c.text);
    // The default 7 equals none of the case values, so a read that fell back would fail here.
    EXPECT_EQ(ReadHexInteger(&ini_, "Galvanometre_1", "ColorBack", 7), c.value) << c.text;
  }
}

TEST_F(HexIniFileTest, ReadsDecimalTextAndFallsBackToTheDefault) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"16773360", 16773360}, {"0x1f", 31},  {"0XFF", 255}, {"$FF", 255}, {"-5", -5},
      {"0x", 7},              {"red", 7},    {"", 7},       {"0x1G", 7},  {"0x123456789", 7},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(ini_.WriteString("G", "Color", c.text));
    // In this table 7 marks texts that must fall back. "0x123456789" has nine hex digits, more
    // than 32 bits hold.
    EXPECT_EQ(ReadHexInteger(&ini_, "G", "Color", 7), c.value) << c.text;
  }
  EXPECT_EQ(ReadHexInteger(&ini_, "G", "Missing", -9), -9);
}

TEST_F(HexIniFileTest, WithoutAnIniObjectNothingIsTouched) {
  EXPECT_EQ(ReadHexInteger(nullptr, "G", "Color", 42), 42);
  WriteHexInteger(nullptr, "G", "Color", 1);
  EXPECT_FALSE(FileExists(ini_.FileName()));
}

}  // namespace
}  // namespace ovr
