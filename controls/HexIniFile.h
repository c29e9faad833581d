#pragma once
// Integers kept in INI files as hexadecimal text ("0x" and eight digits), as the gauges keep their colours.
#include <cstdint>

#include "platform/AnsiString.h"
#include "platform/IniFile.h"

namespace ovr {

// The key's integer (decimal, or "0x" and hexadecimal digits); `def` without an INI object, for a missing
// key or for a text that is not a number.
int32_t ReadHexInteger(const IniFile* ini, const AnsiString& section, const AnsiString& key, int32_t def);
// Writes "0x" and exactly eight upper-case hexadecimal digits (a negative value as its 32-bit pattern);
// nothing without an INI object.
void WriteHexInteger(IniFile* ini, const AnsiString& section, const AnsiString& key, int32_t value);

}  // namespace ovr
