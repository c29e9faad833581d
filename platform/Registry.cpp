/*
 * Emulates registry values with one INI file per root, opening a fresh IniFile on every call so
 * nothing is cached between calls. A key path becomes a section name and a value name becomes a
 * key, both escaped; values are escaped on write and unescaped on read, so bytes the INI format
 * cannot hold survive the round trip.
 */
#include "platform/Registry.h"

#include "platform/IniFile.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"

namespace ovr {
namespace {

// The registry file keeps any bytes: the bytes an INI line cannot hold as they stand are written "%XX".
AnsiString Escape(const AnsiString& s, const char* extra) {
  static const char kHex[] = "0123456789ABCDEF";
  AnsiString out;
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // Blanks at either end are escaped because IniFile trims values; '[' or ';' first would read
    // as a section header or comment; '%' itself is escaped so Unescape never misreads text. " a%"
    // gives "%20a%25".
    const bool edgeBlank = (c == ' ' || c == '\t') && (i == 0 || i + 1 == s.size());
    const bool leading = i == 0 && (c == '[' || c == ';');
    bool special = c < 0x20 || c == 0x7F || c == '%' || edgeBlank || leading;
    for (const char* e = extra; *e && !special; ++e) special = c == static_cast<unsigned char>(*e);
    if (special) {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

AnsiString Unescape(const AnsiString& s) {
  AnsiString out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Only '%' with two hex digits after it is decoded, either case; any other '%' stays as it is.
    if (s[i] == '%' && i + 2 < s.size() && Hex(s[i + 1]) >= 0 && Hex(s[i + 2]) >= 0) {
      out.push_back(static_cast<char>(Hex(s[i + 1]) * 16 + Hex(s[i + 2])));
      i += 2;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// "\SOFTWARE/Meltrax\" -> "SOFTWARE\Meltrax"
AnsiString Section(const AnsiString& keyPath) {
  AnsiString out;
  AnsiString part;
  auto flush = [&] {
    if (part.empty()) return;
    if (!out.empty()) out.push_back('\\');
    out += Escape(part, "]");
    part.clear();
  };
  for (char c : keyPath) {
    if (c == '\\' || c == '/') flush();
    else part.push_back(c);
  }
  flush();
  return out;
}

// The empty name, the key's default value, is stored as "@"; a name that is really "@" becomes
// "%40" so the two never meet, and '=' is escaped because IniFile refuses it in keys.
AnsiString Name(const AnsiString& name) { return name.empty() ? AnsiString("@") : Escape(name, "=@"); }

}  // namespace

std::string Registry::FileOf(RegRoot root) {
  return (root == RegRoot::LocalMachine ? AppFolder() : UserConfigFolder()) + "/registry.ini";
}

std::optional<AnsiString> Registry::ReadString(RegRoot root, const AnsiString& keyPath, const AnsiString& name) {
  IniFile ini(FileOf(root));
  const AnsiString section = Section(keyPath);
  // Checked first so a value that is present but empty differs from a missing one.
  if (!ini.ValueExists(section, Name(name))) return std::nullopt;
  return Unescape(ini.ReadString(section, Name(name), ""));
}

std::optional<int32_t> Registry::ReadInteger(RegRoot root, const AnsiString& keyPath, const AnsiString& name) {
  const std::optional<AnsiString> text = ReadString(root, keyPath, name);
  int32_t v;
  // Text that is no integer reads as missing.
  if (!text || !TryStrToInt(*text, v)) return std::nullopt;
  return v;
}

bool Registry::WriteString(RegRoot root, const AnsiString& keyPath, const AnsiString& name, const AnsiString& value) {
  const std::string file = FileOf(root);
  // The folder may not exist yet, for the user root above all.
  if (!ForceDirectories(ExtractFilePath(file))) return false;
  return IniFile(file).WriteString(Section(keyPath), Name(name), Escape(value, ""));
}

bool Registry::WriteInteger(RegRoot root, const AnsiString& keyPath, const AnsiString& name, int32_t value) {
  // Stored as decimal text, which ReadInteger reads back with TryStrToInt.
  return WriteString(root, keyPath, name, IntToStr(value));
}

bool Registry::DeleteValue(RegRoot root, const AnsiString& keyPath, const AnsiString& name) {
  IniFile ini(FileOf(root));
  const AnsiString section = Section(keyPath);
  // False both when the value is absent and when the file cannot be written.
  if (!ini.ValueExists(section, Name(name))) return false;
  return ini.DeleteKey(section, Name(name));
}

bool Registry::KeyExists(RegRoot root, const AnsiString& keyPath) {
  // A key exists once its section header is present, even with no values.
  return IniFile(FileOf(root)).SectionExists(Section(keyPath));
}

}  // namespace ovr
