// The TCP link against small peers on 127.0.0.1 that the simulator does not play.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include <QElapsedTimer>
#include <QTimer>

#include "comm/TCommEthernet.h"

namespace ovr {
namespace {

// A listening socket on 127.0.0.1 and an ephemeral port.
struct Listener {
  explicit Listener(int backlog = 4) {
    fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd, backlog);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~Listener() {
    if (fd >= 0) close(fd);
  }
  int fd = -1;
  int port = 0;
};

int ConnectNonBlocking(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  return fd;
}

// A link to a peer of these tests: one attempt, 100 ms reply time-out, no turnaround pause.
TConfigCommEthernet PeerSettings(int port) {
  TConfigCommEthernet config;
  config.SetIpAdr("127.0.0.1");
  config.SetPort(port);
  config.SetTimeout(100);
  config.SetTimeReverse(0);
  config.SetMaxRetry(1);
  return config;
}

TEST(EthernetLinkTest, ParsesNumericIpv4Only) {
  const struct {
    const char* text;
    bool ok;
    uint32_t address;
  } cases[] = {
      {"127.0.0.1", true, 0x7F000001}, {"192.168.0.254", true, 0xC0A800FE}, {"0.0.0.0", true, 0},
      {"255.255.255.255", true, 0xFFFFFFFF}, {"localhost", false, 0}, {"", false, 0}, {"127.0.0", false, 0},
      {"127.0.0.1.5", false, 0}, {"256.0.0.1", false, 0}, {"1.2.3.4 ", false, 0}, {" 1.2.3.4", false, 0},
      {"1..3.4", false, 0}, {"1.2.3.0004", false, 0}, {"-1.2.3.4", false, 0}, {"1.2.3.4:502", false, 0},
  };
  for (const auto& c : cases) {
    uint32_t a = 0;
    EXPECT_EQ(TCommEthernet::ParseIpv4(c.text, a), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(a, c.address) << c.text;
    }
  }
}

TEST(EthernetLinkTest, AddressesThatAreNotNumericAreRefusedWithoutLookup) {
  TConfigCommEthernet config;
  TCommEthernet link(&config);
  for (const char* ip : {"localhost", "", "device.example"}) {
    config.SetIpAdr(ip);
    EXPECT_EQ(link.Open(), rc::OpenFailed) << ip;
    EXPECT_FALSE(link.IsOpen());
  }
  config.SetIpAdr("127.0.0.1");
  for (int port : {0, -1, 65536}) {
    config.SetPort(port);
    EXPECT_EQ(link.Open(), rc::OpenFailed) << port;
  }
  uint16_t w = 0;
  EXPECT_EQ(link.ReadRegisters(0, 1, &w), rc::PortClosed);
}

TEST(EthernetLinkTest, RefusedConnection) {
  int port = 0;
  {
    Listener gone;
    port = gone.port;
  }
  TConfigCommEthernet config;
  config.SetIpAdr("127.0.0.1");
  config.SetPort(port);
  TCommEthernet link(&config);
  EXPECT_EQ(link.Open(), rc::OpenFailed);
  EXPECT_EQ(link.GetSocketResult(), rc::OpenFailed);
  EXPECT_FALSE(link.IsOpen());
}

TEST(EthernetLinkTest, ConnectWaitIsBounded) {
  // A listener that never accepts and whose queue is full: the kernel drops further connection requests.
  Listener full(0);
  std::vector<int> fillers;
  for (int i = 0; i < 4; ++i) fillers.push_back(ConnectNonBlocking(full.port));
  TConfigCommEthernet config;
  config.SetIpAdr("127.0.0.1");
  config.SetPort(full.port);
  TCommEthernet link(&config);
  link.SetConnectTimeoutMs(200);
  // Timers go on while Open waits; one that uses the same link meanwhile is refused without disturbing it.
  int ticks = 0;
  TResultCode inner = rc::Ok;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (++ticks == 1) {
      uint16_t w = 0;
      inner = link.ReadRegisters(0, 1, &w);
    }
  });
  timer.start(20);
  QElapsedTimer elapsed;
  elapsed.start();
  EXPECT_EQ(link.Open(), rc::OpenFailed);
  EXPECT_GE(elapsed.elapsed(), 190);
  EXPECT_FALSE(link.IsOpen());
  EXPECT_GE(ticks, 2);
  EXPECT_EQ(inner, rc::PortClosed);
  for (int fd : fillers) close(fd);
}

TEST(EthernetLinkTest, ChatteringPeerEndsAtTheAttemptBound) {
  Listener server;
  std::atomic<bool> chattering{false};
  std::atomic<bool> stop{false};
  std::thread peer([&] {
    const int fd = accept(server.fd, nullptr, nullptr);
    if (fd < 0) return;
    uint8_t request[12];
    if (recv(fd, request, sizeof request, MSG_WAITALL) == 12) {
      // A complete reply with another transaction id, then one byte every 20 ms for up to 10 s.
      const uint8_t reply[] = {static_cast<uint8_t>(request[0] ^ 0xFF), request[1], 0, 0, 0, 5, 1, 3, 2, 0, 7};
      send(fd, reply, sizeof reply, MSG_NOSIGNAL);
      chattering = true;
      for (int i = 0; i < 500 && !stop; ++i) {
        const uint8_t b = 0;
        if (send(fd, &b, 1, MSG_NOSIGNAL) != 1) break;
        usleep(20000);
      }
      chattering = false;
    }
    close(fd);
  });
  TConfigCommEthernet config = PeerSettings(server.port);
  TCommEthernet link(&config);
  ASSERT_EQ(link.Open(), rc::Ok);
  uint16_t w = 0;
  EXPECT_EQ(link.ReadRegisters(0, 1, &w), rc::CommFailure);
  EXPECT_TRUE(chattering);  // the link gave up while the peer was still sending
  stop = true;
  link.Close();
  peer.join();
}

TEST(EthernetLinkTest, PeerThatNeverStopsSendingCannotHoldTheLink) {
  // From the connection on, the peer sends without pause (for at most 10 s): neither discarding what waits
  // before the request nor the reception may run for as long as it keeps sending.
  Listener server;
  std::atomic<bool> flooding{false};
  std::atomic<bool> stop{false};
  std::thread peer([&] {
    const int fd = accept(server.fd, nullptr, nullptr);
    if (fd < 0) return;
    timeval sendWait{0, 100000};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendWait, sizeof sendWait);
    std::vector<uint8_t> chunk(4096, 0x5A);
    flooding = true;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!stop && std::chrono::steady_clock::now() < end) {
      if (send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL) < 0 && errno != EAGAIN && errno != EINTR) break;
    }
    flooding = false;
    close(fd);
  });
  TConfigCommEthernet config = PeerSettings(server.port);
  TCommEthernet link(&config);
  ASSERT_EQ(link.Open(), rc::Ok);
  while (!flooding) std::this_thread::yield();
  uint16_t w = 0;
  EXPECT_EQ(link.ReadRegisters(0, 1, &w), rc::CommFailure);
  EXPECT_TRUE(flooding);  // the link gave up while the peer was still sending
  stop = true;
  link.Close();
  peer.join();
}

TEST(EthernetLinkTest, NoSettings) {
  TCommEthernet link(nullptr);
  EXPECT_EQ(link.Open(), rc::NoSettings);
  uint16_t w = 0;
  EXPECT_EQ(link.ReadRegisters(0, 1, &w), rc::NoSettings);
  EXPECT_EQ(link.ConfigurePort(), rc::Ok);
  EXPECT_EQ(link.Close(), rc::Ok);
}

}  // namespace
}  // namespace ovr
