// The device object reads every block of every model from ovrel2-sim, over RTU and over TCP.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "comm/RegisterMapWords.h"
#include "comm/TBaseRegisterMap.h"
#include "comm/TOvrel2.h"
#include "model/DeviceModels.h"
#include "model/Diagrams.h"
#include "tests/sim/DeviceSimLink.h"

namespace ovr {
namespace {

using test::DeviceSimLink;
using test::Transport;

// One case of the parameterised read test: a model number and the transport to reach it over.
struct ModelCase {
  int number;  // 1..19
  Transport transport;
};

// Gives failures a readable parameter, for example number 7 over Rtu prints "MX07/Rtu".
void PrintTo(const ModelCase& c, std::ostream* out) {
  *out << "MX" << (c.number < 10 ? "0" : "") << c.number << "/" << test::TransportName(c.transport);
}

class DeviceReadTest : public ::testing::TestWithParam<ModelCase> {};

TEST_P(DeviceReadTest, ReadsEveryBlock) {
  const ModelCase c = GetParam();
  // Model ids are 1000 plus the number, so MX07 is 1007.
  const ModelId model = 1000 + c.number;
  const std::string name = std::string("MX") + (c.number < 10 ? "0" : "") + std::to_string(c.number);
  // The serial "SN" plus the number and firmware "2.3" given to the simulator are what the
  // identification checks below expect back.
  DeviceSimLink d(c.transport, {"--model", name, "--serial", "SN" + std::to_string(c.number), "--firmware", "2.3"});
  ASSERT_TRUE(d.ready());
  TOvrel2 device;
  TCommBase& link = d.link();

  // Identification: the serial number comes without its zero padding.
  ASSERT_EQ(device.IdentMap.Read(link), rc::Ok);
  EXPECT_EQ(ModelCodeToId(device.IdentMap.ModelCode), model);
  EXPECT_EQ(device.IdentMap.SerialNumber, "SN" + std::to_string(c.number));
  EXPECT_EQ(FormatVersionWord(device.IdentMap.FirmwareVersion), "2.3");
  EXPECT_GT(device.IdentMap.Date6To7, 25569.0);

  ASSERT_EQ(device.FreqLimitMap.Read(link), rc::Ok);
  EXPECT_EQ(device.FreqLimitMap.LimitCode, 0);

  // Option cards fit the model.
  ASSERT_EQ(device.CarteMap.Read(link), rc::Ok);
  const int card = GetModelCommCard(model);
  // Card 1 expects the RS485 card code, card 2 the Ethernet code, and any other model no
  // communication card (0).
  EXPECT_EQ(device.CarteMap.CommCardCode, card == 1 ? CardCodeRS485 : card == 2 ? CardCodeEthernet : 0);
  const int outputs = GetModelOutputCount(model);
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(device.CarteMap.OutputCardCode[static_cast<size_t>(k)], k < outputs ? CardCodeOutput20mA : 0) << k;
  EXPECT_EQ(device.CarteMap.SupplyCardCode, CardCodeSupplyACDC);

  // Metrology: a diagram the model offers.
  ASSERT_EQ(device.ParamMap.Read(link), rc::Ok);
  const DiagramId diagram = DiagramCodeToId(device.ParamMap.DiagramCode);
  // The read code must map to an id other than 1000, and that id must be among the diagrams listed
  // for the model and the diagram's network type.
  ASSERT_NE(diagram, 1000);
  VectorItemList diagrams;
  FillDiagramList(diagrams, model, GetNetworkTypeOfDiagram(diagram) - 2000);
  EXPECT_GE(IndexOfResId(diagrams, diagram), 0);
  EXPECT_GT(device.ParamMap.VtPrimary, 0u);
  EXPECT_GT(device.ParamMap.CtSecondary, 0u);
  EXPECT_EQ(device.ParamMap.FrequencyCode, 0);

  // The communication block of the model's card; the serial block shows the line in use.
  if (card == 1) {
    ASSERT_EQ(device.RS485Map.Read(link), rc::Ok);
    EXPECT_EQ(device.RS485Map.Address, 1);
    // The 38400 baud line set by DeviceSimLink reads back as 384, and codes 0 match the "none,1"
    // line it passes.
    EXPECT_EQ(device.RS485Map.BaudDiv100, 384);
    EXPECT_EQ(device.RS485Map.ParityCode, 0);
    EXPECT_EQ(device.RS485Map.StopBitsCode, 0);
  }
  if (card == 2) {
    ASSERT_EQ(device.EthernetMap.Read(link), rc::Ok);
    // The Ethernet block shows where the simulator listens.
    EXPECT_EQ(device.EthernetMap.IpAddress, 0x7F000001u);
    EXPECT_EQ(device.EthernetMap.Port, static_cast<uint32_t>(d.sim().tcpPort()));
    TMacRegisterMap mac;
    ASSERT_EQ(mac.Read(link), rc::Ok);
    // The MAC text writes each byte in hex with "0x" and joins the bytes with dots.
    EXPECT_EQ(mac.GetMacText(), "0x00.0x1A.0x2B.0x3C.0x4D.0x5E");
  }

  // Only the Voie blocks of the outputs the model has are read.
  for (int k = 0; k < outputs; ++k) {
    TVoieRegisterMap& voie = device.VoieMap[static_cast<size_t>(k)];
    ASSERT_EQ(voie.Read(link), rc::Ok) << k;
    EXPECT_GE(voie.QuantityCode, 1) << k;
    EXPECT_LE(voie.QuantityCode, 54) << k;
    EXPECT_LE(voie.TransferCode, 2) << k;
    EXPECT_LE(voie.ResponseIndex, 4) << k;
    EXPECT_TRUE(std::isfinite(voie.RangeMax)) << k;
    EXPECT_EQ(voie.OutputMax, 20.0f) << k;
  }

  // Live blocks: a loaded network on the configured diagram; a present input shows a value.
  ASSERT_EQ(device.MesureMap.Read(link), rc::Ok);
  EXPECT_NEAR(device.MesureMap.GetF(), 50.0, 0.1);
  ASSERT_EQ(device.StatusMap.Read(link), rc::Ok);
  ASSERT_EQ(device.StatusMap.ReadPresence(link), rc::Ok);
  EXPECT_NE(device.StatusMap.PresenceWord, 0);
  EXPECT_FALSE(device.StatusMap.PhaseOrderFault);
  for (int k = 0; k < 3; ++k) {
    if (device.StatusMap.Presence[static_cast<size_t>(k)]) {
      EXPECT_GT(device.MesureMap.GetV(k), 0.0) << k;
    }
    if (device.StatusMap.Presence[static_cast<size_t>(3 + k)]) {
      EXPECT_GT(device.MesureMap.GetU(k), 0.0) << k;
    }
    if (device.StatusMap.Presence[static_cast<size_t>(6 + k)]) {
      EXPECT_GT(device.MesureMap.GetI(k), 0.0) << k;
    }
  }
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(device.StatusMap.Forced[static_cast<size_t>(k)]);
  ASSERT_EQ(device.MesureFloatMap.Read(link), rc::Ok);
  // The total power at index 3 must be positive in both the float block and MesureMap for the
  // simulated load.
  EXPECT_GT(device.MesureFloatMap.GetP(3), 0.0);  // a receiving load
  EXPECT_GT(device.MesureMap.GetP(3), 0.0);
  ASSERT_EQ(device.VectorMap.Read(link), rc::Ok);
  for (float a : device.VectorMap.Angle) {
    EXPECT_GE(a, 0.0f);
    EXPECT_LT(a, 6.2832f);
  }
}

// Gives 38 cases: numbers 1 to 19 for each of the two transports.
std::vector<ModelCase> AllModels() {
  std::vector<ModelCase> cases;
  for (Transport t : {Transport::Rtu, Transport::Tcp})
    for (int n = 1; n <= 19; ++n) cases.push_back({n, t});
  return cases;
}

// Generated names such as "RtuMX07" may hold only letters, digits and underscores, so they differ
// from the PrintTo text.
INSTANTIATE_TEST_SUITE_P(EveryModel, DeviceReadTest, ::testing::ValuesIn(AllModels()),
                         [](const auto& info) {
                           std::string n = std::to_string(info.param.number);
                           return std::string(test::TransportName(info.param.transport)) + "MX" +
                                  (n.size() == 1 ? "0" : "") + n;
                         });

// A 400 Hz device reports its limitation and its frequency.
TEST(DeviceRead, FourHundredHertzDevice) {
  // "--freq-limit 2" must show up as LimitCode 2, FrequencyCode 2 and a measured frequency near
  // 400 Hz.
  DeviceSimLink d(Transport::Rtu, {"--model", "MX09", "--freq-limit", "2"});
  ASSERT_TRUE(d.ready());
  TOvrel2 device;
  ASSERT_EQ(device.FreqLimitMap.Read(d.link()), rc::Ok);
  EXPECT_EQ(device.FreqLimitMap.LimitCode, 2);
  ASSERT_EQ(device.ParamMap.Read(d.link()), rc::Ok);
  EXPECT_EQ(device.ParamMap.FrequencyCode, 2);
  ASSERT_EQ(device.MesureMap.Read(d.link()), rc::Ok);
  EXPECT_NEAR(device.MesureMap.GetF(), 400.0, 0.1);
}

// A block outside the device's map is refused with the device's exception.
TEST(DeviceRead, RegistersOutsideTheMap) {
  DeviceSimLink d(Transport::Tcp, {"--model", "MX19"});
  ASSERT_TRUE(d.ready());
  uint16_t words[4] = {};
  // 0x0100 lies outside the map, four words from 0x0018 run past the identification block, and one
  // word at 0xF878 is inside.
  EXPECT_EQ(d.link().ReadRegisters(0x0100, 2, words), rc::InvalidAddress);
  EXPECT_EQ(d.link().ReadRegisters(0x0018, 4, words), rc::InvalidAddress);  // runs past the identification
  EXPECT_EQ(d.link().ReadRegisters(0xF878, 1, words), rc::Ok);
}

}  // namespace
}  // namespace ovr
