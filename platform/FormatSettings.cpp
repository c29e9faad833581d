#include "platform/FormatSettings.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/AnsiString.h"

namespace ovr {
namespace {

FormatSettings& Current() {
  static FormatSettings fs = FormatSettingsFromLocale();
  return fs;
}

// One piece of a locale's strftime format, converted: a field with its pattern letters, or one literal byte of the
// code page.
struct Piece {
  enum Kind { kLiteral, kField, kHour24, kHour12, kMonth, kAmPm } kind;
  std::string text;
};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// The pieces of a strftime format (UTF-8); false for text outside the code page and for a conversion the pattern
// language cannot say: day and month names, time zone, era, alternative digits, flags other than "-" on the day
// and the month. %r stands for `ampm`, the locale's 12-hour format, or "%I:%M:%S %p" when it has none.
bool PiecesOfStrftime(const std::string& f, const std::string& ampm, std::vector<Piece>& out) {
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '%') {
      const std::string text = f.substr(i, f.find('%', i) - i);
      const AnsiString ansi = Utf8ToAnsi(text);
      // The conversion makes '?' of every character the code page lacks.
      if (std::count(ansi.begin(), ansi.end(), '?') != std::count(text.begin(), text.end(), '?')) return false;
      for (char c : ansi) out.push_back({Piece::kLiteral, std::string(1, c)});
      i += text.size() - 1;
      continue;
    }
    if (++i >= f.size()) return false;
    const char* composite = nullptr;
    switch (f[i]) {
      case 'd': out.push_back({Piece::kField, "dd"}); break;
      case 'e': out.push_back({Piece::kField, "d"}); break;
      case 'm': out.push_back({Piece::kMonth, "MM"}); break;
      case 'y': out.push_back({Piece::kField, "yy"}); break;
      case 'Y': out.push_back({Piece::kField, "yyyy"}); break;
      case 'H': out.push_back({Piece::kHour24, "hh"}); break;
      case 'k': out.push_back({Piece::kHour24, "h"}); break;
      case 'I': out.push_back({Piece::kHour12, "hh"}); break;
      case 'l': out.push_back({Piece::kHour12, "h"}); break;
      case 'M': out.push_back({Piece::kField, "nn"}); break;
      case 'S': out.push_back({Piece::kField, "ss"}); break;
      case 'p': out.push_back({Piece::kAmPm, "AM/PM"}); break;
      case '%': out.push_back({Piece::kLiteral, "%"}); break;
      case '-':
        if (i + 1 >= f.size() || (f[i + 1] != 'd' && f[i + 1] != 'm')) return false;
        if (f[++i] == 'd') out.push_back({Piece::kField, "d"});
        else out.push_back({Piece::kMonth, "M"});
        break;
      case 'T': composite = "%H:%M:%S"; break;
      case 'R': composite = "%H:%M"; break;
      case 'D': composite = "%m/%d/%y"; break;
      case 'F': composite = "%Y-%m-%d"; break;
      case 'r': composite = ampm.empty() ? "%I:%M:%S %p" : ampm.c_str(); break;
      default: return false;
    }
    if (composite && !PiecesOfStrftime(composite, "", out)) return false;  // %r within %r: the plain form
  }
  return true;
}

// Whether the pattern language reads the fields as written: an hour is 12-hour exactly when an am/pm field
// follows it, and a month right after an hour would be read as minutes.
bool FieldsReadAsWritten(const std::vector<Piece>& pieces) {
  const Piece* lastField = nullptr;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    if (p.kind == Piece::kLiteral) continue;
    if (p.kind == Piece::kHour12 || p.kind == Piece::kHour24) {
      bool ampmFollows = false;
      for (size_t k = i + 1; k < pieces.size(); ++k) ampmFollows = ampmFollows || pieces[k].kind == Piece::kAmPm;
      if (ampmFollows != (p.kind == Piece::kHour12)) return false;
    }
    if (p.kind == Piece::kMonth && lastField &&
        (lastField->kind == Piece::kHour12 || lastField->kind == Piece::kHour24))
      return false;
    lastField = &p;
  }
  return lastField != nullptr;
}

// The separator: the first literal that is not a letter (letters are quoted text); `fallback` when there is none.
char SeparatorOfPieces(const std::vector<Piece>& pieces, char fallback) {
  for (const Piece& p : pieces)
    if (p.kind == Piece::kLiteral && !IsAsciiLetter(p.text[0])) return p.text[0];
  return fallback;
}

// The pattern: fields as their letters, the separator as `placeholder`, and quoted what the pattern language
// would read otherwise (letters, the placeholders '/' and ':', the quotes themselves). Two fields of the same
// letter side by side are kept apart by an empty quote ("%d%e" is not "ddd").
std::string PatternOfPieces(const std::vector<Piece>& pieces, char separator, char placeholder) {
  std::string out;
  bool quoted = false;
  const auto closeQuote = [&] {
    if (quoted) out.push_back('"');
    quoted = false;
  };
  const Piece* previous = nullptr;
  for (const Piece& p : pieces) {
    const char c = p.text[0];
    if (p.kind != Piece::kLiteral) {
      closeQuote();
      if (previous && previous->kind != Piece::kLiteral && Upper(previous->text.back()) == Upper(c)) out += "\"\"";
      out += p.text;
    } else if (c == separator) {
      closeQuote();
      out.push_back(placeholder);
    } else if (IsAsciiLetter(c) || c == '/' || c == ':') {
      if (!quoted) out.push_back('"');
      quoted = true;
      out.push_back(c);
    } else if (c == '"' || c == '\'') {
      closeQuote();
      out += c == '"' ? "'\"'" : "\"'\"";
    } else {
      closeQuote();
      out.push_back(c);
    }
    previous = &p;
  }
  closeQuote();
  return out;
}

// A locale's strftime format (UTF-8) as a pattern with `placeholder` for its separator; false, leaving both
// unchanged, for a format the pattern language cannot say or with text the code page lacks.
bool PatternFromStrftime(const std::string& format, const std::string& ampm, char placeholder, std::string& pattern,
                         char& separator) {
  std::vector<Piece> pieces;
  if (!PiecesOfStrftime(format, ampm, pieces) || !FieldsReadAsWritten(pieces)) return false;
  separator = SeparatorOfPieces(pieces, separator);
  pattern = PatternOfPieces(pieces, separator, placeholder);
  return true;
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

void SetDateTimeFormatsFromStrftime(FormatSettings& fs, const std::string& dateFormat, const std::string& timeFormat,
                                    const std::string& ampmFormat) {
  PatternFromStrftime(dateFormat, ampmFormat, '/', fs.ShortDateFormat, fs.DateSeparator);
  PatternFromStrftime(timeFormat, ampmFormat, ':', fs.LongTimeFormat, fs.TimeSeparator);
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
  SetDateTimeFormatsFromStrftime(fs, text(D_FMT), text(T_FMT), text(T_FMT_AMPM));
  freelocale(loc);
  return fs;
}

const FormatSettings& GetFormatSettings() { return Current(); }
void SetFormatSettings(const FormatSettings& fs) { Current() = fs; }

}  // namespace ovr
