/*
 * Listens on a local UDP port, broadcasts the question and reports each sender's IPv4 address
 * through OnAnswer. Start must come before SendQuestion. Start and Stop both drop any earlier
 * socket. ReadPending runs whenever the socket signals readyRead.
 */
#include "comm/UdpDiscovery.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include "comm/TCommEthernet.h"
#include "platform/NumberText.h"

namespace ovr {

namespace {
// The high byte comes first, so 0xC0A80001 gives 192.168.0.1. A sender that is not IPv4 gives an
// empty string, which ReadPending skips.
AnsiString DottedIpv4(const QHostAddress& address) {
  bool ok = false;
  const quint32 ip = address.toIPv4Address(&ok);
  if (!ok) return AnsiString();
  return IntToStr(ip >> 24) + "." + IntToStr((ip >> 16) & 0xFF) + "." + IntToStr((ip >> 8) & 0xFF) + "." +
         IntToStr(ip & 0xFF);
}
}  // namespace

UdpDiscovery::UdpDiscovery(DiscoveryAddress address) : address_(std::move(address)) {}

UdpDiscovery::~UdpDiscovery() = default;

bool UdpDiscovery::Start() {
  // Starting again first releases the previous socket and its port.
  Stop();
  socket_ = std::make_unique<QUdpSocket>();
  // Exclusive: a second search elsewhere on this machine must not share (and split) the answers.
  if (!socket_->bind(QHostAddress::AnyIPv4, address_.localPort, QUdpSocket::DontShareAddress)) {
    socket_.reset();
    return false;
  }
  // Connected only after a successful bind, so a failed Start leaves no handler behind.
  connect(socket_.get(), &QUdpSocket::readyRead, this, &UdpDiscovery::ReadPending);
  return true;
}

bool UdpDiscovery::SendQuestion() {
  uint32_t target = 0;
  // The broadcast address goes through the same numeric parser as the links; anything that is not
  // a dotted IPv4 address is refused.
  if (!socket_ || !TCommEthernet::ParseIpv4(address_.broadcastAddress, target)) return false;
  // sizeof counts the terminating zero, so the question goes out as 3 bytes without it.
  const qint64 size = sizeof kQuestion - 1;
  // A short or failed write counts as not sent.
  return socket_->writeDatagram(kQuestion, size, QHostAddress(target), address_.broadcastPort) == size;
}

void UdpDiscovery::Stop() {
  if (!socket_) return;
  // Disconnecting before closing keeps readyRead from reaching this object once the search has
  // stopped.
  socket_->disconnect(this);
  socket_->close();
  socket_.reset();
}

uint16_t UdpDiscovery::BoundPort() const { return socket_ ? socket_->localPort() : 0; }

void UdpDiscovery::ReadPending() {
  // The handler may stop the search (and this socket) in the middle: check at every datagram.
  while (socket_ && socket_->hasPendingDatagrams()) {
    // Only 64 bytes of each datagram are read and the rest is discarded; only the sender is used.
    const QNetworkDatagram datagram = socket_->receiveDatagram(64);
    const AnsiString sender = DottedIpv4(datagram.senderAddress());
    if (sender.empty() || !OnAnswer) continue;
    OnAnswer(sender);
  }
}

}  // namespace ovr
