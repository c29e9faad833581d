// The device object: its images start in their reset state, the channel images are numbered, and a
// configuration read goes block by block over the given link.
#include <gtest/gtest.h>

#include "comm/TOvrel2.h"
#include "tests/comm/DeviceFakeLink.h"

namespace ovr {
namespace {

// Checks a freshly built device: each of the four channel images carries its own index 0 to 3 as
// Channel, is not yet valid and starts at quantity code 10, while the other images start
// unvalidated or at fixed values, such as port 502 and baud divisor 96.
TEST(DeviceObject, StartsResetWithNumberedChannels) {
  TOvrel2 device;
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(device.VoieMap[static_cast<size_t>(c)].Channel, c);
    EXPECT_FALSE(device.VoieMap[static_cast<size_t>(c)].Valid);
    EXPECT_EQ(device.VoieMap[static_cast<size_t>(c)].QuantityCode, 10);
  }
  EXPECT_FALSE(device.IdentMap.Valid);
  EXPECT_EQ(device.IdentMap.SerialNumber, "");
  EXPECT_EQ(device.ParamMap.DiagramCode, 0x30303120u);
  EXPECT_EQ(device.RS485Map.BaudDiv100, 96);
  EXPECT_EQ(device.EthernetMap.Port, 502u);
  EXPECT_EQ(device.FreqLimitMap.LimitCode, 0);
  EXPECT_EQ(device.CarteMap.CommCardCode, 0);
  EXPECT_FALSE(device.MesureMap.Valid);
  EXPECT_FALSE(device.StatusMap.Valid);
}

// The fake link has an empty register image and no queued failures, so every Read returns 0 and
// the link keeps one read request per block, in call order, to compare with want.
TEST(DeviceObject, ReadsEachBlockFromItsRegister) {
  test::DeviceFakeLink link;
  TOvrel2 device;
  EXPECT_EQ(device.IdentMap.Read(link), 0);
  EXPECT_EQ(device.FreqLimitMap.Read(link), 0);
  EXPECT_EQ(device.CarteMap.Read(link), 0);
  EXPECT_EQ(device.ParamMap.Read(link), 0);
  EXPECT_EQ(device.RS485Map.Read(link), 0);
  EXPECT_EQ(device.EthernetMap.Read(link), 0);
  // The four channel blocks are read at 0xE300, 0xE318, 0xE330 and 0xE348, so each channel takes a
  // 24-word slot right after the previous one.
  for (TVoieRegisterMap& voie : device.VoieMap) EXPECT_EQ(voie.Read(link), 0);
  EXPECT_EQ(device.MesureMap.Read(link), 0);
  EXPECT_EQ(device.MesureFloatMap.Read(link), 0);
  EXPECT_EQ(device.StatusMap.Read(link), 0);
  EXPECT_EQ(device.StatusMap.ReadPresence(link), 0);
  EXPECT_EQ(device.VectorMap.Read(link), 0);
  // Entries are (first register, word count) in call order, and StatusMap gives two of them: Read
  // at 0x0060 for 22 words, then ReadPresence at 0x0074 for 2.
  const std::pair<uint16_t, uint16_t> want[] = {
      {0x0000, 26}, {0xF878, 1},  {0xF000, 6},  {0xE000, 12}, {0xE100, 6},   {0xE200, 7},  {0xE300, 24},
      {0xE318, 24}, {0xE330, 24}, {0xE348, 24}, {0x0500, 108}, {0x1514, 8}, {0x0060, 22}, {0x0074, 2},
      {0x2000, 18},
  };
  // ASSERT stops the test before the loop indexes Requests past its end when fewer requests were
  // made.
  ASSERT_EQ(link.Requests.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    EXPECT_FALSE(link.Requests[i].Write);
    EXPECT_EQ(link.Requests[i].First, want[i].first) << i;
    EXPECT_EQ(link.Requests[i].Count, want[i].second) << i;
  }
}

}  // namespace
}  // namespace ovr
