#pragma once
// A link to one transducer. The abstract link fixes the operations every caller uses; the serial links
// (TCommRS485, TCommIR) carry Modbus RTU and the TCP link (TCommEthernet) Modbus TCP. A link never owns its
// settings: it reads them at every open and transaction, so a change applies at the next use.
#include <cstdint>

#include "comm/ModbusFrame.h"
#include "comm/ResultCode.h"
#include "comm/TConfigCommBase.h"

namespace ovr {

class TCommBase {
 public:
  explicit TCommBase(TConfigCommBase* config) : Config(config) {}
  virtual ~TCommBase() = default;
  TCommBase(const TCommBase&) = delete;
  TCommBase& operator=(const TCommBase&) = delete;

  // Sends an RTU request frame (with its CRC) and receives a reply of `replyLength` bytes into `reply` (which
  // holds at least that many). 0 only after a reply that passed the link-level checks.
  virtual TResultCode Transact(const uint8_t* request, int requestLength, int replyLength, uint8_t* reply);
  virtual bool IsOpen() { return false; }
  virtual TResultCode ConfigurePort() { return rc::NotImplemented; }
  virtual TResultCode Open() { return rc::NotImplemented; }
  virtual TResultCode Close() { return rc::NotImplemented; }
  // Function 3 and function 16; `words` holds `count` values. On failure the buffer contents are undefined.
  virtual TResultCode ReadRegisters(uint16_t first, uint16_t count, uint16_t* words);
  virtual TResultCode WriteRegisters(uint16_t first, uint16_t count, const uint16_t* words);
  virtual bool IsDefined() { return false; }

  static uint16_t Crc16(const uint8_t* data, uint8_t length) { return modbus::Crc16(data, length); }

  TConfigCommBase* GetConfig() const { return Config; }
  uint32_t GetLastError() const { return LastError; }

 protected:
  // The frames of ReadRegisters and WriteRegisters of a concrete link: build, Transact, function-level checks.
  TResultCode ReadRegistersFrame(uint16_t first, uint16_t count, uint16_t* words);
  TResultCode WriteRegistersFrame(uint16_t first, uint16_t count, const uint16_t* words);

  uint32_t LastError = 0;     // operating-system error of the last failed port write
  TConfigCommBase* Config;    // not owned
};

}  // namespace ovr
