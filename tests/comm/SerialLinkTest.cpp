/*
 * Checks the RS485 and optical-head links against a scripted FakeSerialPort and a FakeClock that
 * advances on waits and sleeps. The fixture opens a link at 9600 8N1 and queues replies, each with
 * a first-byte delay and a byte gap. Tests check the line settings, request bytes, the per-byte
 * read time-outs derived from CharTimeMs, how many attempts MaxRetry allows, and how CRC faults,
 * exceptions, foreign slaves and late bytes are handled. They also cover open, close and destroy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "comm/ModbusFrame.h"
#include "comm/TCommIR.h"
#include "comm/TCommRS485.h"
#include "tests/comm/FakeSerialPort.h"

namespace ovr {
namespace {

using modbus::Bytes;
using test::FakeSerialPort;

// A valid read reply: slave, function 3, byte count, big-endian words, CRC.
Bytes ReadReply(uint8_t slave, const std::vector<uint16_t>& words) {
  Bytes r{slave, 3, static_cast<uint8_t>(2 * words.size())};
  for (uint16_t w : words) modbus::PutWord(r, w);
  modbus::AppendCrc(r);
  return r;
}

Bytes ExceptionReply(uint8_t slave, uint8_t function, uint8_t code) {
  // An exception reply sets bit 7 of the function code.
  Bytes r{slave, static_cast<uint8_t>(function | 0x80), code};
  modbus::AppendCrc(r);
  return r;
}

// A write reply echoes the first register and the count.
Bytes WriteEcho(uint8_t slave, uint16_t first, uint16_t count) {
  Bytes r{slave, 16};
  modbus::PutWord(r, first);
  modbus::PutWord(r, count);
  modbus::AppendCrc(r);
  return r;
}

// An open RS485 link on a scripted port at 9600 8N1, time-out 300 ms, turnaround 50 ms.
class SerialLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config.SetPortName("ttyS0");
    config.SetBaudRate(9600);
    Make<TCommRS485>();
  }
  // Each call creates a new fake port and link, so the write and time-out logs start empty. The
  // link keeps a pointer to config, so settings changed before Open still apply.
  template <class Link>
  void Make() {
    auto p = std::make_unique<FakeSerialPort>(clock);
    port = p.get();
    link = std::make_unique<Link>(&config, std::move(p), clock);
  }
  // delayMs and gapMs are fake-clock milliseconds before the first byte and between bytes.
  void Reply(const Bytes& bytes, int64_t delayMs = 5, int64_t gapMs = 1) {
    port->replies.push_back({bytes, delayMs, gapMs});
  }
  // An empty entry means no bytes at all for that attempt.
  void Silence() { port->replies.push_back({}); }

  FakeClock clock;
  TConfigCommRS485 config;
  FakeSerialPort* port = nullptr;
  std::unique_ptr<TCommRS485> link;
};

TEST_F(SerialLinkTest, ReadsRegistersAndSetsTheLine) {
  ASSERT_EQ(link->Open(), rc::Ok);
  // A bare port name is opened with "/dev/" in front.
  EXPECT_EQ(port->openedNames, std::vector<std::string>{"/dev/ttyS0"});
  ASSERT_EQ(port->configured.size(), 1u);
  EXPECT_EQ(port->configured[0].baudRate, 9600);
  EXPECT_EQ(port->configured[0].parity, 0);
  EXPECT_EQ(port->configured[0].stopBits, 0);
  // An RS485 link leaves DTR and RTS alone, unlike the optical head below.
  EXPECT_FALSE(port->configured[0].holdDtrRts);
  Reply(ReadReply(1, {0x1234, 0x5678}));
  uint16_t words[2] = {};
  EXPECT_EQ(link->ReadRegisters(0xE000, 2, words), rc::Ok);
  EXPECT_EQ(words[0], 0x1234);
  EXPECT_EQ(words[1], 0x5678);
  ASSERT_EQ(port->writes.size(), 1u);
  EXPECT_EQ(port->writes[0], modbus::ReadRequest(1, 0xE000, 2));
  // After each attempt the link sleeps the 50 ms turnaround.
  EXPECT_EQ(clock.Slept(), 50);  // the turnaround after the attempt
}

TEST_F(SerialLinkTest, WritesRegisters) {
  config.SetAdrEsc(7);
  ASSERT_EQ(link->Open(), rc::Ok);
  const uint16_t values[] = {0x0608, 1};
  Reply(WriteEcho(7, 0xD000, 2));
  EXPECT_EQ(link->WriteRegisters(0xD000, 2, values), rc::Ok);
  // The slave address in the frame comes from AdrEsc.
  EXPECT_EQ(port->writes[0], modbus::WriteRequest(7, 0xD000, 2, values));
  Reply(WriteEcho(7, 0xD000, 3));
  // An echo with the wrong count is reported as ReplyFault.
  EXPECT_EQ(link->WriteRegisters(0xD000, 2, values), rc::ReplyFault);
}

TEST_F(SerialLinkTest, TimeOutsAt9600With8N1) {
  ASSERT_EQ(link->Open(), rc::Ok);
  Reply(ReadReply(1, std::vector<uint16_t>(26, 0xAAAA)));
  std::vector<uint16_t> words(26);
  ASSERT_EQ(link->ReadRegisters(0, 26, words.data()), rc::Ok);
  // A 26-register reply is 57 bytes, read one byte per call, so there are 57 time-outs.
  ASSERT_EQ(port->readTimeouts.size(), 57u);
  // The first-byte wait is CharTimeMs for 57 bytes (59) plus the 300 ms time-out plus the 50 ms
  // turnaround.
  EXPECT_EQ(port->readTimeouts[0], 59 + 300 + 50);
  // Each later byte waits CharTimeMs of 59 characters (61), two more than the reply.
  for (size_t i = 1; i < port->readTimeouts.size(); ++i) EXPECT_EQ(port->readTimeouts[i], 61) << i;
}

TEST_F(SerialLinkTest, TimeOutsAt2400WithEvenParityAndTwoStopBits) {
  config.SetBaudRate(2400);
  config.SetParity(2);
  config.SetStopBits(2);
  ASSERT_EQ(link->Open(), rc::Ok);
  EXPECT_EQ(port->configured[0].parity, 2);
  EXPECT_EQ(port->configured[0].stopBits, 2);
  Reply(ReadReply(1, std::vector<uint16_t>(26, 1)), 5, 5);
  std::vector<uint16_t> words(26);
  ASSERT_EQ(link->ReadRegisters(0, 26, words.data()), rc::Ok);
  EXPECT_EQ(port->readTimeouts[0], 285 + 300 + 50);  // 57 x 1000 x 12 / 2400
  EXPECT_EQ(port->readTimeouts[1], 295);             // 59 characters
}

// Bits per character are 10, plus 1 for any parity, plus 1 for stop-bit code 2. The result is n ×
// bits × 1000 / baud, truncated but at least 1. For example, 9600 with 57 characters gives 59, and
// 2400 with 10 characters and parity 1 gives 45.
TEST(CharTimeTest, Table) {
  const struct {
    int baud;
    uint8_t parity, stopBits;
    uint32_t n, ms;
  } cases[] = {
      {9600, 0, 0, 57, 59}, {9600, 0, 0, 59, 61},  {2400, 2, 2, 57, 285}, {2400, 1, 0, 10, 45},
      {115200, 0, 0, 1, 1}, {38400, 0, 0, 0, 1},   {19200, 0, 2, 100, 57},
      {0, 0, 0, 57, 1},     {-9600, 0, 0, 57, 1},  // a speed that never opens does not divide by zero
  };
  for (const auto& c : cases) {
    TConfigCommRS485 s;
    s.SetBaudRate(c.baud);
    s.SetParity(c.parity);
    s.SetStopBits(c.stopBits);
    EXPECT_EQ(TCommRS485::CharTimeMs(s, c.n), c.ms) << c.baud << " " << c.n;
  }
}

TEST_F(SerialLinkTest, AttemptsAgainstSilence) {
  // MaxRetry 0 and 1 both give one attempt and 3 gives three, so at least one request always goes
  // out.
  for (int maxRetry : {0, 1, 3}) {
    SCOPED_TRACE(maxRetry);
    Make<TCommRS485>();
    config.SetMaxRetry(maxRetry);
    ASSERT_EQ(link->Open(), rc::Ok);
    const int64_t before = clock.NowMs();
    uint16_t w = 0;
    EXPECT_EQ(link->ReadRegisters(0, 1, &w), rc::CommFailure);
    const size_t attempts = maxRetry == 3 ? 3 : 1;
    EXPECT_EQ(port->writes.size(), attempts);
    // each attempt waits 7 + 300 + 50 ms for its first byte, then sleeps the 50 ms turnaround
    EXPECT_EQ(clock.NowMs() - before, static_cast<int64_t>(attempts) * (357 + 50));
  }
}

TEST_F(SerialLinkTest, BadCrcIsRetriedThenReported) {
  config.SetMaxRetry(3);
  ASSERT_EQ(link->Open(), rc::Ok);
  for (int i = 0; i < 3; ++i) {
    Bytes bad = ReadReply(1, {42});
    // Corrupting the CRC's high byte makes every reply fail its check.
    bad.back() ^= 0x55;
    Reply(bad);
  }
  uint16_t w = 0;
  EXPECT_EQ(link->ReadRegisters(0, 1, &w), rc::CrcFault);
  EXPECT_EQ(port->writes.size(), 3u);
}

TEST_F(SerialLinkTest, RetrySucceedsAfterSilence) {
  config.SetMaxRetry(3);
  ASSERT_EQ(link->Open(), rc::Ok);
  // The first attempt gets nothing, so success takes a second request.
  Silence();
  Reply(ReadReply(1, {77}));
  uint16_t w = 0;
  EXPECT_EQ(link->ReadRegisters(0, 1, &w), rc::Ok);
  EXPECT_EQ(w, 77);
  EXPECT_EQ(port->writes.size(), 2u);
}

TEST_F(SerialLinkTest, ExceptionRepliesEndAfterFiveBytes) {
  config.SetMaxRetry(3);
  const struct {
    uint8_t exception;
    TResultCode code;
    size_t attempts;
  } cases[] = {{2, 5, 1}, {10, 35, 1}, {11, 36, 1}, {0, 37, 1}, {12, 37, 1}, {9, 12, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exception);
    Make<TCommRS485>();
    ASSERT_EQ(link->Open(), rc::Ok);
    for (int i = 0; i < 3; ++i) Reply(ExceptionReply(1, 3, c.exception));
    std::vector<uint16_t> words(26);
    EXPECT_EQ(link->ReadRegisters(0, 26, words.data()), c.code);
    EXPECT_EQ(port->writes.size(), c.attempts);
    // five reads per attempt: no waiting for the 57 bytes of a full reply
    EXPECT_EQ(port->readTimeouts.size(), 5 * c.attempts);
  }
}

TEST_F(SerialLinkTest, ExceptionToAWrite) {
  ASSERT_EQ(link->Open(), rc::Ok);
  Reply(ExceptionReply(1, 16, 3));
  const uint16_t v = 0;
  // An exception reply to a write ends with the mapped code, here InvalidData for exception 3.
  EXPECT_EQ(link->WriteRegisters(0xD000, 1, &v), rc::InvalidData);
}

TEST_F(SerialLinkTest, ReplyOfAnotherSlaveIsIgnoredAndNothingBeyondTheReplyIsStored) {
  config.SetMaxRetry(1);
  ASSERT_EQ(link->Open(), rc::Ok);
  Bytes other = ReadReply(2, {1, 2});
  // The foreign reply already fills the 9 expected bytes, so what follows it must not be written
  // into the buffer.
  Bytes more = ReadReply(1, {3, 4});  // arrives after the complete foreign reply: not stored
  other.insert(other.end(), more.begin(), more.end());
  Reply(other);
  const Bytes request = modbus::ReadRequest(1, 0, 2);
  std::vector<uint8_t> buffer(64, 0xEE);
  // With MaxRetry 1 the foreign reply ends the only attempt as CommFailure. Its first byte stays
  // in the buffer, and bytes from index 9 keep their 0xEE fill.
  EXPECT_EQ(link->Transact(request.data(), 8, 9, buffer.data()), rc::CommFailure);
  EXPECT_EQ(buffer[0], 2);
  for (size_t i = 9; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 0xEE) << i;
}

TEST_F(SerialLinkTest, ReplyOfAnotherSlaveThenRetryGetsTheRightOne) {
  config.SetMaxRetry(2);
  ASSERT_EQ(link->Open(), rc::Ok);
  Reply(ReadReply(9, {1}));
  // The foreign reply uses up the first attempt; the retry then reads slave 1's reply.
  Reply(ReadReply(1, {5}));
  uint16_t w = 0;
  EXPECT_EQ(link->ReadRegisters(0, 1, &w), rc::Ok);
  EXPECT_EQ(w, 5);
}

TEST_F(SerialLinkTest, WrongByteCountGives14) {
  ASSERT_EQ(link->Open(), rc::Ok);
  // The length matches two registers but the byte count says 2, so the reply is refused even with
  // a valid CRC.
  Bytes r{1, 3, 2, 0, 1, 0, 2};  // full length for two registers but a byte count of 2
  modbus::AppendCrc(r);
  Reply(r);
  uint16_t w[2] = {};
  EXPECT_EQ(link->ReadRegisters(0, 2, w), rc::ReplyFault);
}

TEST_F(SerialLinkTest, LateReplyIsDiscardedBeforeTheNextAttempt) {
  config.SetMaxRetry(3);
  ASSERT_EQ(link->Open(), rc::Ok);
  // The first reply comes after the first-byte wait (9 + 300 + 50 ms), during the turnaround sleep.
  Reply(ReadReply(1, {0xDEAD}), 380);
  Reply(ReadReply(1, {0x0001}));
  uint16_t w = 0;
  EXPECT_EQ(link->ReadRegisters(0, 1, &w), rc::Ok);
  EXPECT_EQ(w, 0x0001);
  EXPECT_EQ(port->writes.size(), 2u);
  // Bytes that arrive after an attempt has given up are dropped before the next request, so the
  // late 0xDEAD reply is neither decoded nor left waiting in the port.
  EXPECT_EQ(port->pendingBytes(), 0u);
}

TEST_F(SerialLinkTest, ChatteringPeerEndsAtTheAttemptBound) {
  config.SetMaxRetry(1);
  ASSERT_EQ(link->Open(), rc::Ok);
  // The peer sends a complete reply for slave 2, then 1000 zero bytes at a 2 ms pace, so the
  // attempt never gets a matching reply and must end by time.
  port->Inject(1, ReadReply(2, {1}), 1);  // a complete reply of another slave, then noise
  port->Inject(20, std::vector<uint8_t>(1000, 0x00), 2);  // a byte every 2 ms for 2 s
  const int64_t before = clock.NowMs();
  uint16_t w = 0;
  EXPECT_EQ(link->ReadRegisters(0, 1, &w), rc::CommFailure);
  const int64_t bound = TCommRS485::AttemptBoundMs(config, 7);
  // With 7 as the reply length, the bound is twice the first-byte wait: 2 × 357 = 714 ms.
  EXPECT_EQ(bound, 2 * (7 + 300 + 50));
  // Allowed overrun: the 50 ms turnaround plus one 2 ms byte gap.
  EXPECT_LE(clock.NowMs() - before, bound + 50 + 2);
}

TEST_F(SerialLinkTest, ClosedLinkSendsNothing) {
  uint16_t w = 0;
  // Without Open, nothing is written and PortClosed is returned.
  EXPECT_EQ(link->ReadRegisters(0, 1, &w), rc::PortClosed);
  EXPECT_TRUE(port->writes.empty());
}

TEST_F(SerialLinkTest, TooManyRegistersSendNothing) {
  ASSERT_EQ(link->Open(), rc::Ok);
  std::vector<uint16_t> words(124);
  // 124 registers is over the limit of 123, so both reads and writes are refused before any byte
  // is written.
  EXPECT_EQ(link->ReadRegisters(0, 124, words.data()), rc::ParameterFault);
  EXPECT_EQ(link->WriteRegisters(0, 124, words.data()), rc::ParameterFault);
  EXPECT_TRUE(port->writes.empty());
  Reply(ReadReply(1, std::vector<uint16_t>(123, 7)));
  EXPECT_EQ(link->ReadRegisters(0, 123, words.data()), rc::Ok);
  EXPECT_EQ(port->writes.size(), 1u);
}

TEST_F(SerialLinkTest, PortFailures) {
  ASSERT_EQ(link->Open(), rc::Ok);
  uint16_t w = 0;
  port->failWrite = true;
  int64_t before = clock.NowMs();
  EXPECT_EQ(link->ReadRegisters(0, 1, &w), rc::PortWriteFailed);
  // The port's error number is kept for GetLastError. Nothing was sent, so no turnaround time
  // passes.
  EXPECT_EQ(link->GetLastError(), 5u);
  EXPECT_EQ(clock.NowMs(), before);  // nothing left: no turnaround pause
  port->failWrite = false;
  port->failRead = true;
  before = clock.NowMs();
  EXPECT_EQ(link->ReadRegisters(0, 1, &w), rc::PortReadFailed);
  // Once the request has gone out, a read failure is still followed by the 50 ms turnaround.
  EXPECT_EQ(clock.NowMs() - before, 50);  // the request went out: the turnaround pause follows
}

TEST_F(SerialLinkTest, OpenTriesTheDevicePrefixFirst) {
  port->openable = {"/tmp/port"};
  config.SetPortName("/tmp/port");
  EXPECT_EQ(link->Open(), rc::Ok);
  // The "/dev/" prefix is always tried first, even on an absolute path, and the name as given
  // comes second.
  EXPECT_EQ(port->openedNames, (std::vector<std::string>{"/dev//tmp/port", "/tmp/port"}));
  link->Close();
  config.SetPortName("nothing");
  // When neither name opens, Open gives OpenFailed and leaves the link closed.
  EXPECT_EQ(link->Open(), rc::OpenFailed);
  EXPECT_FALSE(link->IsOpen());
}

TEST_F(SerialLinkTest, OpenOnAnOpenLinkReopens) {
  ASSERT_EQ(link->Open(), rc::Ok);
  ASSERT_EQ(link->Open(), rc::Ok);
  // Open on an open link closes the port once and opens it again.
  EXPECT_EQ(port->closes, 1);
  EXPECT_TRUE(link->IsOpen());
}

TEST_F(SerialLinkTest, FailedConfigurationClosesThePortAgain) {
  port->configureResult = SerialConfigResult::ReadFailed;
  // A failed configuration maps to ReadStateFailed or WriteStateFailed, and the port is closed
  // again.
  EXPECT_EQ(link->Open(), rc::ReadStateFailed);
  EXPECT_FALSE(link->IsOpen());
  port->configureResult = SerialConfigResult::WriteFailed;
  EXPECT_EQ(link->Open(), rc::WriteStateFailed);
  EXPECT_FALSE(link->IsOpen());
}

TEST_F(SerialLinkTest, SpeedOfZeroOrBelowIsRefused) {
  for (int baud : {0, -1}) {
    config.SetBaudRate(baud);
    // A speed of zero or below fails as WriteStateFailed before the port is ever configured.
    EXPECT_EQ(link->Open(), rc::WriteStateFailed);
    EXPECT_FALSE(link->IsOpen());
    EXPECT_TRUE(port->configured.empty());
  }
}

TEST_F(SerialLinkTest, NoSettings) {
  auto p = std::make_unique<FakeSerialPort>(clock);
  TCommRS485 bare(nullptr, std::move(p), clock);
  // With no settings object, Open returns NoSettings and the link counts as undefined.
  EXPECT_EQ(bare.Open(), rc::NoSettings);
  EXPECT_FALSE(bare.IsDefined());
}

TEST_F(SerialLinkTest, IsDefinedByThePortName) {
  EXPECT_TRUE(link->IsDefined());
  config.SetPortName("");
  // An empty port name makes the link undefined.
  EXPECT_FALSE(link->IsDefined());
}

TEST_F(SerialLinkTest, CloseAndDestroyCloseThePort) {
  // Closing a link that is already closed returns Ok without touching the port.
  EXPECT_EQ(link->Close(), rc::Ok);  // closed already: nothing to do
  EXPECT_EQ(port->closes, 0);
  ASSERT_EQ(link->Open(), rc::Ok);
  EXPECT_EQ(link->Close(), rc::Ok);
  EXPECT_FALSE(link->IsOpen());
  bool open = false;
  port->openMirror = &open;
  ASSERT_EQ(link->Open(), rc::Ok);
  EXPECT_TRUE(open);
  std::unique_ptr<TCommBase> base = std::move(link);
  // Destroying the link through a TCommBase pointer still closes the port.
  base.reset();  // through the abstract link
  EXPECT_FALSE(open);
}

TEST_F(SerialLinkTest, OpticalHeadHoldsDtrAndRts) {
  TConfigCommIR ir;
  ir.SetPortName("ttyS0");
  auto p = std::make_unique<FakeSerialPort>(clock);
  FakeSerialPort* fake = p.get();
  TCommIR head(&ir, std::move(p), clock);
  ASSERT_EQ(head.Open(), rc::Ok);
  ASSERT_EQ(fake->configured.size(), 1u);
  // The optical head holds DTR and RTS and runs at 38400 without a baud rate being set on its
  // config.
  EXPECT_TRUE(fake->configured[0].holdDtrRts);
  EXPECT_EQ(fake->configured[0].baudRate, 38400);
}

TEST(AbstractLinkTest, EveryOperationIsNotImplemented) {
  TConfigCommBase config;
  TCommBase link(&config);
  uint16_t w = 0;
  uint8_t b = 0;
  // The base link implements no operation; IsOpen and IsDefined stay false even with a config.
  EXPECT_EQ(link.Transact(&b, 1, 1, &b), rc::NotImplemented);
  EXPECT_FALSE(link.IsOpen());
  EXPECT_EQ(link.ConfigurePort(), rc::NotImplemented);
  EXPECT_EQ(link.Open(), rc::NotImplemented);
  EXPECT_EQ(link.Close(), rc::NotImplemented);
  EXPECT_EQ(link.ReadRegisters(0, 1, &w), rc::NotImplemented);
  EXPECT_EQ(link.WriteRegisters(0, 1, &w), rc::NotImplemented);
  EXPECT_FALSE(link.IsDefined());
}

}  // namespace
}  // namespace ovr
