#pragma once
// Modbus TCP to the device's IP address and port: the RTU frames without their CRC behind an MBAP header whose
// unit id is the frame's first byte. Connecting is bounded in time and takes numeric IPv4 addresses only (never a
// name lookup); replies are awaited with the reply time-out measured from the last byte received.
//
// Open and Close run the event loop while they wait (paint events and timers go on; the user's input is held
// back until the wait ends). A transaction, Open or Close that a timer calls on the same link meanwhile does
// nothing: a transaction gives 16, Open 17, Close 0.
#include <QAbstractSocket>
#include <cstdint>
#include <memory>

#include "comm/TCommBase.h"
#include "platform/Clock.h"

class QTcpSocket;

namespace ovr {

class TCommEthernet : public TCommBase {
 public:
  explicit TCommEthernet(TConfigCommEthernet* config);
  TCommEthernet(TConfigCommEthernet* config, Clock& clock);  // the clock must outlive the link
  ~TCommEthernet() override;

  TResultCode Transact(const uint8_t* request, int requestLength, int replyLength, uint8_t* reply) override;
  bool IsOpen() override;
  TResultCode ConfigurePort() override { return rc::Ok; }
  TResultCode Open() override;
  TResultCode Close() override;
  TResultCode ReadRegisters(uint16_t first, uint16_t count, uint16_t* words) override;
  TResultCode WriteRegisters(uint16_t first, uint16_t count, const uint16_t* words) override;
  bool IsDefined() override { return Socket != nullptr; }

  // Incremented before every request attempt, wrapping from 65535 to 0.
  uint16_t GetTransactionId() const { return TransactionId; }
  void SetTransactionId(uint16_t id) { TransactionId = id; }
  // The outcome of the last connect or disconnect: 0, 17 or 18.
  TResultCode GetSocketResult() const { return SocketResult; }
  // How long Open waits for the connection (3000 ms unless changed).
  void SetConnectTimeoutMs(int ms) { connectTimeoutMs_ = ms; }

  // "a.b.c.d" with four decimal numbers 0..255, first number in the high byte; false for anything else.
  static bool ParseIpv4(const AnsiString& text, uint32_t& address);
  // The longest one attempt may spend receiving: twice the reply time-out.
  static int64_t AttemptBoundMs(const TConfigCommBase& settings);

 private:
  TResultCode Attempt(const uint8_t* request, int requestLength, int replyLength, uint8_t* reply);
  void DiscardWaiting();
  void Disconnect();
  // Waits at most boundMs for the socket to reach `wanted` (or to fail); true when it has.
  bool WaitForState(QAbstractSocket::SocketState wanted, int boundMs);
  // Lets the socket notice a connection the peer has closed since the last call.
  void Poll();

  std::unique_ptr<QTcpSocket> Socket;
  TResultCode SocketResult = rc::Ok;
  bool Busy = false;  // Open or Close is waiting for the socket
  uint16_t TransactionId = 0;
  int connectTimeoutMs_ = 3000;
  Clock& clock_;
};

}  // namespace ovr
