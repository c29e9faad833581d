// Fuzz target of the Modbus reply checks. The input chooses a request (a read or a write of 1 to 123 registers to
// a slave), the link's attempts and line speed, and the bytes that come back on the line, attempt by attempt:
// [length] [gap] then that many bytes, again for the next attempt. The serial link receives them through a
// scripted port on a fake clock:
// - a transaction ends within its attempts' bounds and sends the request at most MaxRetry times (at least once);
// - it succeeds only on a reply whose CRC is right and whose address and function are the request's; an
//   exception result only comes from an exception frame of the request with a right CRC; a CRC fault only from
//   a reply whose CRC is wrong;
// - the register read or write on top gives the function-level check of that same reply (byte count, echo), and
//   a read gives the reply's registers.
// The TCP link takes its replies from a real socket (its reception has a target of its own, TcpReplyFuzz.cpp);
// the function-level checks it shares with the serial link are run here on the same bytes taken as the reply
// behind an MBAP header.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "comm/ModbusFrame.h"
#include "comm/ResultCode.h"
#include "comm/TCommRS485.h"
#include "comm/TConfigCommBase.h"
#include "platform/Clock.h"
#include "tests/comm/FakeSerialPort.h"

namespace {

using ovr::fuzz::Check;

using ovr::modbus::Bytes;

struct Script {
  uint8_t slave = 1;
  bool write = false;
  uint16_t count = 1;
  uint16_t first = 0;
  int32_t maxRetry = 1;
  int32_t timeReverse = 0;
  int32_t baudRate = 9600;
  std::vector<ovr::test::FakeSerialPort::Reply> replies;
};

Script ReadScript(const uint8_t* data, size_t size) {
  Script s;
  auto at = [&](size_t i) -> uint8_t { return i < size ? data[i] : 0; };
  s.slave = at(0);
  s.write = (at(1) & 1) != 0;
  s.count = static_cast<uint16_t>(1 + (at(1) >> 1) % ovr::modbus::kMaxRegisters);
  s.first = static_cast<uint16_t>((at(2) << 8) | at(3));
  s.maxRetry = at(4) & 3;
  s.timeReverse = (at(4) >> 2) & 1 ? 50 : 0;
  s.baudRate = (at(4) >> 3) & 1 ? 115200 : 9600;
  for (size_t i = 5; i < size && s.replies.size() < 4;) {
    ovr::test::FakeSerialPort::Reply r;
    const size_t length = data[i];
    r.gapMs = i + 1 < size ? data[i + 1] % 8 : 0;  // up to 7 ms between bytes: longer than a byte at 115200
    r.delayMs = i + 1 < size ? data[i + 1] / 8 : 5;
    i += 2;
    const size_t n = std::min(length, size - std::min(i, size));
    r.bytes.assign(data + i, data + i + n);
    i += n;
    s.replies.push_back(r);
  }
  return s;
}

ovr::TConfigCommRS485 Settings(const Script& s) {
  ovr::TConfigCommRS485 config;
  config.SetPortName("ttyS0");
  config.SetAdrEsc(s.slave);
  config.SetBaudRate(s.baudRate);
  config.SetTimeout(300);
  config.SetTimeReverse(s.timeReverse);
  config.SetMaxRetry(s.maxRetry);
  return config;
}

struct Run {
  ovr::TResultCode result = 0;
  std::vector<uint8_t> reply;
  std::vector<uint16_t> words;
  size_t requests = 0;
  int64_t elapsedMs = 0;
};

// One transaction of the request frame, or (registers) the register read or write built on it.
Run Transact(const Script& s, const Bytes& request, int replyLength, bool registers) {
  ovr::FakeClock clock;
  auto port = std::make_unique<ovr::test::FakeSerialPort>(clock);
  ovr::test::FakeSerialPort* p = port.get();
  p->replies.assign(s.replies.begin(), s.replies.end());
  ovr::TConfigCommRS485 config = Settings(s);
  ovr::TCommRS485 link(&config, std::move(port), clock);
  Check(link.Open() == ovr::rc::Ok);
  Run run;
  run.reply.assign(static_cast<size_t>(replyLength), 0);
  const int64_t start = clock.NowMs();
  if (!registers) {
    run.result = link.Transact(request.data(), static_cast<int>(request.size()), replyLength, run.reply.data());
  } else if (s.write) {
    const std::vector<uint16_t> values(s.count, 0x1234);
    run.result = link.WriteRegisters(s.first, s.count, values.data());
  } else {
    run.words.assign(s.count, 0);
    run.result = link.ReadRegisters(s.first, s.count, run.words.data());
  }
  run.elapsedMs = clock.NowMs() - start;
  run.requests = p->writes.size();
  for (const auto& w : p->writes) Check(Bytes(w) == request);
  return run;
}

const std::set<ovr::TResultCode> kExceptionResults = {4, 5, 6, 7, 8, 9, 10, 11, 12, 35, 36, 37};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Script s = ReadScript(data, size);
  const std::vector<uint16_t> values(s.count, 0x1234);
  const Bytes request = s.write ? ovr::modbus::WriteRequest(s.slave, s.first, s.count, values.data())
                                : ovr::modbus::ReadRequest(s.slave, s.first, s.count);
  const uint8_t function = s.write ? ovr::modbus::kWriteFunction : ovr::modbus::kReadFunction;
  const int replyLength = s.write ? ovr::modbus::kWriteReplyLength : ovr::modbus::ReadReplyLength(s.count);

  const Run raw = Transact(s, request, replyLength, false);
  const ovr::TConfigCommRS485 config = Settings(s);
  const size_t attempts = static_cast<size_t>(std::max(config.MaxRetry, 1));
  Check(raw.requests >= 1 && raw.requests <= attempts);
  Check(raw.elapsedMs <= static_cast<int64_t>(attempts) *
                             (ovr::TCommRS485::AttemptBoundMs(config, replyLength) + config.TimeReverse));
  const uint8_t* reply = raw.reply.data();
  if (raw.result == ovr::rc::Ok) {
    Check(ovr::modbus::CrcMatches(reply, raw.reply.size()));
    Check(reply[0] == s.slave && reply[1] == function);
  } else if (raw.result == ovr::rc::CrcFault) {
    Check(!ovr::modbus::CrcMatches(reply, raw.reply.size()));
  } else if (raw.result != ovr::rc::CommFailure) {
    Check(kExceptionResults.count(raw.result) == 1);
    Check(reply[0] == s.slave && reply[1] == (function | 0x80) && ovr::modbus::CrcMatches(reply, 5));
    Check(ovr::ExceptionToResult(reply[2]) == raw.result);
  }

  // The register operation on the same line: the transaction's result, then the function-level check of its reply.
  const Run full = Transact(s, request, replyLength, true);
  if (raw.result != ovr::rc::Ok) {
    Check(full.result == raw.result);
  } else if (s.write) {
    Check(full.result == ovr::modbus::CheckWriteReply(reply, s.first, s.count));
    Check(full.result == ovr::rc::Ok ||
          (full.result == ovr::rc::ReplyFault && (ovr::modbus::GetWord(reply + 2) != s.first ||
                                                  ovr::modbus::GetWord(reply + 4) != s.count)));
  } else {
    std::vector<uint16_t> words(s.count, 0);
    Check(full.result == ovr::modbus::CheckReadReply(reply, s.count, words.data()));
    Check(full.result == (reply[2] == 2 * s.count ? ovr::rc::Ok : ovr::rc::ReplyFault));
    if (full.result == ovr::rc::Ok) {
      Check(full.words == words);
      for (uint16_t i = 0; i < s.count; ++i) Check(words[i] == ovr::modbus::GetWord(reply + 3 + 2 * i));
    }
  }

  // The checks the TCP link runs on a reply it accepted: the same bytes, without the CRC.
  const size_t tcpLength = static_cast<size_t>(replyLength - 2);
  for (size_t at = 5; at + tcpLength <= size; at += 64) {
    const uint8_t* tcp = data + at;
    if (s.write) {
      ovr::modbus::CheckWriteReply(tcp, s.first, s.count);
    } else {
      std::vector<uint16_t> words(s.count, 0);
      if (ovr::modbus::CheckReadReply(tcp, s.count, words.data()) == ovr::rc::Ok)
        for (uint16_t i = 0; i < s.count; ++i) Check(words[i] == ovr::modbus::GetWord(tcp + 3 + 2 * i));
    }
  }
  for (int e = 0; e < 256; ++e) Check(kExceptionResults.count(ovr::ExceptionToResult(static_cast<uint8_t>(e))) == 1);
  return 0;
}
