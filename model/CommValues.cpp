/*
 * Maps the catalogue ids of baud rates and parities to their numeric values through two constant
 * tables searched in order, each with a fixed fallback row, and fills item lists from the same
 * tables, so list order follows table order. A dotted IPv4 text is parsed part by part into a
 * 32-bit value, first part in the high byte, and is formatted back by shifting and masking.
 */
#include "model/CommValues.h"

#include <array>

#include "model/ResString.h"
#include "platform/Exceptions.h"
#include "platform/NumberText.h"

namespace ovr {
namespace {

struct BaudRateRow {
  BaudRateId id;
  int32_t rate;
};

constexpr std::array<BaudRateRow, 6> kBaudRates{{
    {kBaud2400, 2400},
    {kBaud4800, 4800},
    {kBaud9600, 9600},
    {kBaud19200, 19200},
    {kBaud38400, 38400},
    {kBaud115200, 115200},
}};
// The fallback is the third row, 9600 baud with id 4003; reordering the table changes it.
constexpr BaudRateRow kDefaultBaudRate = kBaudRates[2];

struct ParityRow {
  ParityId id;
  ParityCode code;
};

constexpr std::array<ParityRow, 3> kParities{{
    {kParityNone, 0},
    {kParityOdd, 1},
    {kParityEven, 2},
}};
// The fallback is the first row, no parity.
constexpr ParityRow kDefaultParity = kParities[0];

const char* const kIpError = "GetDWordFromIpAdr Error";

// One part of a dotted address: a number from 0 to 255.
uint32_t IpPart(const AnsiString& text) {
  const int32_t value = StrToInt(text);  // raises its own error for a text that is no number
  if (value < 0 || value > 255) throw EConvertError(kIpError);
  return static_cast<uint32_t>(value);
}

}  // namespace

void FillBaudRateList(ItemList& items) {
  items.Clear();
  for (const auto& row : kBaudRates) AddResStringObject(items, row.id);
}

void FillParityList(ItemList& items) {
  items.Clear();
  for (const auto& row : kParities) AddResStringObject(items, row.id);
}

BaudRateId BaudRateToId(int32_t baudRate) {
  for (const auto& row : kBaudRates)
    if (row.rate == baudRate) return row.id;
  return kDefaultBaudRate.id;
}

int32_t IdToBaudRate(BaudRateId id) {
  for (const auto& row : kBaudRates)
    if (row.id == id) return row.rate;
  return kDefaultBaudRate.rate;
}

ParityId ParityCodeToId(ParityCode code) {
  for (const auto& row : kParities)
    if (row.code == code) return row.id;
  return kDefaultParity.id;
}

ParityCode IdToParityCode(ParityId id) {
  for (const auto& row : kParities)
    if (row.id == id) return row.code;
  return kDefaultParity.code;
}

uint32_t GetDWordFromIpAdr(const AnsiString& text) {
  AnsiString rest = text;
  uint32_t address = 0;
  for (int i = 0; i < 3; ++i) {
    const auto dot = rest.find('.');
    if (dot == AnsiString::npos) throw EConvertError(kIpError);
    address = (address << 8) | IpPart(rest.substr(0, dot));
    rest.erase(0, dot + 1);
  }
  // The fourth part is all the text after the third dot, further dots included, and it is handed
  // whole to IpPart.
  if (rest.empty()) throw EConvertError(kIpError);
  return (address << 8) | IpPart(rest);
}

AnsiString GetIpAdrFromDWord(uint32_t address) {
  return IntToStr(address >> 24) + "." + IntToStr((address >> 16) & 0xFF) + "." + IntToStr((address >> 8) & 0xFF) +
         "." + IntToStr(address & 0xFF);
}

}  // namespace ovr
