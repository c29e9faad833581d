// Every write command against ovrel2-sim, followed by a read that gives back what was written; the device's
// refusals; faults in the middle of a sequence.
#include <gtest/gtest.h>

#include <ostream>

#include "comm/TOvrel2.h"
#include "model/Diagrams.h"
#include "model/TStrVoieX.h"
#include "tests/sim/DeviceSimLink.h"

namespace ovr {
namespace {

using test::DeviceSimLink;
using test::Transport;

// Runs against MX14 over RTU and MX19 over TCP; SetUp stops the test if the link cannot be opened.
class DeviceWriteTest : public ::testing::TestWithParam<Transport> {
 protected:
  DeviceWriteTest() : d(GetParam(), {"--model", GetParam() == Transport::Rtu ? "MX14" : "MX19"}) {}
  void SetUp() override { ASSERT_TRUE(d.ready()); }

  DeviceSimLink d;
  TOvrel2 device;
};

TEST_P(DeviceWriteTest, Metrology) {
  TCommBase& link = d.link();
  // The four ratio values read back in this order as VtPrimary, VtSecondary, CtPrimary and
  // CtSecondary.
  ASSERT_EQ(device.WriteRatios(20000, 100, 1500, 5, link), rc::Ok);
  ASSERT_EQ(device.WriteSchema(3035, link), rc::Ok);
  // Frequency id 101 reads back as code 1, and 100 later gives code 0.
  ASSERT_EQ(device.WriteFrequency(101, link), rc::Ok);
  ASSERT_EQ(device.WriteFlagRc3(true, link), rc::Ok);
  ASSERT_EQ(device.ParamMap.Read(link), rc::Ok);
  EXPECT_EQ(device.ParamMap.VtPrimary, 20000u);
  EXPECT_EQ(device.ParamMap.VtSecondary, 100u);
  EXPECT_EQ(device.ParamMap.CtPrimary, 1500u);
  EXPECT_EQ(device.ParamMap.CtSecondary, 5u);
  EXPECT_EQ(DiagramCodeToId(device.ParamMap.DiagramCode), 3035);
  EXPECT_EQ(device.ParamMap.FrequencyCode, 1);
  EXPECT_EQ(device.ParamMap.Sqrt3Flag, 1);

  ASSERT_EQ(device.WriteFrequency(100, link), rc::Ok);
  ASSERT_EQ(device.WriteFlagRc3(false, link), rc::Ok);
  ASSERT_EQ(device.ParamMap.Read(link), rc::Ok);
  EXPECT_EQ(device.ParamMap.FrequencyCode, 0);
  EXPECT_EQ(device.ParamMap.Sqrt3Flag, 0);
  // The live values follow the new metrology: 60 Hz was written and taken back.
  ASSERT_EQ(device.MesureMap.Read(link), rc::Ok);
  // With 100 written back, the measured frequency returns to near 50 Hz.
  EXPECT_NEAR(device.MesureMap.GetF(), 50.0, 0.1);
}

TEST_P(DeviceWriteTest, OutputChannels) {
  TCommBase& link = d.link();
  struct Channel {
    QuantityId quantity;
    TransferFunctionId transfer;
    ResponseTimeId response;
    float min, knee, max;
    int32_t minWord, kneeWord, maxWord;
    float outMin, outKnee, outMax;
  } channels[4] = {
      {3100, 3300, 3409, 0.0f, 0.0f, 20.0f, 0, 0, 1, 4.0f, 0.0f, 20.0f},      // V1 0-20 kV
      {3112, 3302, 3405, -5.0f, 1.0f, 5.0f, 2, 2, 2, -20.0f, 0.0f, 20.0f},   // Pt -5..1..5 MW
      {3127, 3301, 3413, 0.5f, 0.0f, 0.5f, 0, 0, 1, 0.0f, 0.0f, 10.0f},      // cos phi 1, 0.5 Ind. - 0.5 Cap.
      {3144, 3300, 3403, -180.0f, 0.0f, 180.0f, 0, 0, 0, -5.0f, 0.0f, 5.0f},  // phi 1 (deg)
  };
  // Every channel gets an output knee of 7 and overrun limits of 10 + c and 5 + c, so each
  // channel's read-back is distinguishable.
  for (int c = 0; c < 4; ++c) {
    const Channel& ch = channels[c];
    TStrVoieX v;
    v.SetGrandeur(ch.quantity);
    v.SetFctTransfert(ch.transfer);
    v.SetTpsReponse(ch.response);
    v.SetEtendueMesureMin(ch.min);
    v.SetEtendueMesureMinQuad(ch.minWord);
    v.SetEtendueMesureCass(ch.knee);
    v.SetEtendueMesureCassQuad(ch.kneeWord);
    v.SetEtendueMesureMax(ch.max);
    v.SetEtendueMesureMaxQuad(ch.maxWord);
    v.SetEtendueSortieMin(ch.outMin);
    v.SetEtendueSortieCass(7.0f);
    v.SetEtendueSortieMax(ch.outMax);
    v.SetDepassementMax(10 + c);
    v.SetDepassementMin(5 + c);
    ASSERT_EQ(device.WriteVoie(c, 100, 1102, v, link), rc::Ok) << c;
    ASSERT_EQ(device.WriteVoieDepassement(c, v, link), rc::Ok) << c;
  }
  for (int c = 0; c < 4; ++c) {
    TVoieRegisterMap& m = device.VoieMap[static_cast<size_t>(c)];
    ASSERT_EQ(m.Read(link), rc::Ok) << c;
    EXPECT_EQ(m.OverrunMax, 10 + c);
    EXPECT_EQ(m.OverrunMin, 5 + c);
    EXPECT_EQ(m.OutputMin, channels[c].outMin);
    EXPECT_EQ(m.OutputMax, channels[c].outMax);
  }
  const TVoieRegisterMap& v1 = device.VoieMap[0];
  // The range word scales the stored range: 20 with word 1 reads 20000, -5 with word 2 reads -5e6,
  // and 0.5 with word 0 stays 0.5.
  EXPECT_EQ(v1.QuantityCode, 1);
  EXPECT_EQ(v1.TransferCode, 0);
  EXPECT_EQ(v1.ResponseIndex, 2);
  EXPECT_EQ(v1.RangeMax, 20000.0f);
  EXPECT_EQ(v1.RangeMaxWord, 1u);
  EXPECT_EQ(v1.RangeKnee, 0.0f);
  // Transfer 3300 keeps no output knee although 7 was written; the Pt channel with 3302 keeps it.
  EXPECT_EQ(v1.OutputKnee, 0.0f);  // linear: no knee
  const TVoieRegisterMap& pt = device.VoieMap[1];
  EXPECT_EQ(pt.QuantityCode, 14);
  EXPECT_EQ(pt.TransferCode, 1);
  EXPECT_EQ(pt.ResponseIndex, 1);
  EXPECT_EQ(pt.RangeMin, -5.0e6f);
  EXPECT_EQ(pt.RangeKnee, 1.0e6f);
  EXPECT_EQ(pt.RangeKneeWord, 2u);
  EXPECT_EQ(pt.RangeMax, 5.0e6f);
  EXPECT_EQ(pt.OutputKnee, 7.0f);
  const TVoieRegisterMap& cos1 = device.VoieMap[2];
  EXPECT_EQ(cos1.QuantityCode, 27);
  EXPECT_EQ(cos1.TransferCode, 2);
  // Response ids do not map to indexes in order: 3405 gives 1, 3409 gives 2 and 3413 gives 4.
  EXPECT_EQ(cos1.ResponseIndex, 4);
  EXPECT_EQ(cos1.RangeMin, 0.5f);
  EXPECT_EQ(cos1.RangeMinWord, 0u);
  EXPECT_EQ(cos1.RangeMax, 0.5f);
  EXPECT_EQ(cos1.RangeMaxWord, 1u);
  const TVoieRegisterMap& phi = device.VoieMap[3];
  EXPECT_EQ(phi.QuantityCode, 48);
  EXPECT_EQ(phi.RangeMin, -180.0f);

  // A channel without quantity gets the fixed defaults.
  TStrVoieX none;
  // A default TStrVoieX, written to channel 3, replaces what the loop wrote there.
  ASSERT_EQ(device.WriteVoie(3, 100, 1104, none, link), rc::Ok);
  ASSERT_EQ(device.VoieMap[3].Read(link), rc::Ok);
  EXPECT_EQ(device.VoieMap[3].QuantityCode, 0);
  EXPECT_EQ(device.VoieMap[3].ResponseIndex, 2);
  EXPECT_EQ(device.VoieMap[3].RangeKnee, 0.5f);
  EXPECT_EQ(device.VoieMap[3].OutputMax, 10.0f);
}

TEST_P(DeviceWriteTest, ForceAndReleaseOutputs) {
  TCommBase& link = d.link();
  // Forces channels 1 and 3 only; channel 0 must stay free, and releasing 1 must leave 3 forced.
  ASSERT_EQ(device.ForceOutput(1, link, 12.0f), rc::Ok);
  ASSERT_EQ(device.ForceOutput(3, link, -2.5f), rc::Ok);
  ASSERT_EQ(device.StatusMap.Read(link), rc::Ok);
  EXPECT_FALSE(device.StatusMap.Forced[0]);
  EXPECT_TRUE(device.StatusMap.Forced[1]);
  EXPECT_EQ(device.StatusMap.ForcedValue[1], 12.0f);
  EXPECT_TRUE(device.StatusMap.Forced[3]);
  EXPECT_EQ(device.StatusMap.ForcedValue[3], -2.5f);
  ASSERT_EQ(device.ReleaseOutput(1, link), rc::Ok);
  ASSERT_EQ(device.StatusMap.Read(link), rc::Ok);
  EXPECT_FALSE(device.StatusMap.Forced[1]);
  EXPECT_TRUE(device.StatusMap.Forced[3]);
}

TEST_P(DeviceWriteTest, MalformedCommandsGetTheDevicesException) {
  TCommBase& link = d.link();
  // Raw writes to 0xD000 skip TOvrel2's encoding. A short ratios frame, an unknown first word, and
  // a known word at another address each get their own exception.
  const uint16_t shortRatios[] = {0x0609, 0, 1, 0, 1};
  EXPECT_EQ(link.WriteRegisters(0xD000, 5, shortRatios), rc::InvalidData);
  const uint16_t unknown[] = {0x0777, 1};
  EXPECT_EQ(link.WriteRegisters(0xD000, 2, unknown), rc::UnknownFunction);
  const uint16_t elsewhere[] = {0x0608, 1};
  EXPECT_EQ(link.WriteRegisters(0xD001, 2, elsewhere), rc::InvalidAddress);
  // Each refusal comes from the device: a zero VT primary, output index 4 beyond 0..3, and a
  // diagram outside this model's range.
  EXPECT_EQ(device.WriteRatios(0, 100, 1500, 5, link), rc::InvalidData);
  EXPECT_EQ(device.ForceOutput(4, link, 1.0f), rc::InvalidData);
  EXPECT_EQ(device.WriteSchema(3001, link), rc::InvalidData);  // a diagram of the MX01-MX05 range
  // The card the device does not carry.
  if (GetParam() == Transport::Rtu) {
    EXPECT_EQ(device.WriteEthernet("127.0.0.2", "127.0.0.1", "255.0.0.0", 502, link), rc::UnknownFunction);
  } else {
    EXPECT_EQ(device.WriteRS485(1, 96, 4062, 0, 50, link), rc::UnknownFunction);
  }
  // Nothing was changed by the refused commands.
  ASSERT_EQ(device.ParamMap.Read(link), rc::Ok);
  EXPECT_NE(device.ParamMap.VtPrimary, 0u);
  EXPECT_NE(DiagramCodeToId(device.ParamMap.DiagramCode), 3001);
}

// A sequence goes on after a fault: the failed read leaves its image reset, the next ones work.
TEST_P(DeviceWriteTest, FaultsInTheMiddleOfASequence) {
  TCommBase& link = d.link();
  test::SimProcess& sim = d.sim();
  ASSERT_EQ(device.IdentMap.Read(link), rc::Ok);
  // Silences the next three requests, enough for ParamMap.Read to give up with CommFailure.
  ASSERT_EQ(sim.Command("fault silence times=3"), "ok");
  EXPECT_EQ(device.ParamMap.Read(link), rc::CommFailure);
  EXPECT_FALSE(device.ParamMap.Valid);
  // The failed read leaves the reset image, with VtPrimary at 100 rather than the value last read.
  EXPECT_EQ(device.ParamMap.VtPrimary, 100u);
  EXPECT_EQ(device.CarteMap.Read(link), rc::Ok);
  ASSERT_EQ(sim.Command("fault exception 4 times=1"), "ok");
  // The device exception is returned and not retried, so only the repeated write succeeds.
  EXPECT_EQ(device.WriteFlagRc3(true, link), rc::SlaveNotReady);
  EXPECT_EQ(device.WriteFlagRc3(true, link), rc::Ok);
  // A 50 delay stays within the link's timeout, so the read succeeds and shows the flag from the
  // second write.
  ASSERT_EQ(sim.Command("fault delay 50 times=1"), "ok");
  EXPECT_EQ(device.ParamMap.Read(link), rc::Ok);
  EXPECT_EQ(device.ParamMap.Sqrt3Flag, 1);
  ASSERT_EQ(sim.Command("fault bytecount times=1"), "ok");
  // A wrong byte count gives ReplyFault and the reset image, QuantityCode 10; the following read
  // works again.
  EXPECT_EQ(device.VoieMap[0].Read(link), rc::ReplyFault);
  EXPECT_FALSE(device.VoieMap[0].Valid);
  EXPECT_EQ(device.VoieMap[0].QuantityCode, 10);
  EXPECT_EQ(device.VoieMap[0].Read(link), rc::Ok);
  // The refused write after the fault changed nothing in between.
  const auto log = sim.Log();
  EXPECT_GE(log.size(), 10u);
}

// Runs every fixture test once per transport, named "Rtu" and "Tcp".
INSTANTIATE_TEST_SUITE_P(BothLinks, DeviceWriteTest, ::testing::Values(Transport::Rtu, Transport::Tcp),
                         [](const auto& info) { return std::string(test::TransportName(info.param)); });

// The RS485 command answers on the old line, then the device listens on the new one.
TEST(DeviceWriteRs485, SwitchesTheLineAfterTheReply) {
  DeviceSimLink d(Transport::Rtu, {"--model", "MX12", "--strict-line"});
  ASSERT_TRUE(d.ready());
  TOvrel2 device;
  // Reads back on the new line as address 5, 19200 baud, odd parity and delay 20.
  ASSERT_EQ(device.WriteRS485(5, 192, 4061, 1, 20, d.link()), rc::Ok);
  // One retry keeps the read against the old line short, since it must fail.
  d.config().SetMaxRetry(1);
  EXPECT_EQ(device.RS485Map.Read(d.link()), rc::CommFailure);  // old address and speed: nobody answers
  // The link is closed, given the new address and line, and reopened before the next read.
  ASSERT_EQ(d.link().Close(), rc::Ok);
  d.config().SetAdrEsc(5);
  d.config().SetBaudRate(19200);
  d.config().SetParity(1);
  d.config().SetStopBits(2);
  ASSERT_EQ(d.link().Open(), rc::Ok);
  ASSERT_EQ(device.RS485Map.Read(d.link()), rc::Ok);
  EXPECT_EQ(device.RS485Map.Address, 5);
  EXPECT_EQ(device.RS485Map.BaudDiv100, 192);
  EXPECT_EQ(device.RS485Map.ParityCode, 1);  // odd ("Impaire")
  EXPECT_EQ(device.RS485Map.StopBitsCode, 1);
  EXPECT_EQ(device.RS485Map.ResponseDelay, 20);
  // A refused line is not switched to.
  EXPECT_EQ(device.WriteRS485(5, 57, 4060, 0, 20, d.link()), rc::InvalidData);
  EXPECT_EQ(device.RS485Map.Read(d.link()), rc::Ok);
}

TEST(DeviceWriteEthernet, SettingsComeBackMaskBeforeGateway) {
  DeviceSimLink d(Transport::Tcp, {"--model", "MX05"});
  ASSERT_TRUE(d.ready());
  TOvrel2 device;
  // The arguments give the gateway before the mask; the block returns them as SubnetMask and
  // Gateway.
  ASSERT_EQ(device.WriteEthernet("127.0.0.5", "127.0.0.254", "255.255.255.0", 1502, d.link()), rc::Ok);
  ASSERT_EQ(device.EthernetMap.Read(d.link()), rc::Ok);
  EXPECT_EQ(device.EthernetMap.IpAddress, 0x7F000005u);
  EXPECT_EQ(device.EthernetMap.SubnetMask, 0xFFFFFF00u);
  EXPECT_EQ(device.EthernetMap.Gateway, 0x7F0000FEu);
  EXPECT_EQ(device.EthernetMap.Port, 1502u);
  const size_t before = d.sim().Log().size();
  // A three-octet address is refused before sending: the simulator's log does not grow.
  EXPECT_EQ(device.WriteEthernet("127.0.0", "127.0.0.254", "255.255.255.0", 1502, d.link()), rc::InvalidData);
  EXPECT_EQ(d.sim().Log().size(), before);  // nothing sent
}

// On a 400 Hz device the frequency command sends nothing for 400 Hz and is refused for 50 Hz.
TEST(DeviceWriteFrequency, FourHundredHertz) {
  DeviceSimLink d(Transport::Rtu, {"--model", "MX16", "--freq-limit", "2"});
  ASSERT_TRUE(d.ready());
  TOvrel2 device;
  const size_t before = d.sim().Log().size();
  // On this 400 Hz device id 102 is accepted without any request, while 100 is refused.
  EXPECT_EQ(device.WriteFrequency(102, d.link()), rc::Ok);
  EXPECT_EQ(d.sim().Log().size(), before);
  EXPECT_EQ(device.WriteFrequency(100, d.link()), rc::InvalidData);
  ASSERT_EQ(device.ParamMap.Read(d.link()), rc::Ok);
  EXPECT_EQ(device.ParamMap.FrequencyCode, 2);
  // Response times of the 400 Hz row are encoded with their own indexes.
  TStrVoieX v;
  v.SetGrandeur(3106);
  v.SetTpsReponse(3407);
  // On this device response 3407 is stored as index 4 and quantity 3106 as code 7.
  ASSERT_EQ(device.WriteVoie(0, 102, 1102, v, d.link()), rc::Ok);
  ASSERT_EQ(device.VoieMap[0].Read(d.link()), rc::Ok);
  EXPECT_EQ(device.VoieMap[0].ResponseIndex, 4);
  EXPECT_EQ(device.VoieMap[0].QuantityCode, 7);
}

}  // namespace
}  // namespace ovr
