// Fuzz target of the TCP link's reply reception. The real link connects to a peer on 127.0.0.1 (a thread of this
// process on a plain socket); the peer reads each request and answers it with the input's bytes for that
// attempt, in chunks as it sends them, then stays silent or closes the connection.
// Input: [request: bit 0 write, bits 1-7 the count] [first register, 2 bytes] [bits 0-1 MaxRetry, bit 2 a
// turnaround pause of 5 ms] [start transaction id, 2 bytes], then for each attempt: [mode] [length, 2 bytes] and
// that many bytes. Mode: bit 0 close after sending; bits 1-3 the chunk size (0: everything in one send); bits 4-5
// the pause between chunks (0, 1, 3 or 8 ms; the reply time-out is 5 ms). The unit id is the Ethernet settings'
// own (1).
//
// Time is virtual, so that no check depends on how the threads are scheduled. The link runs on a clock of this
// target whose time moves only when the link sleeps. The peer gives each chunk a virtual time: the first goes at
// once when the request has been read, each later one when the clock reaches the previous one's time plus the
// pause; a close follows the last chunk at once. Whenever the link reads the clock or sleeps, the clock first
// settles: it waits until every byte the link wrote has reached the peer's socket (counted by the receiving
// socket, as delayed acknowledgements would hold the sender's queue for tens of milliseconds), and the peer is
// idle, either waiting for a virtual time or waiting for input with nothing to read. The peer waits only once
// the link's socket has received everything it sent, and a close is a half close, the wait for that end to
// arrive, a drain of the complete requests already waiting (read, not answered), then the close. So whatever the
// link sees at a time reading is what the peer did up to that time, however late either thread runs. A sleep
// then jumps to the time of the peer's next chunk if it falls within the sleep, and returns there, so that the
// link's receive loop sees the chunk; otherwise the whole sleep passes. Only the link's real waits for its socket
// cost real time (at most the 5 ms time-out per wait).
// Checks:
// - every request has the transaction id of its attempt (the first one after the start id, wrapping), protocol 0,
//   the length of the frame without its CRC, then the frame's unit id, function and data;
// - at most MaxRetry requests (at least one), and the transaction ends within its attempts' bounds on the clock;
// - a read or write succeeds only when the peer sent, on the last connection, the reply's 6 + L - 2 bytes with
//   the transaction id of the link's last attempt, the unit id and function, and a byte count or echo that
//   passes; a read gives that reply's registers. An exception result only comes from 9 bytes with that
//   transaction id and unit id, the function + 0x80 and the exception code that maps to it; a reply fault only
//   from a complete reply of the request that fails the byte count or echo;
// - when every answer went in one send, the outcome is known from the bytes alone: at 9 bytes an exception
//   frame of the request ends the attempt; at the full length a reply of the request does; anything else waits
//   for the time-out and is retried (exception 9 counts as a time-out); the peer then reads every request.
#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "comm/ModbusFrame.h"
#include "comm/ResultCode.h"
#include "comm/TCommEthernet.h"
#include "comm/TConfigCommBase.h"
#include "platform/Clock.h"

namespace {

using ovr::fuzz::Check;
using ovr::modbus::Bytes;
using ovr::modbus::GetWord;

constexpr int kTimeoutMs = 5;
constexpr int kTimeReverseMs = 5;
constexpr int kConnectTimeoutMs = 60000;  // connecting on loopback never fails, however slow the machine
constexpr int kMaxAnswers = 4;
constexpr size_t kMaxAnswerBytes = 1024;
constexpr int kPauses[] = {0, 1, 3, 8};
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
  s.timeReverse = (at(3) >> 2) & 1 ? kTimeReverseMs : 0;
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
  std::vector<Bytes> sent;  // everything sent, per connection
};

int listener = -1;
uint16_t listenerPort = 0;
int wakeFd = -1;  // readable once the peer is to stop
// What a socket's count of acknowledged bytes holds besides data and FIN: its own SYN on the connecting side
// (the link's), and on the accepting side (the peer's).
uint64_t synAckedLink = 0;
uint64_t synAckedPeer = 0;

// One TCP socket as the kernel sees it.
struct Tcp {
  uint16_t local = 0;
  uint16_t remote = 0;
  uint64_t acked = 0;     // bytes sent and acknowledged (SYN and FIN count one each)
  uint64_t received = 0;  // bytes received in order (a FIN counts one)
  uint64_t queued = 0;    // bytes sent or to send, not yet acknowledged
  // Bytes sent and queued, SYN excluded; the other side has them all once it has received as many.
  uint64_t Written(uint64_t synAcked) const { return acked + queued - synAcked; }
};

bool Ports(int fd, uint16_t& local, uint16_t& remote) {
  sockaddr_in a{};
  socklen_t len = sizeof a;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0 || a.sin_family != AF_INET) return false;
  local = ntohs(a.sin_port);
  len = sizeof a;
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0 || a.sin_family != AF_INET) return false;
  remote = ntohs(a.sin_port);
  return true;
}

// False when fd is no connected TCP socket (any more); the ports read before and after tell that fd was not
// closed and reused meanwhile.
bool ReadTcp(int fd, Tcp& t) {
  uint16_t local = 0, remote = 0, local2 = 0, remote2 = 0;
  if (!Ports(fd, local, remote)) return false;
  tcp_info info{};
  socklen_t len = sizeof info;
  int queued = 0;
  if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &len) != 0 || ioctl(fd, SIOCOUTQ, &queued) != 0) return false;
  if (!Ports(fd, local2, remote2) || local2 != local || remote2 != remote) return false;
  t.local = local;
  t.remote = remote;
  t.acked = info.tcpi_bytes_acked;
  t.received = info.tcpi_bytes_received;
  t.queued = static_cast<uint64_t>(std::max(queued, 0));
  return true;
}

// The link's sockets: the descriptors of this process connected to the listener.
std::vector<int> LinkSockets() {
  std::vector<int> fds;
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return fds;
  const int own = dirfd(dir);
  while (const dirent* e = readdir(dir)) {
    const int fd = std::atoi(e->d_name);
    uint16_t local = 0, remote = 0;
    if (e->d_name[0] != '.' && fd != own && Ports(fd, local, remote) && remote == listenerPort &&
        local != listenerPort)
      fds.push_back(fd);
  }
  closedir(dir);
  return fds;
}

void Pause() { std::this_thread::sleep_for(std::chrono::microseconds(20)); }

// The state the peer thread shares with the clock, under its mutex.
struct World {
  enum class Peer { Busy, WaitingInput, WaitingTime };
  std::mutex m;
  std::condition_variable cv;
  Peer peer = Peer::Busy;
  int input = -1;       // WaitingInput: the listener or the peer's connection
  int64_t until = 0;    // WaitingTime: the virtual time awaited
  int connection = -1;  // the peer's current connection, or -1
  int64_t now = 0;      // the virtual time, ms
  bool stop = false;
};

// The link's clock. Time moves only in SleepMs; every reading and sleep first lets the peer finish what it does
// at the present time.
class VirtualClock : public ovr::Clock {
 public:
  explicit VirtualClock(World& w) : w_(w) {}

  int64_t NowMs() override {
    Settle();
    return Now();
  }

  void SleepMs(int64_t ms) override {
    Settle();
    if (ms <= 0 || LinkReadable()) return;  // what has come is seen before time goes on
    std::unique_lock<std::mutex> lock(w_.m);
    if (w_.peer == World::Peer::WaitingTime && w_.until <= w_.now + ms) {
      w_.now = w_.until;  // the peer's next chunk falls within the sleep: the sleep ends there
      lock.unlock();
      w_.cv.notify_all();
      Settle();
      return;
    }
    w_.now += ms;
  }

  int64_t Now() {
    std::lock_guard<std::mutex> lock(w_.m);
    return w_.now;
  }

  // Waits until every byte the link wrote has reached the peer's socket and the peer waits for a later time or
  // for input that has not come.
  void Settle() {
    while (!LinkDelivered() || !PeerIdle()) Pause();
  }

 private:
  bool LinkDelivered() {
    for (const int fd : LinkSockets()) {
      Tcp link;
      if (!ReadTcp(fd, link) || link.queued == 0) continue;
      std::lock_guard<std::mutex> lock(w_.m);
      Tcp peer;
      // Not yet accepted, or answered by a reset that has not arrived yet: wait.
      if (w_.connection < 0 || !ReadTcp(w_.connection, peer) || peer.remote != link.local ||
          peer.received < link.Written(synAckedLink))
        return false;
    }
    return true;
  }

  bool PeerIdle() {
    std::lock_guard<std::mutex> lock(w_.m);
    if (w_.peer == World::Peer::WaitingTime) return w_.until > w_.now;
    if (w_.peer != World::Peer::WaitingInput) return false;
    pollfd p{w_.input, POLLIN, 0};
    return poll(&p, 1, 0) == 0;
  }

  static bool LinkReadable() {
    for (const int fd : LinkSockets()) {
      pollfd p{fd, POLLIN | POLLRDHUP, 0};
      if (poll(&p, 1, 0) > 0) return true;
    }
    return false;
  }

  World& w_;
};

// Waits until the link's socket has received everything sent on fd (or is gone, or fd was reset).
void WaitDelivered(World& w, int fd) {
  for (;;) {
    Tcp peer;
    if (fd < 0 || !ReadTcp(fd, peer) || peer.queued == 0) return;
    bool received = true;  // no link socket: it is closed, nothing more reaches it
    for (const int l : LinkSockets()) {
      Tcp link;
      if (ReadTcp(l, link) && link.local == peer.remote) received = link.received >= peer.Written(synAckedPeer);
    }
    if (received) return;
    {
      std::lock_guard<std::mutex> lock(w.m);
      if (w.stop) return;
    }
    Pause();
  }
}

// The peer. It marks itself busy before it takes in anything, and waits (is idle) only once everything it sent
// has reached the link's socket. Only the peer thread changes w.connection, so it reads it without the lock.

// Waits until fd is readable (or closed); false when the run stops.
bool WaitInput(World& w, int fd) {
  WaitDelivered(w, w.connection);
  {
    std::lock_guard<std::mutex> lock(w.m);
    w.peer = World::Peer::WaitingInput;
    w.input = fd;
  }
  pollfd p[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  while (poll(p, 2, -1) < 0 && errno == EINTR) {
  }
  std::lock_guard<std::mutex> lock(w.m);
  w.peer = World::Peer::Busy;
  return !w.stop;
}

// Waits until the virtual time reaches t; false when the run stops. The time cannot move meanwhile, as the
// peer is busy.
bool WaitUntil(World& w, int64_t t) {
  {
    std::lock_guard<std::mutex> lock(w.m);
    if (w.now >= t) return !w.stop;
  }
  WaitDelivered(w, w.connection);
  std::unique_lock<std::mutex> lock(w.m);
  w.peer = World::Peer::WaitingTime;
  w.until = t;
  w.cv.wait(lock, [&] { return w.now >= t || w.stop; });
  w.peer = World::Peer::Busy;
  return !w.stop;
}

// Reads exactly n bytes unless the connection ends or the run stops.
bool ReadExactly(World& w, int fd, uint8_t* out, size_t n) {
  for (size_t got = 0; got < n;) {
    if (!WaitInput(w, fd)) return false;
    const ssize_t r = recv(fd, out + got, n - got, MSG_DONTWAIT);
    if (r == 0 || (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return false;
    if (r > 0) got += static_cast<size_t>(r);
  }
  return true;
}

void Send(World& w, int fd, const Answer& a, Bytes& sent) {
  int64_t at = 0;  // the chunk's virtual time: the first goes now
  {
    std::lock_guard<std::mutex> lock(w.m);
    at = w.now;
  }
  const size_t step = a.chunk == 0 ? std::max<size_t>(a.bytes.size(), 1) : a.chunk;
  for (size_t from = 0; from < a.bytes.size(); from += step) {
    if (from > 0) {
      at += a.pauseMs;
      if (!WaitUntil(w, at)) return;
    }
    const size_t n = std::min(step, a.bytes.size() - from);
    const ssize_t r = send(fd, a.bytes.data() + from, n, MSG_NOSIGNAL);
    if (r <= 0) return;
    sent.insert(sent.end(), a.bytes.begin() + static_cast<long>(from), a.bytes.begin() + static_cast<long>(from) + r);
    if (static_cast<size_t>(r) < n) return;
  }
}

// Ends the peer's side; the complete requests already waiting are read and logged, not answered.
void CloseAfterSending(World& w, int fd, PeerLog& log) {
  shutdown(fd, SHUT_WR);
  WaitDelivered(w, fd);
  for (;;) {
    int waiting = 0;
    uint8_t header[6];
    if (ioctl(fd, FIONREAD, &waiting) != 0 || waiting < 6 ||
        recv(fd, header, sizeof header, MSG_PEEK | MSG_DONTWAIT) != 6)
      return;
    Bytes request(6 + std::min<size_t>(GetWord(header + 4), 512));
    if (static_cast<size_t>(waiting) < request.size() ||
        recv(fd, request.data(), request.size(), MSG_DONTWAIT) != static_cast<ssize_t>(request.size()))
      return;
    log.requests.push_back(request);
  }
}

void Peer(World& w, const Script& s, PeerLog& log) {
  while (WaitInput(w, listener)) {
    const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    {
      std::lock_guard<std::mutex> lock(w.m);
      w.connection = fd;
    }
    const size_t connection = log.sent.size();
    log.sent.emplace_back();
    for (;;) {
      uint8_t header[6];
      if (!ReadExactly(w, fd, header, sizeof header)) break;
      Bytes request(header, header + 6);
      const size_t length = std::min<size_t>(GetWord(header + 4), 512);
      request.resize(6 + length);
      if (!ReadExactly(w, fd, request.data() + 6, length)) break;
      log.requests.push_back(request);
      const size_t attempt = log.requests.size() - 1;
      if (attempt >= s.answers.size()) continue;  // silence
      const Answer& a = s.answers[attempt];
      Send(w, fd, a, log.sent[connection]);
      if (a.close) {
        CloseAfterSending(w, fd, log);
        break;
      }
    }
    std::lock_guard<std::mutex> lock(w.m);
    w.connection = -1;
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

// The SYN bytes that each side's count of acknowledged bytes holds, from one connection to the listener.
void MeasureSynAcked() {
  const int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(listenerPort);
  Check(client >= 0 && connect(client, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0);
  pollfd p{listener, POLLIN, 0};
  Check(poll(&p, 1, -1) == 1);
  const int server = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  Tcp c, s;
  Check(server >= 0 && ReadTcp(client, c) && ReadTcp(server, s) && c.queued == 0 && s.queued == 0);
  synAckedLink = c.acked;
  synAckedPeer = s.acked;
  close(client);
  close(server);
}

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
  wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  Check(wakeFd >= 0);
  MeasureSynAcked();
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

  uint64_t stale = 0;
  eventfd_read(wakeFd, &stale);
  World world;
  PeerLog log;
  std::thread peer(Peer, std::ref(world), std::cref(s), std::ref(log));
  VirtualClock clock(world);
  ovr::TResultCode result = ovr::rc::Ok;
  std::vector<uint16_t> words(s.count, 0);
  int64_t elapsedMs = 0;
  uint16_t lastId = 0;  // the transaction id of the link's last attempt
  {
    ovr::TCommEthernet link(&config, clock);
    link.SetConnectTimeoutMs(kConnectTimeoutMs);
    link.SetTransactionId(s.startId);
    Check(link.Open() == ovr::rc::Ok);
    const int64_t start = clock.Now();
    result = s.write ? link.WriteRegisters(s.first, s.count, values.data())
                     : link.ReadRegisters(s.first, s.count, words.data());
    elapsedMs = clock.Now() - start;
    lastId = link.GetTransactionId();
    clock.Settle();  // the peer has read every request that reached it
    {
      std::lock_guard<std::mutex> lock(world.m);
      world.stop = true;
    }
    world.cv.notify_all();
    eventfd_write(wakeFd, 1);
    peer.join();
  }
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
  // Each attempt within its bound and its turnaround pause, on the clock.
  Check(elapsedMs <= static_cast<int64_t>(attempts) * (ovr::TCommEthernet::AttemptBoundMs(config) + s.timeReverse));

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
