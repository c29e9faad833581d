#pragma once
// INI files with the Windows private-profile semantics: section and key names compare case-insensitively
// (a-z folded), the first match wins, a value is the rest of the line after "=" trimmed, no quoting or
// escaping, 8-bit bytes passed through, CR LF line ends written (LF alone read too), a missing file reads as
// empty. Every write goes to the file at once and keeps every other line byte for byte; a new key goes to the
// end of its section (after its last line that is not blank), a new section to the end of the file after a
// blank line. Writes replace the file through a temporary file. A line whose first non-blank character is
// ';' is a comment; a line without '=' is kept but is no key. A name or value that would change the file's
// structure (a line break, '=' in a key, ']' in a section name) is refused: the write returns false.
#include <string>
#include <vector>

#include "platform/AnsiString.h"
#include "platform/FormatSettings.h"

namespace ovr {

class IniFile {
 public:
  explicit IniFile(std::string fileName);
  const std::string& FileName() const { return fileName_; }

  AnsiString ReadString(const AnsiString& section, const AnsiString& key, const AnsiString& def) const;
  // Decimal or the hexadecimal forms of StrToInt; a missing key or a bad number gives `def`.
  int32_t ReadInteger(const AnsiString& section, const AnsiString& key, int32_t def) const;
  // "0" is false, any other integer true; a missing key or a non-integer gives `def`.
  bool ReadBool(const AnsiString& section, const AnsiString& key, bool def) const;
  // Accepts "," and "." alike; a missing key or a bad number gives `def`.
  double ReadFloat(const AnsiString& section, const AnsiString& key, double def,
                   const FormatSettings& fs = GetFormatSettings()) const;

  // Return false when the file could not be written (nothing is changed then).
  bool WriteString(const AnsiString& section, const AnsiString& key, const AnsiString& value);
  bool WriteInteger(const AnsiString& section, const AnsiString& key, int32_t value);
  bool WriteBool(const AnsiString& section, const AnsiString& key, bool value);  // "1" / "0"
  bool WriteFloat(const AnsiString& section, const AnsiString& key, double value,
                  const FormatSettings& fs = GetFormatSettings());  // FloatToStr

  // Removes every line of the key in the first section of that name.
  bool DeleteKey(const AnsiString& section, const AnsiString& key);
  // Removes every section of that name with its lines.
  bool EraseSection(const AnsiString& section);
  // True when a section header of that name is present (even without keys).
  bool SectionExists(const AnsiString& section) const;
  bool ValueExists(const AnsiString& section, const AnsiString& key) const;
  // Key names of the section in file order (first occurrence of each).
  std::vector<AnsiString> ReadSection(const AnsiString& section) const;
  std::vector<AnsiString> ReadSections() const;

 private:
  std::string fileName_;
};

}  // namespace ovr
