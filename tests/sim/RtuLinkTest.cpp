// Our serial links against ovrel2-sim over a pseudo-terminal.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "comm/ModbusFrame.h"
#include "comm/TCommIR.h"
#include "comm/TCommRS485.h"
#include "tests/sim/FaultCase.h"
#include "tests/sim/SimProcess.h"
#include "tests/sim/SimTestUtil.h"

namespace ovr {
namespace {

using test::HexOf;
using test::Ramp;
using test::SetCommand;

class RtuLinkTest : public ::testing::Test {
 protected:
  explicit RtuLinkTest(std::vector<std::string> simArgs = {"--plain"}) : sim(simArgs) {}
  void SetUp() override {
    ASSERT_TRUE(sim.ready());
    ASSERT_FALSE(sim.rtuPath().empty());
    config.SetPortName(sim.rtuPath());
    config.SetBaudRate(38400);
    // A reply may take a second (see TcpLinkTest); the fault cases below choose their own times.
    config.SetTimeout(1000);
    config.SetTimeReverse(10);
    config.SetMaxRetry(3);
    link = std::make_unique<TCommRS485>(&config);
    ASSERT_EQ(link->Open(), rc::Ok);
    ASSERT_EQ(sim.Command(SetCommand(0, Ramp(26, 100, 1))), "ok");
  }
  void TearDown() override {
    if (link) {
      EXPECT_EQ(link->Close(), rc::Ok);
    }
  }

  test::SimProcess sim;
  TConfigCommRS485 config;
  std::unique_ptr<TCommRS485> link;
};

TEST_F(RtuLinkTest, ReadsAndWritesRegisters) {
  std::vector<uint16_t> words(26);
  ASSERT_EQ(link->ReadRegisters(0, 26, words.data()), rc::Ok);
  EXPECT_EQ(words, Ramp(26, 100, 1));

  const std::vector<uint16_t> values{0xD000, 0x0609, 0xFFFF};
  ASSERT_EQ(link->WriteRegisters(0x0100, 3, values.data()), rc::Ok);
  EXPECT_EQ(sim.Command("get 256 3"), "ok 53248 1545 65535");

  const auto log = sim.Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].transport, "rtu");
  EXPECT_EQ(log[0].request, "01030000001AC401");
  EXPECT_EQ(log[1].request, HexOf(modbus::WriteRequest(1, 0x0100, 3, values.data())));
}

TEST_F(RtuLinkTest, LongestFrames) {
  ASSERT_EQ(sim.Command(SetCommand(0x2000, Ramp(123, 7, 3))), "ok");
  std::vector<uint16_t> words(123);
  ASSERT_EQ(link->ReadRegisters(0x2000, 123, words.data()), rc::Ok);
  EXPECT_EQ(words, Ramp(123, 7, 3));
  const std::vector<uint16_t> values = Ramp(123, 1000, 2);
  ASSERT_EQ(link->WriteRegisters(0x3000, 123, values.data()), rc::Ok);
  ASSERT_EQ(link->ReadRegisters(0x3000, 123, words.data()), rc::Ok);
  EXPECT_EQ(words, values);
  EXPECT_EQ(link->ReadRegisters(0x3000, 124, words.data()), rc::ParameterFault);
  EXPECT_EQ(sim.Log().size(), 3u);
}

TEST_F(RtuLinkTest, UnknownRegistersGiveTheDevicesException) {
  uint16_t w = 0;
  EXPECT_EQ(link->ReadRegisters(0x7000, 1, &w), rc::InvalidAddress);
  EXPECT_EQ(sim.Log().size(), 1u);  // exceptions are not retried
}

TEST_F(RtuLinkTest, AnotherSlaveAddressIsNotAnswered) {
  config.SetAdrEsc(2);
  config.SetMaxRetry(2);
  uint16_t w = 0;
  EXPECT_EQ(link->ReadRegisters(0, 1, &w), rc::CommFailure);
  const auto log = sim.Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].note, "another-slave");
  config.SetAdrEsc(1);
  EXPECT_EQ(link->ReadRegisters(0, 1, &w), rc::Ok);  // the simulator still listens after foreign requests
  EXPECT_EQ(w, 100);
}

TEST_F(RtuLinkTest, PortIsHeldByOneLinkOnly) {
  TCommRS485 second(&config);
  EXPECT_EQ(second.Open(), rc::OpenFailed);
  EXPECT_FALSE(second.IsOpen());
  ASSERT_EQ(link->Close(), rc::Ok);
  EXPECT_EQ(second.Open(), rc::Ok);
  EXPECT_EQ(second.Close(), rc::Ok);
}

TEST_F(RtuLinkTest, LateBytesOfAnEarlierReplyAreDiscarded) {
  // 20 ms after the first reply its copy arrives, during the turnaround pause of 300 ms (a pause that leaves the
  // simulator time to send it even on a loaded machine).
  config.SetTimeReverse(300);
  ASSERT_EQ(sim.Command("fault late 20 times=1"), "ok");
  std::vector<uint16_t> words(26);
  ASSERT_EQ(link->ReadRegisters(0, 26, words.data()), rc::Ok);
  ASSERT_EQ(link->ReadRegisters(2, 3, words.data()), rc::Ok);
  EXPECT_EQ(words[0], 102);
  EXPECT_EQ(words[2], 104);
  EXPECT_EQ(sim.Log().size(), 2u);  // no retry was needed
}

TEST_F(RtuLinkTest, TrailingBytesAreNotTakenForTheNextReply) {
  ASSERT_EQ(sim.Command("fault trailing 7 times=1"), "ok");
  uint16_t w[3] = {};
  ASSERT_EQ(link->ReadRegisters(0, 2, w), rc::Ok);
  ASSERT_EQ(link->ReadRegisters(4, 3, w), rc::Ok);
  EXPECT_EQ(w[0], 104);
  EXPECT_EQ(sim.Log().size(), 2u);
}

TEST_F(RtuLinkTest, BytesTooFarApartEndTheAttempt) {
  config.SetMaxRetry(1);
  ASSERT_EQ(sim.Command("fault gap 30 times=1"), "ok");
  uint16_t w = 0;
  EXPECT_EQ(link->ReadRegisters(0, 1, &w), rc::CommFailure);  // later bytes may take 2 ms here
  EXPECT_EQ(sim.Command("ping"), "ok");                        // the simulator has sent everything
  EXPECT_EQ(link->ReadRegisters(1, 1, &w), rc::Ok);
  EXPECT_EQ(w, 101);
}

TEST_F(RtuLinkTest, OpticalHeadOnAPseudoTerminal) {
  ASSERT_EQ(link->Close(), rc::Ok);
  TConfigCommIR ir;
  ir.SetPortName(sim.rtuPath());
  ir.SetTimeout(1000);
  ir.SetTimeReverse(10);
  TCommIR head(&ir);
  ASSERT_EQ(head.Open(), rc::Ok);  // DTR and RTS cannot be set on a pseudo-terminal: harmless
  uint16_t w = 0;
  EXPECT_EQ(head.ReadRegisters(25, 1, &w), rc::Ok);
  EXPECT_EQ(w, 125);
}

// Every fault switch once, on a read of the identification block (or a write for the echo). The line runs at
// 2400 Bd: the link then waits 245 ms for each later byte of that reply and gives an attempt 694 ms, far beyond
// the simulator's gaps of 2 ms even when a loaded machine wakes it late (at 38400 Bd the wait is 15 ms).
class RtuFaultTest : public RtuLinkTest, public ::testing::WithParamInterface<test::FaultCase> {
 protected:
  void SetUp() override {
    RtuLinkTest::SetUp();
    config.SetTimeout(100);
    config.SetBaudRate(2400);
    ASSERT_EQ(link->ConfigurePort(), rc::Ok);
  }
};

TEST_P(RtuFaultTest, EndsWithItsCode) { test::ExpectFaultEndsWithItsCode(sim, *link, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Switches, RtuFaultTest,
    ::testing::Values(test::FaultCase{"silence", false, rc::CommFailure, 3},
                      test::FaultCase{"nth 3", false, rc::Ok, 3},
                      test::FaultCase{"delay 40", false, rc::Ok, 1},
                      test::FaultCase{"gap 2", false, rc::Ok, 1},
                      test::FaultCase{"badcrc times=1", false, rc::Ok, 2},
                      test::FaultCase{"badcrc", false, rc::CrcFault, 3},
                      test::FaultCase{"exception 2", false, rc::InvalidAddress, 1},
                      test::FaultCase{"exception 9", false, rc::CommFailure, 3},
                      test::FaultCase{"exception 11", false, rc::ModbusDeviceAbsent, 1},
                      test::FaultCase{"exception 200", false, rc::ModbusUnknown, 1},
                      test::FaultCase{"slave 9 times=1", false, rc::Ok, 2},
                      test::FaultCase{"bytecount", false, rc::ReplyFault, 1},
                      test::FaultCase{"echo", true, rc::ReplyFault, 1},
                      test::FaultCase{"trailing 5", false, rc::Ok, 1},
                      test::FaultCase{"late 5", false, rc::Ok, 1},
                      test::FaultCase{"drop", false, rc::CommFailure, 3},
                      test::FaultCase{"wrongid", false, rc::Ok, 1},
                      // A whole reply with a good CRC but another function is not taken, on every attempt.
                      test::FaultCase{"funcode 4", false, rc::CommFailure, 3},
                      test::FaultCase{"funcode 3", true, rc::CommFailure, 3}));

class StrictLineTest : public RtuLinkTest {
 protected:
  StrictLineTest() : RtuLinkTest({"--plain", "--strict-line", "--line", "9600,even,1"}) {}
};

TEST_F(StrictLineTest, DeviceAnswersOnlyAtItsOwnSpeed) {
  config.SetMaxRetry(1);
  uint16_t w = 0;
  EXPECT_EQ(link->ReadRegisters(0, 1, &w), rc::CommFailure);
  config.SetBaudRate(9600);
  config.SetParity(2);
  ASSERT_EQ(link->Open(), rc::Ok);
  EXPECT_EQ(link->ReadRegisters(0, 1, &w), rc::Ok);
  EXPECT_EQ(w, 100);
}

class PacedLineTest : public RtuLinkTest {
 protected:
  PacedLineTest() : RtuLinkTest({"--plain", "--pace", "--line", "19200,none,1"}) {}
};

TEST_F(PacedLineTest, RepliesAtWireSpeed) {
  config.SetBaudRate(19200);
  ASSERT_EQ(link->Open(), rc::Ok);
  std::vector<uint16_t> words(26);
  EXPECT_EQ(link->ReadRegisters(0, 26, words.data()), rc::Ok);
  EXPECT_EQ(words, Ramp(26, 100, 1));
}

}  // namespace
}  // namespace ovr
