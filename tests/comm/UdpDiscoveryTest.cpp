// The UDP side of the search on loopback: the question that goes out, the answers that come back with their
// sender, and a local port that cannot be bound.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include "comm/UdpDiscovery.h"

namespace ovr {
namespace {

// Lets messages run until `done` or two seconds have passed.
template <class Done>
bool PumpUntil(Done done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

TEST(UdpDiscovery, AsksOnTheTargetAndHandsOverEveryAnswerWithItsSender) {
  QUdpSocket device;
  ASSERT_TRUE(device.bind(QHostAddress("127.0.0.1"), 0));
  DiscoveryAddress address;
  address.broadcastAddress = "127.0.0.1";
  address.broadcastPort = device.localPort();
  address.localPort = 0;
  UdpDiscovery discovery(address);
  std::vector<AnsiString> senders;
  discovery.OnAnswer = [&](const AnsiString& sender) { senders.push_back(sender); };
  ASSERT_TRUE(discovery.Start());
  ASSERT_NE(discovery.BoundPort(), 0);
  ASSERT_TRUE(discovery.SendQuestion());

  ASSERT_TRUE(device.waitForReadyRead(2000));
  const QNetworkDatagram question = device.receiveDatagram();
  EXPECT_EQ(question.data(), QByteArray("O2?"));
  EXPECT_EQ(question.senderPort(), discovery.BoundPort());

  // Two devices answer, whatever they send.
  QUdpSocket other;
  ASSERT_TRUE(other.bind(QHostAddress("127.0.0.2"), 0));
  device.writeDatagram(QByteArray("anything"), QHostAddress("127.0.0.1"), discovery.BoundPort());
  other.writeDatagram(QByteArray(), QHostAddress("127.0.0.1"), discovery.BoundPort());
  ASSERT_TRUE(PumpUntil([&] { return senders.size() == 2; }));
  std::sort(senders.begin(), senders.end());
  EXPECT_EQ(senders, (std::vector<AnsiString>{"127.0.0.1", "127.0.0.2"}));

  discovery.Stop();
  EXPECT_EQ(discovery.BoundPort(), 0);
  EXPECT_FALSE(discovery.SendQuestion());
}

TEST(UdpDiscovery, PortInUseCannotBeBound) {
  QUdpSocket holder;
  ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, 0, QUdpSocket::DontShareAddress));
  DiscoveryAddress address;
  address.broadcastAddress = "127.0.0.1";
  address.localPort = holder.localPort();
  UdpDiscovery discovery(address);
  EXPECT_FALSE(discovery.Start());
  EXPECT_FALSE(discovery.SendQuestion());
}

TEST(UdpDiscovery, TargetThatIsNoAddressSendsNothing) {
  DiscoveryAddress address;
  address.broadcastAddress = "localhost";
  address.localPort = 0;
  UdpDiscovery discovery(address);
  ASSERT_TRUE(discovery.Start());
  EXPECT_FALSE(discovery.SendQuestion());
}

}  // namespace
}  // namespace ovr
