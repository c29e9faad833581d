#pragma once
// Identification image of the device (register 0x0000, 26 words) and the MAC address image (0x0044, 6 words).
#include <array>
#include <cstdint>

#include "comm/TCommBase.h"
#include "platform/AnsiString.h"
#include "platform/DateTime.h"

namespace ovr {

class TBaseRegisterMap {
 public:
  static constexpr uint16_t Register = 0x0000;
  static constexpr uint16_t WordCount = 26;
  static constexpr size_t SerialNumberWords = 5;

  void Reset();
  TResultCode Read(TCommBase& link);
  // Fills the fields from the block's 26 words (what Read does after a successful request).
  void Decode(const uint16_t* words);

  bool Valid = false;
  uint16_t Word0 = 0;
  uint8_t Word1High = 0;
  uint8_t Word1Low = 0;
  uint16_t ModelCode = 0;
  uint32_t Words3To4 = 0;
  uint16_t Word5 = 0;
  TDateTime Date6To7 = 0;
  TDateTime Date8To9 = 0;
  uint16_t FirmwareVersion = 0;  // major in the high byte, minor in the low byte
  uint16_t Word11 = 0;
  uint16_t Word12 = 0;
  uint16_t Word13 = 0;
  uint8_t Word14Low = 0;
  TDateTime Date15To16 = 0;
  uint16_t Word17 = 0;
  uint16_t Word18 = 0;
  uint16_t Word19 = 0;
  uint16_t Word20 = 0;
  AnsiString SerialNumber;  // at most 10 characters, never a zero byte
};

// Six address words as "0x00.0x1A.0x2B.0x3C.0x4D.0x5E": each "0x" and at least two upper-case hexadecimal
// digits, joined by ".".
AnsiString FormatMacWords(const std::array<uint16_t, 6>& words);

class TMacRegisterMap {
 public:
  static constexpr uint16_t Register = 0x0044;
  static constexpr uint16_t WordCount = 6;

  void Reset();
  TResultCode Read(TCommBase& link);
  void Decode(const uint16_t* words);
  // "0x00.0x1A.0x2B.0x3C.0x4D.0x5E" when valid, "" otherwise.
  AnsiString GetMacText() const;

  bool Valid = false;
  std::array<uint16_t, 6> MacBytes{};  // one word per address byte, in transmission order
};

}  // namespace ovr
