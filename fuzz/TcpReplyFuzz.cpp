// Fuzz target of the TCP link's reply reception. The real link connects to a peer on 127.0.0.1 (a thread of this
// process on a plain socket); the peer reads each request and answers it with the input's bytes for that
// attempt, in chunks as it sends them, then stays silent or closes the connection.
// Input: [request: bit 0 write, bits 1-7 the count] [first register, 2 bytes] [bits 0-1 MaxRetry, bit 2 a
// turnaround pause] [start transaction id, 2 bytes], then for each attempt: [mode] [length, 2 bytes] and that
// many bytes. Mode: bit 0 close after sending; bits 1-3 the chunk size (0: everything in one send); bits 4-5 the
// pause between chunks (0, 1, 8 or 30 ms; the reply time-out is 20 ms). The unit id is the Ethernet settings'
// own (1). Checks:
// - every request has the transaction id of its attempt (the first one after the start id, wrapping), protocol 0,
//   the length of the frame without its CRC, then the frame's unit id, function and data;
// - at most MaxRetry requests (at least one), and the transaction ends within its attempts' bounds;
// - a read or write succeeds only when the peer sent, on the last connection, the reply's 6 + L - 2 bytes with
//   the transaction id of the link's last attempt, the unit id and function, and a byte count or echo that
//   passes; a read gives that reply's registers. An exception result only comes from 9 bytes with that
//   transaction id and unit id, the function + 0x80 and the exception code that maps to it; a reply fault only
//   from a complete reply of the request that fails the byte count or echo;
// - when every answer went in one send, the outcome is known from the bytes alone: at 9 bytes an exception
//   frame of the request ends the attempt; at the full length a reply of the request does; anything else waits
//   for the time-out and is retried (exception 9 counts as a time-out); the peer then reads every request.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "comm/ModbusFrame.h"
#include "comm/ResultCode.h"
#include "comm/TCommEthernet.h"
#include "comm/TConfigCommBase.h"

namespace {

using ovr::fuzz::Check;
using ovr::modbus::Bytes;
using ovr::modbus::GetWord;

constexpr int kTimeoutMs = 20;
constexpr int kMaxAnswers = 4;
constexpr size_t kMaxAnswerBytes = 1024;
constexpr int kPauses[] = {0, 1, 8, 30};
constexpr size_t kChunks[] = {0, 1, 2, 3, 5, 8, 13, 64};

struct Answer {
  bool close = false;
  size_t chunk = 0;  // 0: one send
  int pauseMs = 0;
  Bytes bytes;
};

struct Script {
  bool write = false;
  uint16_t count = 1;
  uint8_t unit = ovr::TConfigCommEthernet().AdrEsc;
  uint16_t first = 0;
  int32_t maxRetry = 1;
  int32_t timeReverse = 0;
  uint16_t startId = 0;
  std::vector<Answer> answers;
};

Script ReadScript(const uint8_t* data, size_t size) {
  Script s;
  auto at = [&](size_t i) -> uint8_t { return i < size ? data[i] : 0; };
  s.write = (at(0) & 1) != 0;
  s.count = static_cast<uint16_t>(1 + (at(0) >> 1) % ovr::modbus::kMaxRegisters);
  s.first = static_cast<uint16_t>((at(1) << 8) | at(2));
  s.maxRetry = at(3) & 3;
  s.timeReverse = (at(3) >> 2) & 1 ? 5 : 0;
  s.startId = static_cast<uint16_t>((at(4) << 8) | at(5));
  for (size_t i = 6; i < size && s.answers.size() < kMaxAnswers;) {
    Answer a;
    const uint8_t mode = data[i];
    a.close = (mode & 1) != 0;
    a.chunk = kChunks[(mode >> 1) & 7];
    a.pauseMs = kPauses[(mode >> 4) & 3];
    const size_t length = std::min<size_t>((at(i + 1) << 8) | at(i + 2), kMaxAnswerBytes);
    i += 3;
    const size_t n = std::min(length, size - std::min(i, size));
    a.bytes.assign(data + i, data + i + n);
    i += n;
    s.answers.push_back(a);
  }
  return s;
}

// What the peer saw and did.
struct PeerLog {
  std::vector<Bytes> requests;
  std::vector<Bytes> sent;           // everything sent, per connection
};

bool WaitReadable(int fd, const std::atomic<bool>& stop) {
  pollfd p{fd, POLLIN, 0};
  while (!stop) {
    const int r = poll(&p, 1, 5);
    if (r > 0) return true;
    if (r < 0) return false;
  }
  return false;
}

// Reads exactly n bytes unless the connection ends or the run stops.
bool ReadExactly(int fd, uint8_t* out, size_t n, const std::atomic<bool>& stop) {
  for (size_t got = 0; got < n;) {
    if (!WaitReadable(fd, stop)) return false;
    const ssize_t r = recv(fd, out + got, n - got, 0);
    if (r <= 0) return false;
    got += static_cast<size_t>(r);
  }
  return true;
}

void Send(int fd, const Answer& a, Bytes& sent, const std::atomic<bool>& stop) {
  const size_t step = a.chunk == 0 ? std::max<size_t>(a.bytes.size(), 1) : a.chunk;
  for (size_t from = 0; from < a.bytes.size() && !stop; from += step) {
    if (from > 0 && a.pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(a.pauseMs));
    const size_t n = std::min(step, a.bytes.size() - from);
    const ssize_t r = send(fd, a.bytes.data() + from, n, MSG_NOSIGNAL);
    if (r <= 0) return;
    sent.insert(sent.end(), a.bytes.begin() + static_cast<long>(from), a.bytes.begin() + static_cast<long>(from) + r);
    if (static_cast<size_t>(r) < n) return;
  }
}

int listener = -1;
uint16_t listenerPort = 0;

void Peer(const Script& s, PeerLog& log, const std::atomic<bool>& stop) {
  while (!stop) {
    if (!WaitReadable(listener, stop)) return;
    const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    const size_t connection = log.sent.size();
    log.sent.emplace_back();
    for (;;) {
      uint8_t header[6];
      if (!ReadExactly(fd, header, sizeof header, stop)) break;
      Bytes request(header, header + 6);
      const size_t length = std::min<size_t>(GetWord(header + 4), 512);
      request.resize(6 + length);
      if (!ReadExactly(fd, request.data() + 6, length, stop)) break;
      log.requests.push_back(request);
      const size_t attempt = log.requests.size() - 1;
      if (attempt >= s.answers.size()) continue;  // silence
      const Answer& a = s.answers[attempt];
      Send(fd, a, log.sent[connection], stop);
      if (a.close) break;
    }
    close(fd);
  }
}

// The outcome of an attempt known from its bytes alone (all of them received at once).
ovr::TResultCode Receive(const Bytes& b, uint16_t id, uint8_t unit, uint8_t function, size_t expected) {
  if (b.size() >= 9 && GetWord(b.data()) == id && b[6] == unit && b[7] == (function | 0x80))
    return ovr::ExceptionToResult(b[8]);
  if (b.size() >= expected && GetWord(b.data()) == id && b[6] == unit && b[7] == function) return ovr::rc::Ok;
  return ovr::rc::CommFailure;
}

// The function-level check of a reply without its MBAP header; a read gives its registers.
ovr::TResultCode FunctionCheck(const Script& s, const uint8_t* reply, std::vector<uint16_t>& words) {
  words.assign(s.count, 0);
  return s.write ? ovr::modbus::CheckWriteReply(reply, s.first, s.count)
                 : ovr::modbus::CheckReadReply(reply, s.count, words.data());
}

const std::set<ovr::TResultCode> kExceptionResults = {4, 5, 6, 7, 8, 9, 10, 11, 12, 35, 36, 37};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  new QCoreApplication(*argc, *argv);  // kept to the end: Qt's objects must not be destroyed at exit
  listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  Check(listener >= 0 && bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(listener, 16) == 0);
  socklen_t len = sizeof a;
  getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
  listenerPort = ntohs(a.sin_port);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Script s = ReadScript(data, size);
  const std::vector<uint16_t> values(s.count, 0x1234);
  const Bytes frame = s.write ? ovr::modbus::WriteRequest(s.unit, s.first, s.count, values.data())
                              : ovr::modbus::ReadRequest(s.unit, s.first, s.count);
  const uint8_t function = s.write ? ovr::modbus::kWriteFunction : ovr::modbus::kReadFunction;
  const size_t expected =
      static_cast<size_t>((s.write ? ovr::modbus::kWriteReplyLength : ovr::modbus::ReadReplyLength(s.count)) + 4);

  ovr::TConfigCommEthernet config;
  config.SetIpAdr("127.0.0.1");
  config.SetPort(listenerPort);
  config.SetTimeout(kTimeoutMs);
  config.SetTimeReverse(s.timeReverse);
  config.SetMaxRetry(s.maxRetry);

  PeerLog log;
  std::atomic<bool> stop{false};
  std::thread peer(Peer, std::cref(s), std::ref(log), std::cref(stop));
  ovr::TResultCode result = ovr::rc::Ok;
  std::vector<uint16_t> words(s.count, 0);
  int64_t elapsedMs = 0;
  uint16_t lastId = 0;  // the transaction id of the link's last attempt
  {
    ovr::TCommEthernet link(&config);
    link.SetTransactionId(s.startId);
    Check(link.Open() == ovr::rc::Ok);
    const auto start = std::chrono::steady_clock::now();
    result = s.write ? link.WriteRegisters(s.first, s.count, values.data())
                     : link.ReadRegisters(s.first, s.count, words.data());
    elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    lastId = link.GetTransactionId();
    stop = true;
  }
  peer.join();
  for (int fd; (fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) close(fd);  // connections left over

  // The requests.
  const size_t attempts = static_cast<size_t>(std::max(s.maxRetry, 1));
  Check(!log.requests.empty() && log.requests.size() <= attempts);
  const Bytes pdu(frame.begin(), frame.end() - 2);
  // A peer busy sending an earlier answer may close the connection before it has read a request: the ids it
  // read only increase, each within the attempts, and the link's last one is at least the last one read.
  std::vector<size_t> attemptOf;  // 1 for the first attempt
  for (size_t i = 0; i < log.requests.size(); ++i) {
    const Bytes& r = log.requests[i];
    attemptOf.push_back(static_cast<uint16_t>(GetWord(r.data()) - s.startId));
    Check(attemptOf[i] >= 1 && attemptOf[i] <= attempts && (i == 0 || attemptOf[i] > attemptOf[i - 1]));
    Check(GetWord(r.data() + 2) == 0 && GetWord(r.data() + 4) == pdu.size());
    Check(Bytes(r.begin() + 6, r.end()) == pdu);
  }
  Check(static_cast<uint16_t>(lastId - s.startId) >= attemptOf.back() &&
        static_cast<uint16_t>(lastId - s.startId) <= attempts);
  // An attempt's bound, its turnaround pause, and a second for connecting again and for a loaded machine.
  Check(elapsedMs <= static_cast<int64_t>(attempts) *
                             (ovr::TCommEthernet::AttemptBoundMs(config) + s.timeReverse + kTimeoutMs) + 1000);

  // The outcome against the bytes the peer sent on the last connection, which the link's last attempt used (or
  // the link received nothing in it).
  const Bytes& stream = log.sent.back();
  bool found = false;
  if (result == ovr::rc::Ok || result == ovr::rc::ReplyFault) {
    for (size_t p = 0; p + expected <= stream.size() && !found; ++p) {
      const uint8_t* w = stream.data() + p;
      std::vector<uint16_t> replyWords;
      found = GetWord(w) == lastId && w[6] == s.unit && w[7] == function &&
              FunctionCheck(s, w + 6, replyWords) == result &&
              (result != ovr::rc::Ok || s.write || replyWords == words);
    }
    Check(found);
  } else if (kExceptionResults.count(result) == 1 && result != ovr::rc::CommFailure) {
    for (size_t p = 0; p + 9 <= stream.size() && !found; ++p) {
      const uint8_t* w = stream.data() + p;
      found = GetWord(w) == lastId && w[6] == s.unit && w[7] == (function | 0x80) &&
              ovr::ExceptionToResult(w[8]) == result;
    }
    Check(found);
  } else {
    Check(result == ovr::rc::CommFailure || result == ovr::rc::PortClosed || result == ovr::rc::PortWriteFailed ||
          result == ovr::rc::PortReadFailed);
  }

  // Answers each sent at once: the outcome follows from the bytes.
  const size_t used = std::min(log.requests.size(), s.answers.size());
  if (std::all_of(s.answers.begin(), s.answers.begin() + static_cast<long>(used),
                  [](const Answer& a) { return a.chunk == 0; })) {
    ovr::TResultCode model = ovr::rc::CommFailure;
    size_t requests = 0;
    std::vector<uint16_t> modelWords(s.count, 0);
    while (requests < attempts) {
      const uint16_t id = static_cast<uint16_t>(s.startId + requests + 1);
      const Bytes none;
      const Bytes& b = requests < s.answers.size() ? s.answers[requests].bytes : none;
      ++requests;
      model = Receive(b, id, s.unit, function, expected);
      if (model == ovr::rc::Ok) model = FunctionCheck(s, b.data() + 6, modelWords);
      if (model != ovr::rc::CommFailure) break;
    }
    Check(result == model);
    Check(log.requests.size() == requests && attemptOf.back() == requests);
    Check(lastId == GetWord(log.requests.back().data()));
    if (!s.write && model == ovr::rc::Ok) Check(words == modelWords);
  }
  return 0;
}
