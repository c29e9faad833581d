#pragma once
// The UDP side of the device search: a socket on a local port that broadcasts the 3-byte question "O2?" and
// hands the sender address of every datagram it receives to the search. The socket lives on the GUI thread,
// so answers are delivered there whenever the search lets pending messages run.
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/AnsiString.h"

class QUdpSocket;

namespace ovr {

// Where the search sends its question and which port it listens on; the production values by default. Tests
// point the question at a loopback address and use ports of their own.
struct DiscoveryAddress {
  AnsiString broadcastAddress = "255.255.255.255";
  uint16_t broadcastPort = 32195;
  uint16_t localPort = 32190;  // 0: any free port
};

class Discovery {
 public:
  virtual ~Discovery() = default;
  // Starts listening; false when the local port cannot be bound.
  virtual bool Start() = 0;
  // Sends the question once; false when it could not be sent.
  virtual bool SendQuestion() = 0;
  virtual void Stop() = 0;
  // Called with the sender's dotted IPv4 address of every datagram received (its content is not examined).
  std::function<void(const AnsiString& sender)> OnAnswer;
};

class UdpDiscovery : public QObject, public Discovery {
  Q_OBJECT

 public:
  explicit UdpDiscovery(DiscoveryAddress address = DiscoveryAddress());
  ~UdpDiscovery() override;

  bool Start() override;
  bool SendQuestion() override;
  void Stop() override;
  // The port listened on (the one chosen by the system when the local port is 0); 0 when not listening.
  uint16_t BoundPort() const;

  static constexpr char kQuestion[] = "O2?";

 private:
  void ReadPending();

  DiscoveryAddress address_;
  std::unique_ptr<QUdpSocket> socket_;
};

}  // namespace ovr
