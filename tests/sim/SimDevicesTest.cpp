// Several devices in one simulator process: each at its own loopback address with its own identity and its
// Ethernet block telling where it is served, and the discovery responder answering once per device.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "comm/ConfigRegisterMaps.h"
#include "comm/TBaseRegisterMap.h"
#include "comm/TCommEthernet.h"
#include "tests/sim/SimProcess.h"

namespace ovr {
namespace {

class SimDevices : public ::testing::Test {
 protected:
  // One process with three devices is shared by every test of the suite. The serial given is the
  // first device's; the next devices count up from it.
  static void SetUpTestSuite() {
    sim = new test::SimProcess({"--devices", "3", "--udp-port", "0", "--no-rtu", "--serial", "SIM0000098"});
  }
  static void TearDownTestSuite() {
    delete sim;
    sim = nullptr;
  }

  // A UDP socket on 127.0.0.1 that sends `payload` to the responder and collects the answers' senders.
  static std::set<std::string> Ask(const std::string& payload) {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &local.sin_addr);
    bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
    sockaddr_in to = local;
    to.sin_port = htons(static_cast<uint16_t>(sim->udpPort()));
    sendto(fd, payload.data(), payload.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    std::set<std::string> senders;
    pollfd p{fd, POLLIN, 0};
    // Answers are collected until 300 ms pass with none. Each answer restarts that wait, so an
    // answer arriving later is not counted.
    while (poll(&p, 1, 300) > 0) {
      char buf[64];
      sockaddr_in from{};
      socklen_t len = sizeof from;
      const ssize_t n = recvfrom(fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
      char text[INET_ADDRSTRLEN] = {};
      inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
      // Only the three-byte answer "O2!" counts. The set keeps each sender address once.
      if (n == 3 && std::string(buf, 3) == "O2!") senders.insert(text);
    }
    close(fd);
    return senders;
  }

  static test::SimProcess* sim;
};

test::SimProcess* SimDevices::sim = nullptr;

TEST_F(SimDevices, EachDeviceHasItsAddressIdentityAndEthernetBlock) {
  ASSERT_TRUE(sim->ready());
  ASSERT_EQ(sim->tcpEndpoints().size(), 3u);
  const char* serials[] = {"SIM0000098", "SIM0000099", "SIM0000100"};
  for (size_t k = 0; k < 3; ++k) {
    const auto& e = sim->tcpEndpoints()[k];
    // Device k is served at 127.0.0.(k+1), and all devices share one TCP port.
    EXPECT_EQ(e.host, "127.0.0." + std::to_string(k + 1));
    EXPECT_EQ(e.port, sim->tcpPort()) << "one port for every device";
    TConfigCommEthernet config;
    config.SetIpAdr(e.host);
    config.SetPort(e.port);
    config.SetTimeReverse(0);
    TCommEthernet link(&config);
    ASSERT_EQ(link.Open(), rc::Ok) << e.host;
    TBaseRegisterMap ident;
    ASSERT_EQ(ident.Read(link), rc::Ok);
    EXPECT_EQ(ident.SerialNumber, serials[k]);
    TMacRegisterMap mac;
    ASSERT_EQ(mac.Read(link), rc::Ok);
    // The last MAC byte must differ per device, counting up with k.
    EXPECT_EQ(mac.MacBytes[5], 0x5E + k);
    TEthernetRegisterMap ethernet;
    ASSERT_EQ(ethernet.Read(link), rc::Ok);
    EXPECT_EQ(ethernet.IpAddress, 0x7F000001u + k);
    EXPECT_EQ(ethernet.Port, static_cast<uint32_t>(e.port));
  }
}

TEST_F(SimDevices, TheQuestionIsAnsweredOncePerDeviceAndNothingElseIs) {
  ASSERT_TRUE(sim->ready());
  ASSERT_NE(sim->udpPort(), 0);
  EXPECT_EQ(Ask("O2?"), (std::set<std::string>{"127.0.0.1", "127.0.0.2", "127.0.0.3"}));
  // The answer text itself and any other payload must get no reply.
  EXPECT_TRUE(Ask("O2!").empty());
  EXPECT_TRUE(Ask("hello").empty());
  const auto log = sim->Log();
  // Exactly three entries with transport "udp" are expected. The newest entry, from the last
  // payload sent, must be noted "not-the-question".
  const auto udp = std::count_if(log.begin(), log.end(), [](const auto& e) { return e.transport == "udp"; });
  EXPECT_EQ(udp, 3);
  EXPECT_EQ(log.back().note, "not-the-question");
}

TEST(SimDevicesOptions, AddressesOutsideLoopbackAreRefused) {
  test::SimProcess sim({"--address", "127.255.255.254", "--devices", "3", "--no-rtu"});
  EXPECT_FALSE(sim.ready());
}

}  // namespace
}  // namespace ovr
