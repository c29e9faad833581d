// The write commands to register 0xD000: their words, what cannot be encoded, and what goes over the link.
#include <gtest/gtest.h>

#include "comm/RegisterMapWords.h"
#include "comm/TOvrel2.h"
#include "comm/WriteCommands.h"
#include "model/TStrVoieX.h"
#include "tests/comm/DeviceFakeLink.h"

namespace ovr {
namespace {

using Words = std::vector<uint16_t>;

// Hi and Lo split a float's IEEE bit pattern into its high and low 16-bit words, high first, which
// is the order every float takes in a command; for example 12.0f is 0x41400000, giving 0x4140 then
// 0x0000.
uint16_t Hi(float v) { return HighWord(FloatToDWord(v)); }
uint16_t Lo(float v) { return LowWord(FloatToDWord(v)); }

// The words of a float followed by its 32-bit companion word.
Words Point(float v, uint32_t word) { return {Hi(v), Lo(v), HighWord(word), LowWord(word)}; }

// Joins word groups in the order given, so an expected command can be written as its header
// followed by its points and output floats.
Words Concat(std::initializer_list<Words> parts) {
  Words all;
  for (const Words& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

Words FloatWords(float v) { return {Hi(v), Lo(v)}; }

TEST(WriteCommands, Ratios) {
  // Each 32-bit ratio goes as high word then low word after the 0x0609 code: 100000 is 0x000186A0,
  // hence 0x0001, 0x86A0, and 0x00010000 gives 0x0001, 0.
  EXPECT_EQ(RatiosCommand(20000, 100, 1500, 5).Words, (Words{0x0609, 0, 20000, 0, 100, 0, 1500, 0, 5}));
  EXPECT_EQ(RatiosCommand(100000, 0xFFFFFFFFu, 1, 0x00010000u).Words,
            (Words{0x0609, 0x0001, 0x86A0, 0xFFFF, 0xFFFF, 0, 1, 0x0001, 0}));
}

// A frequency gives the code word 0x0605 and a selector, 0 for 50 Hz and 1 for 60 Hz; the 400 Hz
// id succeeds with no words, which the device tests treat as nothing to send, while unknown ids
// fail with no words.
TEST(WriteCommands, Frequency) {
  struct Case {
    FrequencyId id;
    TResultCode result;
    Words words;
  } cases[] = {
      {kFrequency50Hz, 0, {0x0605, 0}},
      {kFrequency60Hz, 0, {0x0605, 1}},
      {kFrequency400Hz, 0, {}},  // the 400 Hz setting is not written by this command
      {103, rc::InvalidData, {}},
      {1000, rc::InvalidData, {}},
  };
  for (const Case& c : cases) {
    const CommandWords cmd = FrequencyCommand(c.id);
    EXPECT_EQ(cmd.Result, c.result) << c.id;
    EXPECT_EQ(cmd.Words, c.words) << c.id;
  }
}

// Schema ids outside the encodable set, 1000 here, fail with InvalidData and an empty word list;
// the rc3 flag is the 0x0608 code followed by 1 or 0.
TEST(WriteCommands, SchemaAndFlag) {
  EXPECT_EQ(SchemaCommand(3001).Words, (Words{0x0606, 0x3030, 0x3120}));
  EXPECT_EQ(SchemaCommand(3028).Words, (Words{0x0606, 0x3032, 0x3844}));
  EXPECT_EQ(SchemaCommand(3053).Words, (Words{0x0606, 0x3035, 0x3359}));
  EXPECT_EQ(SchemaCommand(1000).Result, rc::InvalidData);
  EXPECT_TRUE(SchemaCommand(1000).Words.empty());
  EXPECT_EQ(FlagRc3Command(true).Words, (Words{0x0608, 1}));
  EXPECT_EQ(FlagRc3Command(false).Words, (Words{0x0608, 0}));
}

// The prefix index multiplies by a power of a thousand: 0 keeps the value, and 1, 2 and 3 give
// kilo, mega and giga; indexes outside 0 to 3, such as 4 or -1, leave the value unscaled rather
// than failing.
TEST(WriteCommands, ScalePrefixedValue) {
  EXPECT_EQ(ScalePrefixedValue(0, 5.0f), 5.0f);
  EXPECT_EQ(ScalePrefixedValue(1, 5.0f), 5000.0f);
  EXPECT_EQ(ScalePrefixedValue(2, 5.0f), 5.0e6f);
  EXPECT_EQ(ScalePrefixedValue(3, 5.0f), 5.0e9f);
  EXPECT_EQ(ScalePrefixedValue(4, 5.0f), 5.0f);
  EXPECT_EQ(ScalePrefixedValue(-1, 5.0f), 5.0f);
}

// The index is the position of a response time within the list valid at one frequency, 0 to 4, or
// -1 where the time has no place in it; the same id can sit at different positions, for example
// 3402 is 0 at 101 and 2 at 102, and frequency 999 falls back to the rows of 100.
TEST(WriteCommands, ResponseTimeIndexByFrequency) {
  struct Case {
    ResponseTimeId id;
    FrequencyId frequency;
    int index;
  } cases[] = {
      {3403, 100, 0}, {3405, 100, 1}, {3409, 100, 2}, {3411, 100, 3}, {3413, 100, 4},
      {3402, 101, 0}, {3404, 101, 1}, {3408, 101, 2}, {3410, 101, 3}, {3412, 101, 4},
      {3400, 102, 0}, {3401, 102, 1}, {3402, 102, 2}, {3404, 102, 3}, {3407, 102, 4},
      {3413, 999, 4},  // any other frequency counts as 50 Hz
      {3403, 101, -1}, {3406, 100, -1}, {3406, 101, -1}, {3406, 102, -1}, {1000, 100, -1}, {3413, 102, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ResponseTimeIndexForCommand(c.id, c.frequency), c.index) << c.id << " at " << c.frequency;
}

// Builds a channel with fixed ranges: measure 0, knee 2, max 5 and output 4, knee 8, max 20; the
// prefix indexes stay as TStrVoieX sets them unless a test changes them.
TStrVoieX Channel(QuantityId quantity, TransferFunctionId transfer, ResponseTimeId response) {
  TStrVoieX v;
  v.SetGrandeur(quantity);
  v.SetFctTransfert(transfer);
  v.SetTpsReponse(response);
  v.SetEtendueMesureMin(0.0f);
  v.SetEtendueMesureCass(2.0f);
  v.SetEtendueMesureMax(5.0f);
  v.SetEtendueSortieMin(4.0f);
  v.SetEtendueSortieCass(8.0f);
  v.SetEtendueSortieMax(20.0f);
  return v;
}

// The header is the 0x0900 code, the channel, a quantity word, the transfer index (0 for linear)
// and the response-time index (3409 at 50 Hz is 2). Min, knee and max points follow, each a scaled
// float plus its prefix index as a 32-bit word, then the three output floats. A linear channel
// sends its measure knee as 0 with index 0 and its output knee as 0.
TEST(WriteCommands, VoieLinearCurrentInKiloAmperes) {
  TStrVoieX v = Channel(3106, kTransferLinear, 3409);  // I1, 200 ms at 50 Hz
  v.SetEtendueMesureMaxQuad(1);                       // 5 kA
  v.SetEtendueMesureCassQuad(1);                      // ignored: linear
  const CommandWords cmd = VoieCommand(2, kFrequency50Hz, kOutputRange20mA, v);
  ASSERT_EQ(cmd.Result, 0);
  const Words want = Concat({{0x0900, 2, 7, 0, 2}, Point(0.0f, 0), Point(0.0f, 0), Point(5000.0f, 1),
                             FloatWords(4.0f), FloatWords(0.0f), FloatWords(20.0f)});
  EXPECT_EQ(cmd.Words, want);
  // 5 header words, three points of 4 words each and three output floats of 2 words each: 5 + 12 +
  // 6 = 23.
  EXPECT_EQ(cmd.Words.size(), 23u);
}

// With the double slope (transfer index 1) the knee is kept: 2 with index 1 becomes 2000, -2 with
// index 2 becomes -2e6, and the output knee 8 is sent.
TEST(WriteCommands, VoieDoubleSlopeSendsTheKnee) {
  TStrVoieX v = Channel(3112, kTransferDoubleSlope, 3408);  // Pt, 160 ms at 60 Hz
  v.SetEtendueMesureMin(-2.0f);
  v.SetEtendueMesureMinQuad(2);  // -2 MW
  v.SetEtendueMesureCassQuad(1);  // 2 kW
  v.SetEtendueMesureMaxQuad(2);   // 5 MW
  const CommandWords cmd = VoieCommand(0, kFrequency60Hz, kOutputRange20mA, v);
  ASSERT_EQ(cmd.Result, 0);
  const Words want = Concat({{0x0900, 0, 14, 1, 2}, Point(-2.0e6f, 2), Point(2000.0f, 1), Point(5.0e6f, 2),
                             FloatWords(4.0f), FloatWords(8.0f), FloatWords(20.0f)});
  EXPECT_EQ(cmd.Words, want);
}

// For cos phi the index is a quadrant, not a prefix: 0.5 goes unscaled whatever the index, the
// index word carries 0 or 1, and the quadratic transfer (index 2) sends a zero knee just as the
// linear one does.
TEST(WriteCommands, VoiePowerFactorSendsValuesUnscaledWithQuadrant) {
  TStrVoieX v = Channel(3130, kTransferQuadratic, 3404);  // cos phi t, 80 ms at 400 Hz
  v.SetEtendueMesureMin(0.5f);
  v.SetEtendueMesureMinQuad(0);  // 0.5 Ind.
  v.SetEtendueMesureMax(0.5f);
  v.SetEtendueMesureMaxQuad(1);  // 0.5 Cap.
  const CommandWords cmd = VoieCommand(3, kFrequency400Hz, kOutputRange20mA, v);
  ASSERT_EQ(cmd.Result, 0);
  const Words want = Concat({{0x0900, 3, 30, 2, 3}, Point(0.5f, 0), Point(0.0f, 0), Point(0.5f, 1),
                             FloatWords(4.0f), FloatWords(0.0f), FloatWords(20.0f)});
  EXPECT_EQ(cmd.Words, want);
}

// Quantity 1000 makes the command ignore the channel's values. It sends quantity 0, transfer 0,
// time index 2, points 0, 0.5 and 1 with index 0, output start and knee 0, and an output end
// chosen by the output range, with 20 for an id outside 1100 to 1104.
TEST(WriteCommands, VoieWithoutQuantitySendsTheDefaults) {
  struct Case {
    OutputRangeId range;
    float end;
  } cases[] = {{1100, 1.0f}, {1101, 5.0f}, {1102, 20.0f}, {1103, 1.0f}, {1104, 10.0f}, {1099, 20.0f}};
  for (const Case& c : cases) {
    TStrVoieX v = Channel(1000, 3301, 1000);  // nothing else is looked at
    const CommandWords cmd = VoieCommand(1, kFrequency60Hz, c.range, v);
    ASSERT_EQ(cmd.Result, 0);
    const Words want = Concat({{0x0900, 1, 0, 0, 2}, Point(0.0f, 0), Point(0.5f, 0), Point(1.0f, 0),
                               FloatWords(0.0f), FloatWords(0.0f), FloatWords(c.end)});
    EXPECT_EQ(cmd.Words, want) << c.range;
  }
}

// An unknown transfer id, a response time absent at the chosen frequency, or no response time at
// all each make the command fail with InvalidData and, as the last check shows, carry no words.
TEST(WriteCommands, VoieThatCannotBeEncoded) {
  TStrVoieX badTransfer = Channel(3100, 3303, 3403);
  EXPECT_EQ(VoieCommand(0, kFrequency50Hz, kOutputRange20mA, badTransfer).Result, rc::InvalidData);
  TStrVoieX badTime = Channel(3100, kTransferLinear, 3403);  // 50 ms does not exist at 60 Hz
  EXPECT_EQ(VoieCommand(0, kFrequency60Hz, kOutputRange20mA, badTime).Result, rc::InvalidData);
  TStrVoieX noTime = Channel(3100, kTransferLinear, 1000);
  EXPECT_EQ(VoieCommand(0, kFrequency50Hz, kOutputRange20mA, noTime).Result, rc::InvalidData);
  EXPECT_TRUE(VoieCommand(0, kFrequency50Hz, kOutputRange20mA, noTime).Words.empty());
}

// The overrun command sends max then min, each cut to its low 16 bits, so 0x10005 goes as 5;
// forcing an output sends the channel and the float's two words, and releasing sends the channel
// alone.
TEST(WriteCommands, OverrunForceRelease) {
  TStrVoieX v;
  v.SetDepassementMax(15);
  v.SetDepassementMin(10);
  EXPECT_EQ(VoieDepassementCommand(2, v).Words, (Words{0x0903, 2, 15, 10}));
  v.SetDepassementMax(0x10005);  // low 16 bits
  EXPECT_EQ(VoieDepassementCommand(0, v).Words, (Words{0x0903, 0, 5, 10}));
  EXPECT_EQ(ForceOutputCommand(1, 12.0f).Words, (Words{0x0901, 1, 0x4140, 0x0000}));
  EXPECT_EQ(ForceOutputCommand(3, -5.0f).Words, (Words{0x0901, 3, 0xC0A0, 0x0000}));
  EXPECT_EQ(ReleaseOutputCommand(2).Words, (Words{0x0902, 2}));
}

// Parity none, odd and even map to 0, 1 and 2, and the stop-bit count is sent as given but only 0
// or 1 is accepted; any other parity id or count fails with no words.
TEST(WriteCommands, RS485) {
  struct Case {
    ParityId parity;
    int stopBits;
    TResultCode result;
    Words words;
  } cases[] = {
      {kParityNone, 0, 0, {0x0205, 17, 192, 0, 0, 30}},
      {kParityOdd, 1, 0, {0x0205, 17, 192, 1, 1, 30}},
      {kParityEven, 0, 0, {0x0205, 17, 192, 2, 0, 30}},
      {4063, 0, rc::InvalidData, {}},
      {1000, 0, rc::InvalidData, {}},
      {kParityEven, 2, rc::InvalidData, {}},
      {kParityEven, -1, rc::InvalidData, {}},
  };
  for (const Case& c : cases) {
    const CommandWords cmd = RS485Command(17, 192, c.parity, c.stopBits, 30);
    EXPECT_EQ(cmd.Result, c.result) << c.parity << "/" << c.stopBits;
    EXPECT_EQ(cmd.Words, c.words) << c.parity << "/" << c.stopBits;
  }
}

TEST(WriteCommands, EthernetSendsGatewayBeforeMask) {
  const CommandWords cmd = EthernetCommand("192.168.0.10", "192.168.0.254", "255.255.255.0", 502);
  ASSERT_EQ(cmd.Result, 0);
  EXPECT_EQ(cmd.Words, (Words{0x0224, 0xC0A8, 0x000A, 0xC0A8, 0x00FE, 0xFFFF, 0xFF00, 502}));
  EXPECT_EQ(EthernetCommand("1.2.3.4", "0.0.0.0", "255.0.0.0", 0x10000 + 503).Words.back(), 503);
  for (const char* bad : {"1.2.3", "1.2.3.", "abc", "", "1.2.3.4.5", "1..2.3"}) {
    EXPECT_EQ(EthernetCommand(bad, "0.0.0.0", "255.0.0.0", 502).Result, rc::InvalidData) << bad;
    EXPECT_EQ(EthernetCommand("1.2.3.4", bad, "255.0.0.0", 502).Result, rc::InvalidData) << bad;
    EXPECT_EQ(EthernetCommand("1.2.3.4", "0.0.0.0", bad, 502).Result, rc::InvalidData) << bad;
  }
}

// The device object sends one write of the command's words to 0xD000, or nothing at all.
TEST(DeviceWriteCommands, OneWriteToTheCommandRegister) {
  // Every request lands in link.Requests, which records its direction, first register, count and
  // words.
  test::DeviceFakeLink link;
  TOvrel2 device;
  EXPECT_EQ(device.WriteRatios(20000, 100, 1500, 5, link), 0);
  ASSERT_EQ(link.Requests.size(), 1u);
  EXPECT_TRUE(link.Requests[0].Write);
  EXPECT_EQ(link.Requests[0].First, 0xD000);
  EXPECT_EQ(link.Requests[0].Count, 9);
  EXPECT_EQ(link.Requests[0].Words, (Words{0x0609, 0, 20000, 0, 100, 0, 1500, 0, 5}));

  TStrVoieX v = Channel(3100, kTransferLinear, 3403);
  EXPECT_EQ(device.WriteVoie(1, kFrequency50Hz, kOutputRange20mA, v, link), 0);
  // 23 words for a channel, matching the encoding checked above.
  EXPECT_EQ(link.Requests.back().Count, 23);
  EXPECT_EQ(device.WriteVoieDepassement(1, v, link), 0);
  // Channel() does not set the overrun limits, so 20 and 20 are the values the channel starts
  // with.
  EXPECT_EQ(link.Requests.back().Words, (Words{0x0903, 1, 20, 20}));
  EXPECT_EQ(device.ForceOutput(0, link, 12.0f), 0);
  EXPECT_EQ(device.ReleaseOutput(0, link), 0);
  EXPECT_EQ(device.WriteSchema(3046, link), 0);
  EXPECT_EQ(device.WriteFlagRc3(true, link), 0);
  EXPECT_EQ(device.WriteFrequency(kFrequency60Hz, link), 0);
  EXPECT_EQ(device.WriteRS485(1, 96, kParityEven, 0, 50, link), 0);
  EXPECT_EQ(link.Requests.back().Words, (Words{0x0205, 1, 96, 2, 0, 50}));
  EXPECT_EQ(device.WriteEthernet("127.0.0.2", "127.0.0.1", "255.0.0.0", 1502, link), 0);
  // Ten calls and ten requests: each successful command is exactly one write.
  EXPECT_EQ(link.Requests.size(), 10u);
  for (const test::FakeRequest& r : link.Requests) {
    EXPECT_TRUE(r.Write);
    EXPECT_EQ(r.First, 0xD000);
    // Count matches the words carried, so no request is padded or cut.
    EXPECT_EQ(r.Count, r.Words.size());
  }
}

// The 400 Hz frequency returns success without a request, and each unencodable command fails
// before reaching the link, so the request list stays empty.
TEST(DeviceWriteCommands, NothingSentWhenNothingToSendOrUnencodable) {
  test::DeviceFakeLink link;
  TOvrel2 device;
  EXPECT_EQ(device.WriteFrequency(kFrequency400Hz, link), 0);
  EXPECT_EQ(device.WriteVoie(0, kFrequency60Hz, kOutputRange20mA, Channel(3100, kTransferLinear, 3403), link),
            rc::InvalidData);
  EXPECT_EQ(device.WriteRS485(1, 96, 4059, 0, 50, link), rc::InvalidData);
  EXPECT_EQ(device.WriteRS485(1, 96, kParityNone, 3, 50, link), rc::InvalidData);
  EXPECT_EQ(device.WriteEthernet("not an address", "0.0.0.0", "0.0.0.0", 502, link), rc::InvalidData);
  EXPECT_EQ(device.WriteSchema(1000, link), rc::InvalidData);
  EXPECT_TRUE(link.Requests.empty());
}

TEST(DeviceWriteCommands, LinkAndDeviceErrorsComeBackUnchanged) {
  test::DeviceFakeLink link;
  TOvrel2 device;
  // The fake link answers each request with the next listed failure; the device returns that code
  // as is, and each call still makes its one request.
  link.Failures = {rc::CommFailure, rc::InvalidData, rc::UnknownFunction};
  EXPECT_EQ(device.WriteFlagRc3(false, link), rc::CommFailure);
  EXPECT_EQ(device.ForceOutput(5, link, 1.0f), rc::InvalidData);
  EXPECT_EQ(device.WriteRS485(1, 96, kParityEven, 0, 50, link), rc::UnknownFunction);
  EXPECT_EQ(link.Requests.size(), 3u);
}

}  // namespace
}  // namespace ovr
