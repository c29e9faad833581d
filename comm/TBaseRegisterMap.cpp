/*
 * Decodes the identification and MAC address blocks; each Read goes through ReadRegisterImage,
 * which resets the image, reads the whole block and calls Decode only on success, so Decode always
 * sees WordCount words.
 */
#include "comm/TBaseRegisterMap.h"

#include <cstdio>

#include "comm/RegisterMapRead.h"
#include "comm/RegisterMapWords.h"
#include "comm/TDateUnix.h"

namespace ovr {

void TBaseRegisterMap::Reset() { *this = TBaseRegisterMap(); }

TResultCode TBaseRegisterMap::Read(TCommBase& link) { return ReadRegisterImage(*this, link, Register); }

void TBaseRegisterMap::Decode(const uint16_t* w) {
  Word0 = w[0];
  Word1High = static_cast<uint8_t>(w[1] >> 8);
  Word1Low = static_cast<uint8_t>(w[1] & 0xFF);
  ModelCode = w[2];
  Words3To4 = DWordAt(w, 3);
  Word5 = w[5];
  // Words 6-7, 8-9 and 15-16 are 32-bit Unix times, high word first, converted to TDateTime.
  Date6To7 = UnixTimeToDateTime(DWordAt(w, 6));
  Date8To9 = UnixTimeToDateTime(DWordAt(w, 8));
  FirmwareVersion = w[10];
  Word11 = w[11];
  Word12 = w[12];
  Word13 = w[13];
  Word14Low = static_cast<uint8_t>(w[14] & 0xFF);
  Date15To16 = UnixTimeToDateTime(DWordAt(w, 15));
  Word17 = w[17];
  Word18 = w[18];
  Word19 = w[19];
  Word20 = w[20];
  // Words 21 to 25, the last five of the 26, hold the serial number, two characters each.
  SerialNumber = RegisterText(w + 21, SerialNumberWords);
}

void TMacRegisterMap::Reset() { *this = TMacRegisterMap(); }

TResultCode TMacRegisterMap::Read(TCommBase& link) { return ReadRegisterImage(*this, link, Register); }

void TMacRegisterMap::Decode(const uint16_t* w) {
  // Each word is copied whole, without masking it to a byte.
  for (size_t i = 0; i < MacBytes.size(); ++i) MacBytes[i] = w[i];
}

AnsiString FormatMacWords(const std::array<uint16_t, 6>& words) {
  AnsiString text;
  for (size_t i = 0; i < words.size(); ++i) {
    char part[8];
    // A word above 0xFF prints up to four digits; part has room for "0x", four digits and the
    // terminator.
    std::snprintf(part, sizeof part, "0x%02X", static_cast<unsigned>(words[i]));
    if (i > 0) text += '.';
    text += part;
  }
  return text;
}

AnsiString TMacRegisterMap::GetMacText() const { return Valid ? FormatMacWords(MacBytes) : AnsiString(); }

}  // namespace ovr
