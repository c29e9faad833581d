/*
 * Reads and writes integers through an INI object, doing nothing or returning the default when the
 * object pointer is null.
 */
#include "controls/HexIniFile.h"

#include "platform/NumberText.h"

namespace ovr {

int32_t ReadHexInteger(const IniFile* ini, const AnsiString& section, const AnsiString& key, int32_t def) {
  return ini ? ini->ReadInteger(section, key, def) : def;
}

void WriteHexInteger(IniFile* ini, const AnsiString& section, const AnsiString& key, int32_t value) {
  // IntToHex32 gives the eight digits that the reader's "0x" parsing accepts back.
  if (ini) ini->WriteString(section, key, "0x" + IntToHex32(value, 8));
}

}  // namespace ovr
