/*
 * Sets each link kind's defaults and keeps its settings in an INI section of its own. Loading
 * passes each current value as the default, so a missing key leaves its field unchanged. The IR
 * kind stores the port name, the time-out and the turnaround. RS485 also stores the line
 * parameters and the slave address. Ethernet stores the address, the port and the time-out. Assign
 * copies the stored fields plus MaxRetry, which is never stored, and TimeReverse where it is not
 * stored.
 */
#include "comm/TConfigCommBase.h"

#include "platform/IniFile.h"

namespace ovr {

namespace {
const char* const kOptic = "OpticSettings";
const char* const kRS485 = "RS485Settings";
const char* const kIP = "IPSettings";
}  // namespace

// The default TConfigCommRS485 constructor runs this too, which is why an RS485 link also starts
// at 38400 baud.
TConfigCommIR::TConfigCommIR() {
  BaudRate = 38400;
  Parity = 0;
  StopBits = 0;
  PortName = "";
  AdrEsc = 1;
}

void TConfigCommIR::SaveToIni(IniFile& ini) const {
  ini.WriteString(kOptic, "PortName", PortName);
  ini.WriteInteger(kOptic, "Timeout", Timeout);
  ini.WriteInteger(kOptic, "TimeReverse", TimeReverse);
}

void TConfigCommIR::LoadFromIni(const IniFile& ini) {
  PortName = ini.ReadString(kOptic, "PortName", PortName);
  Timeout = ini.ReadInteger(kOptic, "Timeout", Timeout);
  TimeReverse = ini.ReadInteger(kOptic, "TimeReverse", TimeReverse);
}

void TConfigCommIR::Assign(const TConfigCommIR& other) {
  MaxRetry = other.MaxRetry;
  Timeout = other.Timeout;
  TimeReverse = other.TimeReverse;
  PortName = other.PortName;
}

void TConfigCommRS485::SaveToIni(IniFile& ini) const {
  ini.WriteString(kRS485, "PortName", PortName);
  ini.WriteInteger(kRS485, "BaudRate", BaudRate);
  ini.WriteInteger(kRS485, "Parity", Parity);
  ini.WriteInteger(kRS485, "StopBits", StopBits);
  ini.WriteInteger(kRS485, "AdrEsc", AdrEsc);
  ini.WriteInteger(kRS485, "Timeout", Timeout);
  ini.WriteInteger(kRS485, "TimeReverse", TimeReverse);
}

void TConfigCommRS485::LoadFromIni(const IniFile& ini) {
  PortName = ini.ReadString(kRS485, "PortName", PortName);
  BaudRate = ini.ReadInteger(kRS485, "BaudRate", BaudRate);
  // Only the low byte of the stored integer is kept; 258 reads back as 2.
  Parity = static_cast<uint8_t>(ini.ReadInteger(kRS485, "Parity", Parity) & 0xFF);
  StopBits = static_cast<uint8_t>(ini.ReadInteger(kRS485, "StopBits", StopBits) & 0xFF);
  AdrEsc = static_cast<uint8_t>(ini.ReadInteger(kRS485, "AdrEsc", AdrEsc) & 0xFF);
  Timeout = ini.ReadInteger(kRS485, "Timeout", Timeout);
  TimeReverse = ini.ReadInteger(kRS485, "TimeReverse", TimeReverse);
}

void TConfigCommRS485::Assign(const TConfigCommRS485& other) {
  // The base part copies MaxRetry, Timeout, TimeReverse and PortName first.
  TConfigCommIR::Assign(other);
  BaudRate = other.BaudRate;
  Parity = other.Parity;
  StopBits = other.StopBits;
  AdrEsc = other.AdrEsc;
}

TConfigCommEthernet::TConfigCommEthernet() {
  // Goes through the setters, which for this class store the value.
  SetIpAdr("");
  SetPort(502);
}

void TConfigCommEthernet::SaveToIni(IniFile& ini) const {
  ini.WriteString(kIP, "IpAdr", IpAdr);
  ini.WriteInteger(kIP, "Port", Port);
  ini.WriteInteger(kIP, "Timeout", Timeout);
}

void TConfigCommEthernet::LoadFromIni(const IniFile& ini) {
  // Uses the setters, as the constructor does.
  SetIpAdr(ini.ReadString(kIP, "IpAdr", IpAdr));
  SetPort(ini.ReadInteger(kIP, "Port", Port));
  Timeout = ini.ReadInteger(kIP, "Timeout", Timeout);
}

void TConfigCommEthernet::Assign(const TConfigCommEthernet& other) {
  MaxRetry = other.MaxRetry;
  Timeout = other.Timeout;
  TimeReverse = other.TimeReverse;
  IpAdr = other.IpAdr;
  Port = other.Port;
}

}  // namespace ovr
