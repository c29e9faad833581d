#pragma once
// The locale's number and date formats; one process-wide value, read from the user's locale at start.
#include <string>

namespace ovr {

struct FormatSettings {
  char DecimalSeparator = '.';
  char ThousandSeparator = ',';   // French: 0xA0 (no-break space in Windows-1252)
  char DateSeparator = '/';
  char TimeSeparator = ':';
  std::string ShortDateFormat = "dd/MM/yyyy";  // class-library pattern letters
  std::string LongTimeFormat = "hh:nn:ss";

  static FormatSettings English();  // "." and ","
  static FormatSettings French();   // "," and 0xA0, dd/MM/yyyy, hh:nn:ss
};

// The settings in force (read from the user's locale on first use).
const FormatSettings& GetFormatSettings();
void SetFormatSettings(const FormatSettings& fs);
// Reads the settings of the process locale (LC_NUMERIC, LC_TIME of the environment).
FormatSettings FormatSettingsFromLocale();

// The locale's date and time formats (D_FMT, T_FMT and T_FMT_AMPM: strftime conversions in UTF-8) as the short date
// and long time patterns, each with its separator (the first literal that is not a letter) kept
// as '/' or ':' in the pattern; "%-d.%-m.%Y" gives "d/M/yyyy" and '.'. %r is T_FMT_AMPM ("%I:%M:%S %p" when
// empty), %e %k %l and %-d %-m are the one-digit letters, literal letters are quoted. A format with names, a time
// zone, an era, alternative digits or text outside Windows-1252 leaves its pattern and separator as they are.
void SetDateTimeFormatsFromStrftime(FormatSettings& fs, const std::string& dateFormat, const std::string& timeFormat,
                                    const std::string& ampmFormat);

// One separator of the locale (its UTF-8 text) as a Windows-1252 byte: the character itself when the code page
// holds it (U+2019 is 0x92), the no-break space 0xA0 for a space the code page lacks (U+202F narrow no-break space,
// U+2002..U+200A), `fallback` for anything else (empty, longer than one character, not in the code page).
char SeparatorByte(const std::string& utf8, char fallback);

// Replaces the settings for its lifetime (tests).
class ScopedFormatSettings {
 public:
  explicit ScopedFormatSettings(const FormatSettings& fs) : saved_(GetFormatSettings()) { SetFormatSettings(fs); }
  ~ScopedFormatSettings() { SetFormatSettings(saved_); }
  ScopedFormatSettings(const ScopedFormatSettings&) = delete;
  ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

 private:
  FormatSettings saved_;
};

}  // namespace ovr
