#include "platform/FormatSettings.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>

#include <string>

#include "platform/AnsiString.h"

namespace ovr {
namespace {

FormatSettings& Current() {
  static FormatSettings fs = FormatSettingsFromLocale();
  return fs;
}

// A locale separator text (UTF-8) as one Windows-1252 byte; `fallback` when it is empty or not one character.
char SeparatorByte(const char* utf8, char fallback) {
  if (!utf8 || !*utf8) return fallback;
  AnsiString a = Utf8ToAnsi(utf8);
  if (a.size() != 1) {
    // U+202F (narrow no-break space) and the like: the no-break space of the code page
    return (a == "?") ? static_cast<char>(0xA0) : fallback;
  }
  return a[0];
}

// Converts a strftime date format ("%d/%m/%Y") to the class library's pattern letters ("dd/MM/yyyy").
std::string PatternFromStrftime(const std::string& f, std::string fallback) {
  std::string out;
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '%') {
      out.push_back(f[i]);
      continue;
    }
    if (++i >= f.size()) break;
    switch (f[i]) {
      case 'd': out += "dd"; break;
      case 'e': out += "d"; break;
      case 'm': out += "MM"; break;
      case 'y': out += "yy"; break;
      case 'Y': out += "yyyy"; break;
      case 'H': out += "hh"; break;
      case 'I': out += "hh"; break;
      case 'M': out += "nn"; break;
      case 'S': out += "ss"; break;
      case 'p': out += "AM/PM"; break;
      case 'T': out += "hh:nn:ss"; break;
      case 'D': out += "MM/dd/yy"; break;
      case 'F': out += "yyyy-MM-dd"; break;
      case '%': out += "%"; break;
      default: return fallback;
    }
  }
  return out.empty() ? fallback : out;
}

}  // namespace

FormatSettings FormatSettings::English() { return FormatSettings{}; }

FormatSettings FormatSettings::French() {
  FormatSettings fs;
  fs.DecimalSeparator = ',';
  fs.ThousandSeparator = static_cast<char>(0xA0);
  fs.DateSeparator = '/';
  fs.TimeSeparator = ':';
  fs.ShortDateFormat = "dd/MM/yyyy";
  fs.LongTimeFormat = "hh:nn:ss";
  return fs;
}

FormatSettings FormatSettingsFromLocale() {
  FormatSettings fs;
  locale_t loc = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return fs;
  fs.DecimalSeparator = SeparatorByte(nl_langinfo_l(RADIXCHAR, loc), '.');
  fs.ThousandSeparator = SeparatorByte(nl_langinfo_l(THOUSEP, loc), fs.DecimalSeparator == ',' ? '\xA0' : ',');
  if (fs.ThousandSeparator == fs.DecimalSeparator) fs.ThousandSeparator = fs.DecimalSeparator == ',' ? '.' : ',';
  std::string date = PatternFromStrftime(nl_langinfo_l(D_FMT, loc), fs.ShortDateFormat);
  std::string time = PatternFromStrftime(nl_langinfo_l(T_FMT, loc), fs.LongTimeFormat);
  freelocale(loc);
  // The date and time separators are the first non-letter of each pattern.
  for (char c : date)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
      fs.DateSeparator = c;
      break;
    }
  for (char c : time)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
      fs.TimeSeparator = c;
      break;
    }
  // The patterns keep '/' and ':' as the placeholders of the separators.
  for (char& c : date)
    if (c == fs.DateSeparator) c = '/';
  for (char& c : time)
    if (c == fs.TimeSeparator) c = ':';
  fs.ShortDateFormat = date;
  fs.LongTimeFormat = time;
  return fs;
}

const FormatSettings& GetFormatSettings() { return Current(); }
void SetFormatSettings(const FormatSettings& fs) { Current() = fs; }

}  // namespace ovr
