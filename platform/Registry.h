#pragma once
// A small file-backed stand-in for the registry. HKEY_LOCAL_MACHINE values live in "registry.ini" in the
// application folder, HKEY_CURRENT_USER values in $XDG_CONFIG_HOME/ovrelset2/registry.ini (both under
// OVRELSET_HOME when it is set). A key path is an INI section (separators "\" and "/" alike, no leading one).
#include <cstdint>
#include <optional>

#include "platform/AnsiString.h"

namespace ovr {

enum class RegRoot { LocalMachine, CurrentUser };

class Registry {
 public:
  static std::optional<AnsiString> ReadString(RegRoot root, const AnsiString& keyPath, const AnsiString& name);
  static std::optional<int32_t> ReadInteger(RegRoot root, const AnsiString& keyPath, const AnsiString& name);
  static bool WriteString(RegRoot root, const AnsiString& keyPath, const AnsiString& name, const AnsiString& value);
  static bool WriteInteger(RegRoot root, const AnsiString& keyPath, const AnsiString& name, int32_t value);
  static bool DeleteValue(RegRoot root, const AnsiString& keyPath, const AnsiString& name);
  static bool KeyExists(RegRoot root, const AnsiString& keyPath);
  static std::string FileOf(RegRoot root);
};

}  // namespace ovr
