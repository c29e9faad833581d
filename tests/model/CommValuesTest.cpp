/*
 * Tests the conversions between communication settings and catalogue ids or device values. Baud
 * rates and parity codes map to ids and back, with a fixed default for anything unknown. An IPv4
 * dotted text converts to a 32-bit value, with its first part in the top byte, and back. Text that
 * cannot be read as four parts from 0 to 255 must raise EConvertError.
 */
#include "model/CommValues.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Exceptions.h"

namespace ovr {
namespace {

TEST(CommValues, ListsInCatalogueOrder) {
  VectorItemList items;
  // The stale entry must be gone after filling, which shows that a Fill replaces the list rather
  // than appending to it.
  items.Add("stale", 1);
  FillBaudRateList(items);
  EXPECT_EQ(items.Objects(), (std::vector<int32_t>{4001, 4002, 4003, 4004, 4005, 4006}));
  FillParityList(items);
  EXPECT_EQ(items.Objects(), (std::vector<int32_t>{4060, 4061, 4062}));
}

TEST(CommValues, BaudRates) {
  // Each rate must map to its id, and that id must map back to the same rate.
  const std::pair<int32_t, BaudRateId> rows[] = {{2400, 4001},  {4800, 4002},  {9600, 4003},
                                                 {19200, 4004}, {38400, 4005}, {115200, 4006}};
  for (const auto& [rate, id] : rows) {
    EXPECT_EQ(BaudRateToId(rate), id);
    EXPECT_EQ(IdToBaudRate(id), rate);
  }
  // A rate with no id, such as 57600 or 0, falls back to 4003, the id of 9600. An id outside 4001
  // to 4006 likewise gives 9600.
  EXPECT_EQ(BaudRateToId(57600), 4003);
  EXPECT_EQ(BaudRateToId(0), 4003);
  EXPECT_EQ(IdToBaudRate(1000), 9600);
  EXPECT_EQ(IdToBaudRate(4007), 9600);
}

TEST(CommValues, Parities) {
  EXPECT_EQ(ParityCodeToId(0), 4060);
  EXPECT_EQ(ParityCodeToId(1), 4061);
  EXPECT_EQ(ParityCodeToId(2), 4062);
  EXPECT_EQ(ParityCodeToId(3), 4060);
  EXPECT_EQ(ParityCodeToId(255), 4060);
  EXPECT_EQ(IdToParityCode(4060), 0);
  EXPECT_EQ(IdToParityCode(4061), 1);
  EXPECT_EQ(IdToParityCode(4062), 2);
  EXPECT_EQ(IdToParityCode(1000), 0);
  for (ParityId id : {4060, 4061, 4062}) EXPECT_EQ(ParityCodeToId(IdToParityCode(id)), id);
}

TEST(CommValues, IpAddressToValue) {
  const std::pair<const char*, uint32_t> rows[] = {
      {"192.168.0.1", 0xC0A80001u}, {"255.255.0.0", 0xFFFF0000u}, {"0.0.0.0", 0u},
      {"255.255.255.255", 0xFFFFFFFFu}, {"10.0.0.254", 0x0A0000FEu}, {"127.0.0.1", 0x7F000001u},
  };
  for (const auto& [text, value] : rows) {
    EXPECT_EQ(GetDWordFromIpAdr(text), value) << text;
    EXPECT_EQ(GetIpAdrFromDWord(value), text);
  }
}

TEST(CommValues, IpAddressErrors) {
  // Missing dots or nothing after the third: the function's own message.
  for (const char* text : {"1.2.3", "1.2.3.", "", "1234", "1.2"}) {
    try {
      // Reaching the next line means no exception was raised, which counts as a failure.
      GetDWordFromIpAdr(text);
      ADD_FAILURE() << text;
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), "GetDWordFromIpAdr Error") << text;
    }
  }
  // Parts that are no number from 0 to 255 are refused instead of wrapped.
  for (const char* text : {"300.2.3.4", "1.2.3.256", "-1.2.3.4", "1.2.3.4.5", "a.b.c.d", "1..2.3", "...", "1.2.3.4 x"})
    EXPECT_THROW(GetDWordFromIpAdr(text), EConvertError) << text;
}

TEST(CommValues, IpValueToText) {
  EXPECT_EQ(GetIpAdrFromDWord(0xC0A80001u), "192.168.0.1");
  EXPECT_EQ(GetIpAdrFromDWord(0xFFFFFFFFu), "255.255.255.255");
  EXPECT_EQ(GetIpAdrFromDWord(0), "0.0.0.0");
  EXPECT_EQ(GetIpAdrFromDWord(0x01020304u), "1.2.3.4");
}

}  // namespace
}  // namespace ovr
