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

// The spaces of general punctuation that Windows-1252 lacks: U+2002..U+200A and U+202F, all "E2 80 xx" in UTF-8.
bool IsSpaceWithoutAnsiByte(const std::string& utf8) {
  if (utf8.size() != 3 || utf8[0] != '\xE2' || utf8[1] != '\x80') return false;
  const auto last = static_cast<unsigned char>(utf8[2]);
  return (last >= 0x82 && last <= 0x8A) || last == 0xAF;
}

}  // namespace

char SeparatorByte(const std::string& utf8, char fallback) {
  if (IsSpaceWithoutAnsiByte(utf8)) return '\xA0';
  const AnsiString a = Utf8ToAnsi(utf8);
  // '?' is what the conversion makes of a character the code page lacks or of bytes that are not UTF-8.
  return (a.size() == 1 && a[0] != '?') ? a[0] : fallback;
}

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
  const auto text = [loc](nl_item item) {
    const char* s = nl_langinfo_l(item, loc);
    return std::string(s ? s : "");
  };
  fs.DecimalSeparator = SeparatorByte(text(RADIXCHAR), '.');
  fs.ThousandSeparator = SeparatorByte(text(THOUSEP), fs.DecimalSeparator == ',' ? '\xA0' : ',');
  if (fs.ThousandSeparator == fs.DecimalSeparator) fs.ThousandSeparator = fs.DecimalSeparator == ',' ? '.' : ',';
  std::string date = PatternFromStrftime(text(D_FMT), fs.ShortDateFormat);
  std::string time = PatternFromStrftime(text(T_FMT), fs.LongTimeFormat);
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
