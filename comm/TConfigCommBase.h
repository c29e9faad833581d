#pragma once
// The PC side of a link: which serial port or which IP address and port, the line parameters, the slave address,
// the reply time-out, the turnaround time and the number of attempts. One class per kind of link; every setter is
// accepted through the base interface and only the fields that a kind uses change. No setter checks its value.
#include <cstdint>

#include "platform/AnsiString.h"

namespace ovr {

class IniFile;

class TConfigCommBase {
 public:
  TConfigCommBase() = default;
  virtual ~TConfigCommBase() = default;

  virtual void SetMaxRetry(int32_t value) { MaxRetry = value; }
  virtual void SetTimeout(int32_t value) { Timeout = value; }
  virtual void SetTimeReverse(int32_t value) { TimeReverse = value; }
  virtual void SetBaudRate(int32_t) {}
  virtual void SetParity(uint8_t) {}
  virtual void SetStopBits(uint8_t) {}
  virtual void SetAdrEsc(uint8_t) {}
  virtual void SetPortName(const AnsiString&) {}
  virtual void SetIpAdr(const AnsiString&) {}
  virtual void SetPort(int32_t) {}
  virtual void SaveToIni(IniFile&) const {}
  virtual void LoadFromIni(const IniFile&) {}

  int32_t MaxRetry = 3;      // attempts per request, never stored in the INI file
  int32_t Timeout = 300;     // reply time-out, ms
  int32_t TimeReverse = 50;  // turnaround pause after every exchange, ms
  AnsiString PortName;       // serial port name
  int32_t BaudRate = 9600;
  uint8_t Parity = 0;        // 0 none, 1 odd, 2 even
  uint8_t StopBits = 0;      // 0 one, 2 two
  uint8_t AdrEsc = 1;        // slave address (unit id over TCP)
  AnsiString IpAdr;          // dotted IPv4 address
  int32_t Port = 502;        // TCP port

 protected:
  TConfigCommBase(const TConfigCommBase&) = default;
  TConfigCommBase& operator=(const TConfigCommBase&) = default;
};

// The optical head: always 38400 baud, 8 data bits, no parity, one stop bit, slave address 1.
class TConfigCommIR : public TConfigCommBase {
 public:
  TConfigCommIR();
  void SetPortName(const AnsiString& value) override { PortName = value; }
  void SaveToIni(IniFile& ini) const override;
  void LoadFromIni(const IniFile& ini) override;
  // MaxRetry, Timeout, TimeReverse, PortName.
  void Assign(const TConfigCommIR& other);
};

// An RS485 bus behind a serial adapter; a new object also starts at 38400 baud.
class TConfigCommRS485 : public TConfigCommIR {
 public:
  TConfigCommRS485() = default;
  void SetBaudRate(int32_t value) override { BaudRate = value; }
  void SetParity(uint8_t value) override { Parity = value; }
  void SetStopBits(uint8_t value) override { StopBits = value; }
  void SetAdrEsc(uint8_t value) override { AdrEsc = value; }
  void SaveToIni(IniFile& ini) const override;
  void LoadFromIni(const IniFile& ini) override;
  // As TConfigCommIR::Assign, plus BaudRate, Parity, StopBits, AdrEsc.
  void Assign(const TConfigCommRS485& other);
};

// Modbus TCP: IP address and port; TimeReverse keeps its 50 ms (neither stored nor edited).
class TConfigCommEthernet : public TConfigCommBase {
 public:
  TConfigCommEthernet();
  void SetIpAdr(const AnsiString& value) override { IpAdr = value; }
  void SetPort(int32_t value) override { Port = value; }
  void SaveToIni(IniFile& ini) const override;
  void LoadFromIni(const IniFile& ini) override;
  // MaxRetry, Timeout, TimeReverse, IpAdr, Port.
  void Assign(const TConfigCommEthernet& other);
};

}  // namespace ovr
