// Our TCP link against ovrel2-sim over 127.0.0.1.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "comm/ModbusFrame.h"
#include "comm/TCommEthernet.h"
#include "tests/sim/FaultCase.h"
#include "tests/sim/SimProcess.h"
#include "tests/sim/SimTestUtil.h"

namespace ovr {
namespace {

using test::Ramp;
using test::SetCommand;

class TcpLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.ready());
    config.SetIpAdr(sim.tcpHost());
    config.SetPort(sim.tcpPort());
    // These tests look at frames and connections, not at the time rules: a reply may take a second, since a
    // loaded machine can wake the simulator more than 100 ms late, three attempts running, and the read then fails.
    config.SetTimeout(1000);
    config.SetTimeReverse(10);
    config.SetMaxRetry(3);
    link = std::make_unique<TCommEthernet>(&config);
    ASSERT_EQ(link->Open(), rc::Ok);
    ASSERT_TRUE(link->IsOpen());
    ASSERT_EQ(sim.Command(SetCommand(0, Ramp(26, 100, 1))), "ok");
  }

  // The transaction ids of the requests logged so far.
  std::vector<std::string> Ids() {
    std::vector<std::string> ids;
    for (const auto& e : sim.Log()) ids.push_back(e.request.substr(0, 4));
    return ids;
  }

  test::SimProcess sim;
  TConfigCommEthernet config;
  std::unique_ptr<TCommEthernet> link;
};

TEST_F(TcpLinkTest, ReadOfTheIdentificationBlock) {
  link->SetTransactionId(0x1233);
  std::vector<uint16_t> words(26);
  ASSERT_EQ(link->ReadRegisters(0, 26, words.data()), rc::Ok);
  EXPECT_EQ(words, Ramp(26, 100, 1));
  const auto log = sim.Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].transport, "tcp");
  EXPECT_EQ(log[0].request, "123400000006010300000" "01A");
  EXPECT_EQ(log[0].reply.size(), 2u * (6 + 55));
}

TEST_F(TcpLinkTest, WriteOfNineWords) {
  const std::vector<uint16_t> values = Ramp(9, 1, 1);
  ASSERT_EQ(link->WriteRegisters(0xD000, 9, values.data()), rc::Ok);
  const auto log = sim.Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].request.size(), 2u * (6 + 25));
  EXPECT_EQ(log[0].request.substr(4, 8), "00000019");
  EXPECT_EQ(log[0].request.substr(12, 14), "0110D000000912");
  EXPECT_EQ(sim.Command("get 53248 9"), "ok 1 2 3 4 5 6 7 8 9");
}

TEST_F(TcpLinkTest, LongestFrames) {
  const std::vector<uint16_t> values = Ramp(123, 500, 7);
  ASSERT_EQ(link->WriteRegisters(0x4000, 123, values.data()), rc::Ok);
  std::vector<uint16_t> words(123);
  ASSERT_EQ(link->ReadRegisters(0x4000, 123, words.data()), rc::Ok);
  EXPECT_EQ(words, values);
}

TEST_F(TcpLinkTest, TransactionIdWrapsAndEveryAttemptHasItsOwn) {
  link->SetTransactionId(65534);
  uint16_t w = 0;
  ASSERT_EQ(link->ReadRegisters(0, 1, &w), rc::Ok);
  ASSERT_EQ(sim.Command("fault silence times=1"), "ok");
  ASSERT_EQ(link->ReadRegisters(0, 1, &w), rc::Ok);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"FFFF", "0000", "0001"}));
  EXPECT_EQ(link->GetTransactionId(), 1);
}

TEST_F(TcpLinkTest, ClosedLinkConnectsAgainOnTheNextTransaction) {
  EXPECT_EQ(link->Close(), rc::Ok);
  EXPECT_FALSE(link->IsOpen());
  EXPECT_TRUE(link->IsDefined());
  uint16_t w = 0;
  EXPECT_EQ(link->ReadRegisters(3, 1, &w), rc::Ok);
  EXPECT_EQ(w, 103);
  EXPECT_TRUE(link->IsOpen());
}

TEST_F(TcpLinkTest, PeerGoneForGood) {
  ASSERT_EQ(sim.Command("quit"), "ok");
  uint16_t w = 0;
  const TResultCode r = link->ReadRegisters(0, 1, &w);
  EXPECT_TRUE(r == rc::PortClosed || r == rc::CommFailure) << r;
  EXPECT_EQ(link->ReadRegisters(0, 1, &w), rc::PortClosed);
}

// Every fault switch once. Replies may take 300 ms here: a delay of 40 ms or a reply in 1 ms pieces stays far
// inside it when a loaded machine wakes the simulator late.
class TcpFaultTest : public TcpLinkTest, public ::testing::WithParamInterface<test::FaultCase> {
 protected:
  void SetUp() override {
    TcpLinkTest::SetUp();
    config.SetTimeout(300);
  }
};

TEST_P(TcpFaultTest, EndsWithItsCode) { test::ExpectFaultEndsWithItsCode(sim, *link, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Switches, TcpFaultTest,
    ::testing::Values(test::FaultCase{"silence", false, rc::CommFailure, 3},
                      test::FaultCase{"nth 2", false, rc::Ok, 2},
                      test::FaultCase{"delay 40", false, rc::Ok, 1},
                      test::FaultCase{"gap 1", false, rc::Ok, 1},  // the reply in many segments, well within the bound
                      test::FaultCase{"badcrc", false, rc::Ok, 1},  // no CRC on TCP
                      test::FaultCase{"exception 2", false, rc::InvalidAddress, 1},
                      test::FaultCase{"exception 9", false, rc::CommFailure, 3},
                      test::FaultCase{"exception 10", false, rc::ModbusPathUnknown, 1},
                      test::FaultCase{"exception 11", false, rc::ModbusDeviceAbsent, 1},
                      test::FaultCase{"exception 0", false, rc::ModbusUnknown, 1},
                      test::FaultCase{"slave 9 times=1", false, rc::Ok, 2},
                      test::FaultCase{"bytecount", false, rc::ReplyFault, 1},
                      test::FaultCase{"echo", true, rc::ReplyFault, 1},
                      test::FaultCase{"trailing 5", false, rc::Ok, 1},
                      test::FaultCase{"late 5", false, rc::Ok, 1},
                      test::FaultCase{"drop times=1", false, rc::Ok, 2},  // connects again for the retry
                      test::FaultCase{"wrongid times=1", false, rc::Ok, 2},
                      test::FaultCase{"wrongid", false, rc::CommFailure, 3},
                      // Replies that are not this request's are not taken, on every attempt: another function,
                      // or an exception carrying the previous request's transaction id.
                      test::FaultCase{"funcode 4", false, rc::CommFailure, 3},
                      test::FaultCase{"funcode 3", true, rc::CommFailure, 3},
                      test::FaultCase{"exception 2; wrongid", false, rc::CommFailure, 3},
                      test::FaultCase{"exception 11; wrongid", true, rc::CommFailure, 3}));

}  // namespace
}  // namespace ovr
