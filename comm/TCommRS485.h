#pragma once
// Modbus RTU over a serial port: an RS485 bus behind a serial adapter. Waits and sleeps go through the clock, so
// tests of time-outs and retries run on a FakeClock with a scripted port.
#include <cstdint>
#include <memory>

#include "comm/TCommBase.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"

namespace ovr {

class TCommRS485 : public TCommBase {
 public:
  explicit TCommRS485(TConfigCommBase* config);
  // For tests: another port and clock (the clock must outlive the link).
  TCommRS485(TConfigCommBase* config, std::unique_ptr<SerialPort> port, Clock& clock);
  ~TCommRS485() override;

  TResultCode Transact(const uint8_t* request, int requestLength, int replyLength, uint8_t* reply) override;
  bool IsOpen() override { return port_->IsOpen(); }
  TResultCode ConfigurePort() override;
  TResultCode Open() override;
  TResultCode Close() override;
  TResultCode ReadRegisters(uint16_t first, uint16_t count, uint16_t* words) override;
  TResultCode WriteRegisters(uint16_t first, uint16_t count, const uint16_t* words) override;
  bool IsDefined() override { return Config && !Config->PortName.empty(); }

  // Transmission time of n characters: n x 1000 x bits / BaudRate ms (10 bits, +1 for two stop bits, +1 with
  // parity), at least 1 ms. A speed of 0 or below gives 1 ms (such a port never opens).
  static uint32_t CharTimeMs(const TConfigCommBase& settings, uint32_t n);
  // The longest one attempt may spend receiving: twice the wait for its first byte. A peer that trickles bytes
  // or chatters without end cannot hold the link longer.
  static int64_t AttemptBoundMs(const TConfigCommBase& settings, int replyLength);

 protected:
  // The line settings this kind of link applies.
  virtual SerialLineSettings LineSettings() const;

 private:
  TResultCode Attempt(const uint8_t* request, int requestLength, int replyLength, uint8_t* reply);

  std::unique_ptr<SerialPort> port_;
  Clock& clock_;
};

}  // namespace ovr
