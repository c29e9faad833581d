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
