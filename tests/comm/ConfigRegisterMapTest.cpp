// Configuration images: metrology, RS485, Ethernet, output channels, frequency limitation, option cards.
#include <gtest/gtest.h>

#include <cmath>

#include "comm/ConfigRegisterMaps.h"
#include "comm/RegisterMapWords.h"
#include "tests/comm/DeviceFakeLink.h"

namespace ovr {
namespace {

// Writes the high word at `at` and the low word at `at + 1`, the order the maps decode.
void PutFloat(std::vector<uint16_t>& w, size_t at, float value) {
  const uint32_t bits = FloatToDWord(value);
  w[at] = HighWord(bits);
  w[at + 1] = LowWord(bits);
}

// Twelve words are read from 0xE000, and each 32-bit field is built high word first, so {0, 20000}
// gives 20000.
TEST(ParamRegisterMap, DecodesAndResets) {
  test::DeviceFakeLink link;
  link.SetBlock(0xE000, {0, 20000, 0, 100, 0, 1500, 0, 5, 0x3032, 0x3844, 1, 1});
  TParamRegisterMap map;
  ASSERT_EQ(map.Read(link), 0);
  EXPECT_EQ(link.Requests[0].First, 0xE000);
  EXPECT_EQ(link.Requests[0].Count, 12);
  EXPECT_TRUE(map.Valid);
  EXPECT_EQ(map.VtPrimary, 20000u);
  EXPECT_EQ(map.VtSecondary, 100u);
  EXPECT_EQ(map.CtPrimary, 1500u);
  EXPECT_EQ(map.CtSecondary, 5u);
  EXPECT_EQ(map.DiagramCode, 0x30323844u);
  EXPECT_EQ(map.FrequencyCode, 1);
  EXPECT_EQ(map.Sqrt3Flag, 1);

  // When the link fails with 13, Read returns that code, clears Valid and resets each field to a
  // fixed value instead of keeping the last good read.
  link.Failures = {13};
  EXPECT_EQ(map.Read(link), 13);
  EXPECT_FALSE(map.Valid);
  EXPECT_EQ(map.VtPrimary, 100u);
  EXPECT_EQ(map.VtSecondary, 100u);
  EXPECT_EQ(map.CtPrimary, 5000u);
  EXPECT_EQ(map.CtSecondary, 5u);
  EXPECT_EQ(map.DiagramCode, 0x30303120u);
  EXPECT_EQ(map.FrequencyCode, 0);
  EXPECT_EQ(map.Sqrt3Flag, 0);
}

// Decode works on a raw array without a link; {0x0001, 0x86A0} gives 65536 + 34464 = 100000.
TEST(ParamRegisterMap, LargeRatiosUseBothWords) {
  TParamRegisterMap map;
  const uint16_t w[12] = {0x0001, 0x86A0, 0xFFFF, 0xFFFF, 0, 0, 0, 0, 0, 0, 2, 0};
  map.Decode(w);
  EXPECT_EQ(map.VtPrimary, 100000u);
  EXPECT_EQ(map.VtSecondary, 0xFFFFFFFFu);
  EXPECT_EQ(map.FrequencyCode, 2);
}

// The block is six single-word fields at 0xE100; after a failure the fields fall back to Address
// 1, ParityCode 2, ResponseDelay 50 and BaudDiv100 96.
TEST(RS485RegisterMap, DecodesAndResets) {
  test::DeviceFakeLink link;
  link.SetBlock(0xE100, {17, 1, 1, 20, 1152, 0x4242});
  TRS485RegisterMap map;
  ASSERT_EQ(map.Read(link), 0);
  EXPECT_EQ(link.Requests[0].First, 0xE100);
  EXPECT_EQ(link.Requests[0].Count, 6);
  EXPECT_EQ(map.Address, 17);
  EXPECT_EQ(map.ParityCode, 1);
  EXPECT_EQ(map.StopBitsCode, 1);
  EXPECT_EQ(map.ResponseDelay, 20);
  EXPECT_EQ(map.BaudDiv100, 1152);
  EXPECT_EQ(map.Word5, 0x4242);
  link.Failures = {4};
  EXPECT_EQ(map.Read(link), 4);
  EXPECT_FALSE(map.Valid);
  EXPECT_EQ(map.Address, 1);
  EXPECT_EQ(map.ParityCode, 2);
  EXPECT_EQ(map.StopBitsCode, 0);
  EXPECT_EQ(map.ResponseDelay, 50);
  EXPECT_EQ(map.BaudDiv100, 96);
  EXPECT_EQ(map.Word5, 0);
}

// The layout is IP, mask, gateway (two words each, high first), then a one-word port; {0x0A00,
// 0x0005} gives 0x0A000005.
TEST(EthernetRegisterMap, MaskBeforeGateway) {
  test::DeviceFakeLink link;
  link.SetBlock(0xE200, {0x0A00, 0x0005, 0xFFFF, 0xFF00, 0x0A00, 0x00FE, 1502});
  TEthernetRegisterMap map;
  ASSERT_EQ(map.Read(link), 0);
  EXPECT_EQ(link.Requests[0].First, 0xE200);
  EXPECT_EQ(link.Requests[0].Count, 7);
  EXPECT_EQ(map.IpAddress, 0x0A000005u);
  EXPECT_EQ(map.SubnetMask, 0xFFFFFF00u);
  EXPECT_EQ(map.Gateway, 0x0A0000FEu);
  EXPECT_EQ(map.Port, 1502u);
  link.Failures = {12};
  EXPECT_EQ(map.Read(link), 12);
  EXPECT_EQ(map.IpAddress, 0xC0A80001u);
  EXPECT_EQ(map.SubnetMask, 0xFFFF0000u);
  EXPECT_EQ(map.Gateway, 0xC0A80002u);
  EXPECT_EQ(map.Port, 502u);
}

// Builds a 24-word channel block. Three float-plus-32-bit-word pairs start at 6, 10 and 14, and
// three output floats sit at 18, 20 and 22.
std::vector<uint16_t> VoieWords() {
  std::vector<uint16_t> w(24, 0);
  w[0] = 23;      // FP1
  w[1] = 0xFF01;  // only the low byte counts
  w[2] = 0x1204;
  w[3] = 15;
  w[4] = 10;
  w[5] = 0xDEAD;  // not part of the image
  PutFloat(w, 6, -0.5f);
  // Words 8 and 9 form the 32-bit word after RangeMin, so RangeMinWord is 1; words 16 and 17
  // likewise give RangeMaxWord 1.
  w[8] = 0;
  w[9] = 1;
  PutFloat(w, 10, 1.0f);
  PutFloat(w, 14, 0.5f);
  w[17] = 1;
  PutFloat(w, 18, -20.0f);
  PutFloat(w, 20, 0.0f);
  PutFloat(w, 22, 20.0f);
  return w;
}

// Channel blocks are 24 words apart: 0xE300 + 24 × channel, so channel 1 reads from 0xE318 and
// channel 3 from 0xE348.
TEST(VoieRegisterMap, EachChannelReadsItsBlock) {
  const uint16_t firsts[4] = {0xE300, 0xE318, 0xE330, 0xE348};
  for (int channel = 0; channel < 4; ++channel) {
    test::DeviceFakeLink link;
    link.SetBlock(firsts[channel], VoieWords());
    TVoieRegisterMap map;
    map.Channel = channel;
    ASSERT_EQ(map.Read(link), 0);
    ASSERT_EQ(link.Requests.size(), 1u);
    EXPECT_EQ(link.Requests[0].First, firsts[channel]);
    EXPECT_EQ(link.Requests[0].Count, 24);
    EXPECT_EQ(map.QuantityCode, 23);
    EXPECT_EQ(map.Channel, channel);
  }
}

// Only the low byte of words 1 and 2 is kept: 0xFF01 gives TransferCode 1, and 0x1204 gives
// ResponseIndex 4.
TEST(VoieRegisterMap, DecodesEveryField) {
  TVoieRegisterMap map;
  map.Channel = 2;
  const std::vector<uint16_t> w = VoieWords();
  map.Decode(w.data());
  EXPECT_EQ(map.QuantityCode, 23);
  EXPECT_EQ(map.TransferCode, 1);
  EXPECT_EQ(map.ResponseIndex, 4);
  EXPECT_EQ(map.OverrunMax, 15);
  EXPECT_EQ(map.OverrunMin, 10);
  EXPECT_EQ(map.RangeMin, -0.5f);
  EXPECT_EQ(map.RangeMinWord, 1u);
  EXPECT_EQ(map.RangeKnee, 1.0f);
  EXPECT_EQ(map.RangeKneeWord, 0u);
  EXPECT_EQ(map.RangeMax, 0.5f);
  EXPECT_EQ(map.RangeMaxWord, 1u);
  EXPECT_EQ(map.OutputMin, -20.0f);
  EXPECT_EQ(map.OutputKnee, 0.0f);
  EXPECT_EQ(map.OutputMax, 20.0f);
}

// Any channel outside 0 to 3 makes Read return 5 before sending a request, and Valid stays false.
TEST(VoieRegisterMap, ChannelOutsideRangeSendsNothing) {
  for (int channel : {-1, 4, 100}) {
    test::DeviceFakeLink link;
    TVoieRegisterMap map;
    map.Channel = channel;
    EXPECT_EQ(map.Read(link), 5);
    EXPECT_TRUE(link.Requests.empty());
    EXPECT_FALSE(map.Valid);
  }
}

// A failed read resets every decoded field to fixed values, for example 40, 50 and 60 for the
// ranges, but keeps the channel number.
TEST(VoieRegisterMap, FailedReadKeepsChannelAndResetValues) {
  test::DeviceFakeLink link;
  link.SetBlock(0xE318, VoieWords());
  TVoieRegisterMap map;
  map.Channel = 1;
  ASSERT_EQ(map.Read(link), 0);
  link.Failures = {12};
  EXPECT_EQ(map.Read(link), 12);
  EXPECT_EQ(map.Channel, 1);
  EXPECT_FALSE(map.Valid);
  EXPECT_EQ(map.QuantityCode, 10);
  EXPECT_EQ(map.TransferCode, 0);
  EXPECT_EQ(map.ResponseIndex, 2);
  EXPECT_EQ(map.OverrunMax, 20);
  EXPECT_EQ(map.OverrunMin, 20);
  EXPECT_EQ(map.RangeMin, 40.0f);
  EXPECT_EQ(map.RangeKnee, 50.0f);
  EXPECT_EQ(map.RangeMax, 60.0f);
  EXPECT_EQ(map.OutputMin, 4.0f);
  EXPECT_EQ(map.OutputKnee, 16.0f);
  EXPECT_EQ(map.OutputMax, 20.0f);
}

// The IEEE 754 patterns 0x7FC00000 (NaN) and 0x7F800000 (+infinity) are decoded unchanged, with no
// range or finiteness check.
TEST(VoieRegisterMap, NonFiniteFloatsAreKept) {
  TVoieRegisterMap map;
  std::vector<uint16_t> w = VoieWords();
  w[6] = 0x7FC0;
  w[7] = 0x0000;
  w[14] = 0x7F80;
  w[15] = 0x0000;
  map.Decode(w.data());
  EXPECT_TRUE(std::isnan(map.RangeMin));
  EXPECT_TRUE(std::isinf(map.RangeMax));
}

// A single word is read at 0xF878; a failure resets LimitCode to 0.
TEST(FreqLimitRegisterMap, DecodesAndResets) {
  test::DeviceFakeLink link;
  link.SetBlock(0xF878, {2});
  TFreqLimitRegisterMap map;
  ASSERT_EQ(map.Read(link), 0);
  EXPECT_EQ(link.Requests[0].First, 0xF878);
  EXPECT_EQ(link.Requests[0].Count, 1);
  EXPECT_EQ(map.LimitCode, 2);
  link.Failures = {12};
  EXPECT_EQ(map.Read(link), 12);
  EXPECT_EQ(map.LimitCode, 0);
}

// Six card codes are read from 0xF000 and kept as read, including the unrecognised 0x1234 and
// zero; a failed read sets them all to 0.
TEST(CarteRegisterMap, KeepsEveryCodeAsRead) {
  test::DeviceFakeLink link;
  link.SetBlock(0xF000, {0xB1, 0xC0, 0xD1, 0x1234, 0, 0xE1});
  TCarteRegisterMap map;
  ASSERT_EQ(map.Read(link), 0);
  EXPECT_EQ(link.Requests[0].First, 0xF000);
  EXPECT_EQ(link.Requests[0].Count, 6);
  EXPECT_EQ(map.CommCardCode, CardCodeEthernet);
  EXPECT_EQ(map.OutputCardCode[0], CardCodeOutput20mA);
  EXPECT_EQ(map.OutputCardCode[1], CardCodeOutput1V);
  EXPECT_EQ(map.OutputCardCode[2], 0x1234);
  EXPECT_EQ(map.OutputCardCode[3], 0);
  EXPECT_EQ(map.SupplyCardCode, CardCodeSupplyACDC);
  link.Failures = {16};
  EXPECT_EQ(map.Read(link), 16);
  EXPECT_EQ(map.CommCardCode, 0);
  EXPECT_EQ(map.OutputCardCode[1], 0);
  EXPECT_EQ(map.SupplyCardCode, 0);
}

}  // namespace
}  // namespace ovr
