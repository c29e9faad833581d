// The code tables between the device's register images and the configuration records, without a device.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <utility>

#include "comm/DeviceRecordMapping.h"

namespace ovr {
namespace {

// Codes outside each table give an empty result: output card codes 0, 0xC3, 0xB0 and 0xFFFF,
// frequency code 3, parity 3 and transfer code 3, while supply card code 0 gives 1000.
TEST(DeviceRecordTables, DeviceCodesToConfigurationValues) {
  EXPECT_EQ(SupplyCardCodeToId(0xE0), 4041);
  EXPECT_EQ(SupplyCardCodeToId(0xE1), 4040);
  EXPECT_EQ(SupplyCardCodeToId(0), 1000);
  const std::pair<uint16_t, OutputRangeId> outputs[] = {
      {0xC0, 1102}, {0xC1, 1101}, {0xC2, 1100}, {0xD0, 1104}, {0xD1, 1103}};
  for (const auto& [code, range] : outputs) EXPECT_EQ(OutputCardCodeToRange(code), range) << code;
  for (uint16_t bad : {0x00, 0xC3, 0xB0, 0xFFFF}) EXPECT_FALSE(OutputCardCodeToRange(bad)) << bad;
  // The limitation is not the code plus one for every code: 0 gives 1 and 2 gives 3, but 3 gives
  // 0.
  EXPECT_EQ(FreqLimitCodeToLimitation(0), 1);
  EXPECT_EQ(FreqLimitCodeToLimitation(2), 3);
  EXPECT_EQ(FreqLimitCodeToLimitation(3), 0);
  EXPECT_EQ(FrequencyCodeToId(1), 101);
  EXPECT_EQ(FrequencyCodeToId(2), 102);
  EXPECT_FALSE(FrequencyCodeToId(3));
  // The kind passed here picks the comm card: kind 0 expects no comm card code, kind 1 expects
  // 0xB0 and kind 2 expects 0xB1.
  EXPECT_EQ(CommCardOfKind(0), 4050);
  EXPECT_EQ(CommCardOfKind(1), 4052);
  EXPECT_EQ(CommCardOfKind(2), 4051);
  EXPECT_FALSE(ExpectedCommCardCode(0));
  EXPECT_EQ(ExpectedCommCardCode(1), 0xB0);
  EXPECT_EQ(ExpectedCommCardCode(2), 0xB1);
  EXPECT_EQ(DeviceParityToId(2), 4062);
  EXPECT_FALSE(DeviceParityToId(3));
  EXPECT_EQ(TransferCodeToId(1), 3302);
  EXPECT_EQ(TransferCodeToId(2), 3301);
  EXPECT_FALSE(TransferCodeToId(3));
}

// Each listed speed divided by 100 maps to its id and back again, and unlisted inputs on both
// sides fall to the same pair: divisor 576 gives id 4003, and id 1000 gives divisor 96, the
// divisor that 4003 maps to.
TEST(DeviceRecordTables, BaudRatesBothWays) {
  const std::pair<uint16_t, BaudRateId> bauds[] = {{24, 4001},  {48, 4002},  {96, 4003},
                                                   {192, 4004}, {384, 4005}, {1152, 4006}};
  for (const auto& [div, id] : bauds) {
    EXPECT_EQ(BaudDiv100ToId(div), id) << div;
    EXPECT_EQ(BaudIdToDiv100(id), div) << id;
  }
  EXPECT_EQ(BaudDiv100ToId(576), 4003);
  EXPECT_EQ(BaudIdToDiv100(1000), 96);
}

// The same index gives a different id at each frequency: index 4 gives 3413 at 100, 3412 at 101
// and 3407 at 102. Inputs outside these cases still give an id: index 9 at 102 gives 3402, index
// -1 at 100 gives 3409, frequency 1000 gives 3411, and index 5 at 101 gives 3408, the same as
// index 2.
TEST(DeviceRecordTables, ResponseIndexByFrequency) {
  struct Case {
    int index;
    FrequencyId frequency;
    ResponseTimeId expected;
  } cases[] = {{0, 100, 3403}, {4, 100, 3413}, {2, 101, 3408}, {4, 101, 3412}, {0, 102, 3400},
               {4, 102, 3407}, {9, 102, 3402}, {-1, 100, 3409}, {3, 1000, 3411}, {5, 101, 3408}};
  for (const Case& c : cases)
    EXPECT_EQ(ResponseIndexToId(c.index, c.frequency), c.expected) << c.index << " " << c.frequency;
}

// ScaleByPrefix divides by 1000 once per prefix step and takes the prefix by reference. So 2500000
// with prefix 2 becomes 2.5, 20000 with 1 becomes 20, and 3e9 with 3 becomes 3. Prefixes 4 and -1
// leave the value as it was and reset the prefix to 0.
TEST(DeviceRecordTables, ScaleByPrefix) {
  struct Case {
    double value;
    int32_t prefix;
    double expected;
    int32_t expectedPrefix;
  } cases[] = {{2500000, 2, 2.5, 2}, {20000, 1, 20, 1}, {3e9, 3, 3, 3}, {7, 0, 7, 0}, {7, 4, 7, 0}, {7, -1, 7, 0}};
  for (const Case& c : cases) {
    int32_t prefix = c.prefix;
    EXPECT_DOUBLE_EQ(ScaleByPrefix(c.value, prefix), c.expected) << c.value << " " << c.prefix;
    EXPECT_EQ(prefix, c.expectedPrefix);
  }
}

// ---- blocks into the records ---------------------------------------------------------------------------------

TEST(DeviceRecordBlocks, CardsGiveTheOutputTypeAndTheFaults) {
  // Each case starts from output type 1100 with the comm fault and channel 0's card fault set, so
  // the expectations show ApplyCards overwriting them. An output code outside the table faults
  // only its own slot. A slot 0 code outside the table leaves type 1099. A comm code other than
  // the model's expected one sets the comm fault. An empty channelFaults means all four are false.
  struct Case {
    const char* name;
    ModelId model;
    uint16_t comm;
    std::array<uint16_t, 4> outputs;
    OutputRangeId type;
    bool fault, commFault;
    std::array<bool, 4> channelFaults;
  } cases[] = {
      {"fits", 1014, 0xB0, {0xC0, 0xC0, 0xC0, 0xC0}, 1102, false, false, {}},
      {"first known card", 1009, 0, {0xC1, 0x00, 0xC0, 0xC0}, 1101, true, false, {false, true, false, false}},
      {"Ethernet card on an RS485 model", 1012, 0xB1, {0xD0, 0xD0, 0, 0}, 1104, true, true, {}},
      {"no card expected", 1007, 0xB1, {0xD1, 0xD1, 0, 0}, 1103, false, false, {}},
      {"only unknown cards", 1008, 0, {0x11, 0x12, 0x13, 0xC0}, 1099, true, false, {true, true, true, false}},
  };
  for (const Case& c : cases) {
    TStrCfgIhm cfg;
    cfg.Description.SetModel(c.model);
    cfg.Description.SetOutputType(1100);
    cfg.Comm.SetCommCardFault(true);
    cfg.GetVoie(0)->SetCardFault(true);
    TCarteRegisterMap cards;
    cards.CommCardCode = c.comm;
    cards.OutputCardCode = c.outputs;
    cards.SupplyCardCode = 0xE0;
    // ApplyCards returns true in these cases exactly when the comm fault or some channel fault is
    // set, and supply code 0xE0 always gives 4041.
    EXPECT_EQ(ApplyCards(cards, cfg), c.fault) << c.name;
    EXPECT_EQ(cfg.Description.OutputType(), c.type) << c.name;
    EXPECT_EQ(cfg.Description.CarteAlim(), 4041) << c.name;
    EXPECT_EQ(cfg.Comm.CommCardFault(), c.commFault) << c.name;
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(cfg.GetVoie(i)->CardFault(), c.channelFaults[static_cast<size_t>(i)]) << c.name << i;
  }
}

// Model 1010, with comm code 0xB0 and the output codes left at their defaults, reports no fault
// and keeps the output type set beforehand (1103).
TEST(DeviceRecordBlocks, AModelWithoutOutputsKeepsItsOutputType) {
  TStrCfgIhm cfg;
  cfg.Description.SetModel(1010);
  cfg.Description.SetOutputType(1103);
  TCarteRegisterMap cards;
  cards.CommCardCode = 0xB0;
  EXPECT_FALSE(ApplyCards(cards, cfg));
  EXPECT_EQ(cfg.Description.OutputType(), 1103);
}

// The VT primary is copied as is, and the diagram code becomes diagram 3045 with wiring type 2004.
// Sqrt3Flag 2 makes FlagRc3 true, and frequency code 7 has no entry, so 101 set beforehand
// remains.
TEST(DeviceRecordBlocks, MetrologyTakesTheDiagramsNetworkType) {
  TStrParam p;
  TParamRegisterMap m;
  m.VtPrimary = 20000;
  m.DiagramCode = 0x30343520;  // WD45
  m.FrequencyCode = 7;         // unknown: the frequency stays
  m.Sqrt3Flag = 2;
  p.SetFrqReseau(101);
  ApplyMetrology(m, p);
  EXPECT_EQ(p.TPPrimaire(), 20000);
  EXPECT_EQ(p.SchBranchement(), 3045);
  EXPECT_EQ(p.TypeCablage(), 2004);
  EXPECT_EQ(p.FrqReseau(), 101);
  EXPECT_TRUE(p.FlagRc3());
}

// Range values are divided by 1000 per prefix word: -2500000 with word 2 becomes -2.5 and keeps
// prefix 2, and 500 with word 0 is unchanged. Word 9 is not a prefix, so 7 is kept and the prefix
// becomes 0, as in ScaleByPrefix. Index 4 at frequency 101 gives 3412, as in the table test.
TEST(DeviceRecordBlocks, ChannelRangesComeInTheUnitOfTheirPrefix) {
  TVoieRegisterMap m;
  m.QuantityCode = 14;  // Pt
  m.TransferCode = 1;
  m.ResponseIndex = 4;
  m.RangeMin = -2500000.0f;
  m.RangeMinWord = 2;
  m.RangeKnee = 500.0f;
  m.RangeKneeWord = 0;
  m.RangeMax = 7.0f;
  m.RangeMaxWord = 9;  // not a prefix: reset to 0, value kept
  TStrVoieX v;
  ApplyVoie(m, 101, v);
  EXPECT_EQ(v.Grandeur(), 3112);
  EXPECT_EQ(v.FctTransfert(), 3302);
  EXPECT_EQ(v.TpsReponse(), 3412);
  EXPECT_EQ(v.EtendueMesureMin(), -2.5f);
  EXPECT_EQ(v.EtendueMesureMinQuad(), 2);
  EXPECT_EQ(v.EtendueMesureCass(), 500.0f);
  EXPECT_EQ(v.EtendueMesureMax(), 7.0f);
  EXPECT_EQ(v.EtendueMesureMaxQuad(), 0);

  // A power factor keeps its values and its quadrant words; an unknown transfer keeps the record's.
  m.QuantityCode = 27;  // cos phi 1
  m.TransferCode = 5;
  m.RangeMin = 0.5f;
  m.RangeMinWord = 1;
  m.RangeMax = 0.5f;
  m.RangeMaxWord = 0;
  // With prefix scaling, 0.5 with word 1 would become 0.0005, but for quantity 27 (giving 3127) it
  // stays 0.5 with quadrant word 1. Transfer code 5, like code 3 above, has no entry, so 3302 from
  // the first call remains.
  ApplyVoie(m, 100, v);
  EXPECT_EQ(v.Grandeur(), 3127);
  EXPECT_EQ(v.FctTransfert(), 3302);
  EXPECT_EQ(v.EtendueMesureMin(), 0.5f);
  EXPECT_EQ(v.EtendueMesureMinQuad(), 1);
  EXPECT_EQ(v.EtendueMesureMaxQuad(), 0);
}

// A default channel image is readable, and setting any one of the six range or output floats to
// NaN, +inf or -inf makes it unreadable: 18 cases, each on a fresh image.
TEST(DeviceRecordBlocks, AChannelWithAValueThatIsNotANumberIsRefused) {
  TVoieRegisterMap m;
  EXPECT_TRUE(IsVoieReadable(m));
  float TVoieRegisterMap::*fields[] = {&TVoieRegisterMap::RangeMin,  &TVoieRegisterMap::RangeKnee,
                                       &TVoieRegisterMap::RangeMax,  &TVoieRegisterMap::OutputMin,
                                       &TVoieRegisterMap::OutputKnee, &TVoieRegisterMap::OutputMax};
  for (auto field : fields)
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
      TVoieRegisterMap v;
      // Writes through the pointer to member into a new image, so only the field under test
      // differs from the defaults.
      v.*field = bad;
      EXPECT_FALSE(IsVoieReadable(v));
    }
}

// ---- configuration -> device and PC ----------------------------------------------------------------------------

TEST(DeviceRecordWrite, RatiosForcedByInputKind) {
  // ForceRatiosByInputKind rewrites the ratios per diagram. 3042 sets the VT ratio to 100/100 and
  // keeps the CT. 3043 copies the VT secondary into the primary and sets the CT to 1/1. 3044 keeps
  // the VT and sets the CT to 1/1. 3045 copies the VT secondary into the primary and keeps the CT.
  // 3046 keeps all four.
  struct Case {
    DiagramId diagram;
    std::array<int32_t, 4> before, after;  // VT primary, VT secondary, CT primary, CT secondary
  } cases[] = {
      {3042, {20000, 110, 1000, 5}, {100, 100, 1000, 5}},   // current only
      {3043, {20000, 230, 1000, 5}, {230, 230, 1, 1}},      // direct voltage only
      {3044, {20000, 110, 1000, 5}, {20000, 110, 1, 1}},    // voltage through VT only
      {3045, {20000, 400, 1000, 5}, {400, 400, 1000, 5}},   // direct voltage and current
      {3046, {20000, 110, 1000, 5}, {20000, 110, 1000, 5}},  // VT and current
  };
  for (const Case& c : cases) {
    TStrParam p;
    p.SetSchBranchement(c.diagram);
    p.SetTPPrimaire(c.before[0]);
    p.SetTPSecondaire(c.before[1]);
    p.SetTCPrimaire(c.before[2]);
    p.SetTCSecondaire(c.before[3]);
    ForceRatiosByInputKind(p);
    EXPECT_EQ((std::array<int32_t, 4>{p.TPPrimaire(), p.TPSecondaire(), p.TCPrimaire(), p.TCSecondaire()}), c.after)
        << c.diagram;
  }
}

// The type number chooses which part of the record is copied. Type 2 gives address 5, speed id
// 4004 as 19200, parity id 4061 as 1, stop setting 1 as StopBits 2, and reverse time 20. Type 3
// gives the IP and listening port. Type 1 gets address 1 and reverse time 50, not the record's 5
// and 20.
TEST(DeviceRecordWrite, ThePcLinkFollowsTheConfigurationsPartOfItsType) {
  TStrComm comm;
  comm.RS485.SetAdresse(5);
  comm.RS485.SetVitesse(4004);
  comm.RS485.SetParite(4061);
  comm.RS485.SetNumbStopBit(1);
  comm.RS485.SetTpsReponse(20);
  comm.Ethernet.SetAdrIP("127.0.0.9");
  comm.Ethernet.SetPortEcoute(1502);

  TConfigCommRS485 rs;
  FollowDeviceSettings(2, comm, rs);
  EXPECT_EQ(rs.AdrEsc, 5);
  EXPECT_EQ(rs.BaudRate, 19200);
  EXPECT_EQ(rs.Parity, 1);
  EXPECT_EQ(rs.StopBits, 2);
  EXPECT_EQ(rs.TimeReverse, 20);

  TConfigCommEthernet eth;
  FollowDeviceSettings(3, comm, eth);
  EXPECT_EQ(eth.IpAdr, "127.0.0.9");
  EXPECT_EQ(eth.Port, 1502);

  TConfigCommIR ir;
  FollowDeviceSettings(1, comm, ir);
  EXPECT_EQ(ir.AdrEsc, 1);
  EXPECT_EQ(ir.TimeReverse, 50);
}

}  // namespace
}  // namespace ovr
