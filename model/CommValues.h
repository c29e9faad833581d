#pragma once
// Serial-line values of the device's RS485 card and of the PC link (baud rate, parity), and the conversions
// between a dotted IP address and its 32-bit value.
#include <cstdint>

#include "model/CatalogueIds.h"
#include "model/ItemList.h"
#include "platform/AnsiString.h"

namespace ovr {

// Parity byte of the PC link settings and parity word of the device: 0 none, 1 odd, 2 even.
using ParityCode = uint8_t;

// Clear the list, then add the ids in catalogue order.
void FillBaudRateList(ItemList& items);  // 4001-4006
void FillParityList(ItemList& items);    // 4060-4062

// Baud rate <-> id; any other rate gives 4003, any other id 9600.
BaudRateId BaudRateToId(int32_t baudRate);
int32_t IdToBaudRate(BaudRateId id);

// Parity code <-> id; any other code gives 4060, any other id 0.
ParityId ParityCodeToId(ParityCode code);
ParityCode IdToParityCode(ParityId id);

// "192.168.0.1" -> 0xC0A80001, the first number in the high byte. Raises EConvertError
// ("GetDWordFromIpAdr Error") when one of the three dots is missing or nothing follows the third, and when a
// part is not a number from 0 to 255.
uint32_t GetDWordFromIpAdr(const AnsiString& text);
// 0xC0A80001 -> "192.168.0.1".
AnsiString GetIpAdrFromDWord(uint32_t address);

}  // namespace ovr
