/*
 * Converts between TDateTime day counts and calendar fields, formats them with a pattern, and
 * parses text back. Encoding and decoding go through DaysFromCivil and CivilFromDays, offset by
 * kUnixToDateTime, and decoding first splits the double into whole days and milliseconds with
 * Split. FormatDateTime decodes once into Parts and lets AppendFormat walk the pattern, recursing
 * into the locale's short date and long time patterns. TryStrToDateTime tries ScanDate, which is
 * shaped by the short date pattern, then ScanTime, and succeeds only when the whole text is
 * consumed. ScanDate reads the local clock, so a two-digit year or a day-and-month date depends on
 * today.
 */
#include "platform/DateTime.h"

#include <cmath>
#include <ctime>
#include <string>
#include <sys/time.h>

#include "platform/Exceptions.h"

namespace ovr {
namespace {

constexpr int64_t kMsPerDay = 86400000;
// Days from 1970-01-01 to the date-time origin 1899-12-30.
constexpr int64_t kUnixToDateTime = 25569;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return (m == 2 && IsLeap(y)) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Counts years from March, so January and February belong to the previous year and the leap day
  // falls last. era is a floor division into 400-year cycles of 146097 days, and 719468 is the
  // distance from 0000-03-01 to 1970-01-01. Traced for 1970-01-01: y=1969, era=4, yoe=369,
  // doy=306, doe=135080, giving 584388+135080-719468 = 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  // Inverse of DaysFromCivil, using the same March-based year and 400-year eras. For example, z=0
  // gives year 1970, month 1, day 1, and z=-25569 gives 1899-12-30.
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

// The day number (days since the origin, the integer part) and the milliseconds of the day. A negative
// value counts its days backwards and its fraction forwards, as the class library does.
void Split(TDateTime value, int64_t& day, int64_t& ms) {
  // The date 9999-12-31 is about 2,958,465 days, so anything past ±3.0e6 days, and NaN or
  // infinity, decodes as day 0, which is 1899-12-30 00:00.
  if (!std::isfinite(value) || std::fabs(value) > 3.0e6) {  // beyond year 9999: keep it well-defined
    day = 0;
    ms = 0;
    return;
  }
  const double whole = std::trunc(value);
  day = static_cast<int64_t>(whole);
  // The fraction is always taken as positive. For example, -1.25 gives day -1 and ms 21600000,
  // meaning 1899-12-29 06:00. Rounding to the nearest millisecond can reach a full day
  // (0.9999999999 rounds to 86400000); the carry then moves the day one step away from zero.
  ms = std::llround(std::fabs(value - whole) * kMsPerDay);
  if (ms >= kMsPerDay) {
    ms -= kMsPerDay;
    day += value < 0 ? -1 : 1;
  }
}

const char* const kShortDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kLongDays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kShortMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kLongMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool StartsWithNoCase(const AnsiString& s, size_t i, const char* word) {
  for (size_t k = 0; word[k]; ++k)
    if (i + k >= s.size() || Upper(s[i + k]) != Upper(word[k])) return false;
  return true;
}

void AppendNumber(AnsiString& out, int64_t v, int digits) {
  // Writes the absolute value, left-padded with zeros up to `digits`. Longer numbers are never
  // cut.
  std::string t = std::to_string(v < 0 ? -v : v);
  if (static_cast<int>(t.size()) < digits) t.insert(0, static_cast<size_t>(digits) - t.size(), '0');
  out += t;
}

struct Parts {
  int year, month, day, hour, min, sec, msec, dow;
};

// Whether an am/pm part follows position i (outside quoted text).
bool AmPmFollows(const AnsiString& f, size_t i) {
  // Skips quoted text. It searches to the end of the pattern, so an am/pm anywhere after the hour
  // turns on 12-hour display.
  char quote = 0;
  for (; i < f.size(); ++i) {
    const char c = f[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (StartsWithNoCase(f, i, "am/pm") || StartsWithNoCase(f, i, "a/p")) {
      return true;
    }
  }
  return false;
}

void AppendFormat(AnsiString& out, const AnsiString& f, const Parts& p, const FormatSettings& fs, int depth) {
  // 'c' and five or more 'd' expand locale patterns at depth+1. Levels 0 to 2 run; a fourth level
  // writes nothing.
  if (depth > 2) return;  // a locale pattern that names itself
  char last = 0;          // the last pattern letter, upper case
  bool use12 = false;
  size_t i = 0;
  const size_t n = f.size();
  auto count = [&](char letter) {
    size_t k = 1;
    while (i + k < n && Upper(f[i + k]) == letter) ++k;
    return k;
  };
  while (i < n) {
    const char c = f[i];
    char token = Upper(c);
    if (token >= 'A' && token <= 'Z') {
      // 'm' right after an hour letter means minutes. Characters that are not letters, such as
      // ':', leave `last` alone, so "hh:mm" gives minutes while "hh:dd mm" gives the month.
      if (token == 'M' && last == 'H') token = 'N';
      last = token;
    }
    switch (token) {
      case '"':
      case '\'': {
        size_t k = i + 1;
        while (k < n && f[k] != c) out.push_back(f[k++]);
        i = k < n ? k + 1 : k;
        continue;
      }
      case '/':
        out.push_back(fs.DateSeparator);
        ++i;
        continue;
      case ':':
        out.push_back(fs.TimeSeparator);
        ++i;
        continue;
      case 'Y': {
        const size_t k = count('Y');
        // 'y' or 'yy' gives the year modulo 100 padded to two digits; three or more letters give
        // four or more digits.
        if (k <= 2) AppendNumber(out, p.year % 100, 2);
        else AppendNumber(out, p.year, 4);
        i += k;
        continue;
      }
      case 'M': {
        // One 'm' writes the month unpadded, two pad it, three give the short English name and
        // four or more the long name.
        const size_t k = count('M');
        if (k == 1) AppendNumber(out, p.month, 1);
        else if (k == 2) AppendNumber(out, p.month, 2);
        else if (k == 3) out += kShortMonths[p.month - 1];
        else out += kLongMonths[p.month - 1];
        i += k;
        continue;
      }
      case 'D': {
        const size_t k = count('D');
        if (k == 1) AppendNumber(out, p.day, 1);
        else if (k == 2) AppendNumber(out, p.day, 2);
        else if (k == 3) out += kShortDays[p.dow];
        else if (k == 4) out += kLongDays[p.dow];
        else AppendFormat(out, fs.ShortDateFormat, p, fs, depth + 1);
        i += k;
        continue;
      }
      case 'H': {
        const size_t k = count('H');
        // In 12-hour mode hour 0 becomes 12 and hour 13 becomes 1; otherwise the 24-hour value is
        // written.
        use12 = AmPmFollows(f, i + k);
        int h = p.hour;
        if (use12) {
          h %= 12;
          if (h == 0) h = 12;
        }
        AppendNumber(out, h, k >= 2 ? 2 : 1);
        i += k;
        continue;
      }
      case 'N': {
        // Counts Upper(c) rather than 'N', because the run may be 'm' letters rewritten to
        // minutes.
        const size_t k = count(Upper(c));
        AppendNumber(out, p.min, k >= 2 ? 2 : 1);
        i += k;
        continue;
      }
      case 'S': {
        const size_t k = count('S');
        AppendNumber(out, p.sec, k >= 2 ? 2 : 1);
        i += k;
        continue;
      }
      case 'Z': {
        const size_t k = count('Z');
        // A single 'z' writes milliseconds unpadded; two or more pad them to three digits.
        AppendNumber(out, p.msec, k >= 2 ? 3 : 1);
        i += k;
        continue;
      }
      case 'A':
        if (StartsWithNoCase(f, i, "am/pm")) {
          // Only the marker's first letter picks the case: "am/pm" writes lower case and "AM/PM"
          // or "Am/pm" writes upper case.
          const bool lower = f[i] == 'a';
          out += p.hour >= 12 ? (lower ? "pm" : "PM") : (lower ? "am" : "AM");
          i += 5;
          continue;
        }
        if (StartsWithNoCase(f, i, "a/p")) {
          const bool lower = f[i] == 'a';
          out += p.hour >= 12 ? (lower ? "p" : "P") : (lower ? "a" : "A");
          i += 3;
          continue;
        }
        // An 'a' that starts neither marker is copied like any other character.
        break;
      case 'C':
        AppendFormat(out, fs.ShortDateFormat, p, fs, depth + 1);
        // After the short date, the long time is appended only when the value is not exactly
        // midnight.
        if (p.hour != 0 || p.min != 0 || p.sec != 0 || p.msec != 0) {
          out.push_back(' ');
          AppendFormat(out, fs.LongTimeFormat, p, fs, depth + 1);
        }
        ++i;
        continue;
      default:
        break;
    }
    // Letters without a meaning here, digits and any other punctuation are copied unchanged.
    out.push_back(c);
    ++i;
  }
}

}  // namespace

// Valid years are 1 to 9999. For example, 1899-12-30 gives -25569 + 25569 = 0, and 2000-01-01
// gives 10957 + 25569 = 36526.
bool TryEncodeDate(int year, int month, int day, TDateTime& value) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
  value = static_cast<double>(DaysFromCivil(year, month, day) + kUnixToDateTime);
  return true;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& value) {
  if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999) return false;
  // The milliseconds of the day, at most 86399999, fit in int. For example, 12:00:00.000 is
  // 43200000 / 86400000 = 0.5.
  value = static_cast<double>(((hour * 60 + min) * 60 + sec) * 1000 + msec) / kMsPerDay;
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime v;
  if (!TryEncodeDate(year, month, day, v)) throw EConvertError("Invalid argument to date encode");
  return v;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
  TDateTime v;
  if (!TryEncodeTime(hour, min, sec, msec, v)) throw EConvertError("Invalid argument to time encode");
  return v;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
  int64_t d, ms;
  Split(value, d, ms);
  // Shifts the day number back to the 1970 epoch that CivilFromDays counts from. For a negative
  // value the truncated day is used, so -1.25 decodes as 1899-12-29.
  CivilFromDays(d - kUnixToDateTime, year, month, day);
}

void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec) {
  int64_t d, ms;
  Split(value, d, ms);
  // Split keeps ms in [0, 86400000), so hour lies in 0-23.
  hour = static_cast<int>(ms / 3600000);
  min = static_cast<int>(ms / 60000 % 60);
  sec = static_cast<int>(ms / 1000 % 60);
  msec = static_cast<int>(ms % 1000);
}

TDateTime Now() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  // Microseconds are truncated to milliseconds, and a leap second of 60 is clamped to 59 because
  // TryEncodeTime rejects it.
  const time_t t = tv.tv_sec;
  tm local{};
  localtime_r(&t, &local);
  TDateTime date = 0, time = 0;
  TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date);
  TryEncodeTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(tv.tv_usec / 1000),
                time);
  return date + time;
}

AnsiString FormatDateTime(const AnsiString& pattern, TDateTime value, const FormatSettings& fs) {
  Parts p{};
  DecodeDate(value, p.year, p.month, p.day);
  DecodeTime(value, p.hour, p.min, p.sec, p.msec);
  int64_t d, ms;
  Split(value, d, ms);
  // d - kUnixToDateTime counts days from 1970-01-01, a Thursday (index 4), and the second modulo
  // keeps negative days in 0-6. For day 0 this gives -25565 % 7 = -1, plus 7 is 6, a Saturday.
  p.dow = static_cast<int>(((d - kUnixToDateTime + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
  AnsiString out;
  // An empty pattern is treated as "c".
  AppendFormat(out, pattern.empty() ? AnsiString("c") : pattern, p, fs, 0);
  return out;
}

AnsiString DateTimeToStr(TDateTime value, const FormatSettings& fs) { return FormatDateTime("", value, fs); }

namespace {

// Reads an unsigned number of at most `maxDigits` digits at s[i].
bool ScanNumber(const AnsiString& s, size_t& i, int maxDigits, int& value, int* digits = nullptr) {
  // Stops at maxDigits, so reading "20240312" with 4 takes 2024 and leaves "0312". When no digit
  // is read, `value` is left untouched.
  int n = 0;
  int v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9' && n < maxDigits) {
    v = v * 10 + (s[i++] - '0');
    ++n;
  }
  if (digits) *digits = n;
  if (n == 0) return false;
  value = v;
  return true;
}

void SkipBlanks(const AnsiString& s, size_t& i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
}

// The short date pattern as the reader follows it: the order of its day, month and year, and the text before,
// between and after them ('/' the date separator, quoted text as it stands; "dd/MM-yyyy" has "/" and "-").
struct DateShape {
  std::string order;    // "DMY", "MDY", "YMD", ...
  std::string text[4];  // before the first field, after the first, after the second, after the third
};

// The order of day, month and year in the short date pattern: "DMY", "MDY" or "YMD".
std::string DateOrder(const AnsiString& pattern) {
  std::string order;
  for (char c : pattern) {
    const char u = Upper(c);
    if ((u == 'D' || u == 'M' || u == 'Y') && order.find(u) == std::string::npos) order.push_back(u);
  }
  return order.size() == 3 ? order : std::string("DMY");
}

// The shape of the locale's short date. A pattern that is not three numbers with text around them (names, a field
// twice or missing, another letter) is read in the order of its letters with the date separator between the
// numbers.
DateShape ShapeOfDate(const FormatSettings& fs) {
  const AnsiString& f = fs.ShortDateFormat;
  DateShape shape;
  // Cleared as soon as the pattern departs from three plain numeric fields. Once cleared, the loop
  // stops and the fallback below is used.
  bool followed = true;
  for (size_t i = 0; i < f.size() && followed;) {
    const char c = f[i];
    const char u = Upper(c);
    // The text goes into the slot after the fields seen so far: text[0] before the first field,
    // text[3] after the third.
    std::string& text = shape.text[shape.order.size()];
    if (c == '"' || c == '\'') {
      size_t k = i + 1;
      while (k < f.size() && f[k] != c) text.push_back(f[k++]);
      i = k < f.size() ? k + 1 : k;
      continue;
    }
    if (u == 'D' || u == 'M' || u == 'Y') {
      size_t k = i;
      while (k < f.size() && Upper(f[k]) == u) ++k;
      // A field counts only the first time its letter appears, and only with one or two letters
      // for day and month, because three or more mean names. The year may have any width.
      followed = shape.order.find(u) == std::string::npos && (u == 'Y' || k - i <= 2);
      if (followed) shape.order.push_back(u);
      i = k;
      continue;
    }
    // Any other letter ends the shape. For example, "dd.MM.yyyy" with separator '.' gives order
    // "DMY" and texts "", ".", ".", "".
    followed = u < 'A' || u > 'Z';
    text.push_back(c == '/' ? fs.DateSeparator : c);
    ++i;
  }
  if (followed && shape.order.size() == 3) return shape;
  const std::string separator(1, fs.DateSeparator);
  DateShape plain;
  plain.order = DateOrder(f);
  plain.text[1] = plain.text[2] = separator;
  // Only a trailing '/' survives into the plain shape's closing text.
  if (!f.empty() && f.back() == '/') plain.text[3] = separator;
  return plain;
}

// Reads `text` at s[k]: a blank of it as any number of blanks, any other character as itself.
bool ScanText(const AnsiString& s, size_t& k, const std::string& text) {
  size_t j = k;
  for (char c : text) {
    // A blank in the text matches zero or more blanks or tabs. An empty text always matches and
    // leaves k unchanged.
    if (c == ' ') SkipBlanks(s, j);
    else if (j < s.size() && s[j] == c) ++j;
    else return false;
  }
  k = j;
  return true;
}

// A two-digit year lies within 50 years of this year.
int FullYear(int year, int digits, int thisYear) {
  // Three or more typed digits give the year as written. Traced with thisYear 2024: "24" gives
  // 2024, "74" gives 2074 (not above 2074), "80" gives 2080 and then 1980, and "5" gives 2005.
  if (digits > 2) return year;
  year += thisYear / 100 * 100;
  if (year > thisYear + 50) year -= 100;
  else if (year <= thisYear - 50) year += 100;
  return year;
}

// A date as the short date pattern writes it: its numbers with the pattern's text between them, and a blank after
// that text ("12. 03. 24"); the text before and after the numbers ("12.03.2024.") may be left out. Or the day and
// month of this year, in the pattern's order, with the text between them when they stand side by side.
bool ScanDate(const AnsiString& s, size_t& i, const FormatSettings& fs, TDateTime& date) {
  const DateShape shape = ShapeOfDate(fs);
  int today[3];
  DecodeDate(Now(), today[0], today[1], today[2]);
  int y = today[0], m = 0, d = 0;
  const auto field = [&](size_t& k, char letter) {
    int value = 0, digits = 0;
    if (!ScanNumber(s, k, 4, value, &digits)) return false;
    if (letter == 'D') d = value;
    else if (letter == 'M') m = value;
    else y = FullYear(value, digits, today[0]);
    return true;
  };
  size_t start = i;
  // The leading text is optional, so its result is ignored; start moves only when it matched.
  ScanText(s, start, shape.text[0]);
  size_t k = start;
  bool whole = true;
  // Each later field must follow its pattern text, and any blanks are allowed before the number.
  for (size_t p = 0; p < 3 && whole; ++p) {
    if (p > 0) {
      whole = ScanText(s, k, shape.text[p]);
      SkipBlanks(s, k);
    }
    whole = whole && field(k, shape.order[p]);
  }
  if (whole) {
    // The closing text is also optional.
    ScanText(s, k, shape.text[3]);
  } else {
    // Falls back to day and month of this year. y is reset because the failed pass may have read a
    // year, and m and d are overwritten by the fields below.
    y = today[0];
    const size_t year = shape.order.find('Y');
    std::string dayMonth = shape.order;
    dayMonth.erase(year, 1);
    // Takes the pattern text that separates day and month. With YMD this is text[2] and with DMY
    // text[1]. With the year in the middle, no pattern text separates them, so the date separator
    // is used. For "dd.MM.yyyy", "12.03" reads as 12 March this year.
    const std::string between = year == 1 ? std::string(1, fs.DateSeparator) : shape.text[year == 0 ? 2 : 1];
    k = start;
    if (!field(k, dayMonth[0]) || !ScanText(s, k, between)) return false;
    SkipBlanks(s, k);
    if (!field(k, dayMonth[1])) return false;
  }
  // An impossible date such as 31.02 fails and leaves i where it was.
  if (!TryEncodeDate(y, m, d, date)) return false;
  i = k;
  return true;
}

bool ScanTime(const AnsiString& s, size_t& i, const FormatSettings& fs, TDateTime& time) {
  size_t k = i;
  int h = 0, n = 0, sec = 0, ms = 0;
  // The hour and the time separator are required, then the minutes. Seconds, and milliseconds
  // after the decimal separator, are optional. "5" as milliseconds means 5 ms, not 500.
  if (!ScanNumber(s, k, 2, h) || k >= s.size() || s[k] != fs.TimeSeparator) return false;
  ++k;
  if (!ScanNumber(s, k, 2, n)) return false;
  if (k < s.size() && s[k] == fs.TimeSeparator) {
    ++k;
    if (!ScanNumber(s, k, 2, sec)) return false;
    if (k < s.size() && s[k] == fs.DecimalSeparator) {
      ++k;
      if (!ScanNumber(s, k, 3, ms)) return false;
    }
  }
  size_t j = k;
  SkipBlanks(s, j);
  // Blanks before AM/PM are consumed only when a marker follows. 12 AM gives 0 and 1 PM gives 13,
  // while hours 0 and 13-23 are rejected when a marker is present.
  if (StartsWithNoCase(s, j, "AM") || StartsWithNoCase(s, j, "PM")) {
    if (h < 1 || h > 12) return false;
    const bool pm = Upper(s[j]) == 'P';
    h = h % 12 + (pm ? 12 : 0);
    k = j + 2;
  }
  if (!TryEncodeTime(h, n, sec, ms, time)) return false;
  i = k;
  return true;
}

}  // namespace

bool TryStrToDateTime(const AnsiString& text, TDateTime& value, const FormatSettings& fs) {
  size_t i = 0;
  SkipBlanks(text, i);
  TDateTime date = 0, time = 0;
  const size_t start = i;
  if (ScanDate(text, i, fs, date)) {
    SkipBlanks(text, i);
    // After a date, a time is optional, but leftover text that is not a valid time fails the whole
    // parse.
    if (i < text.size() && !ScanTime(text, i, fs, time)) return false;
  } else {
    i = start;
    if (!ScanTime(text, i, fs, time)) return false;
  }
  SkipBlanks(text, i);
  if (i != text.size()) return false;
  // A negative date gets its time subtracted, so the fraction counts forward as Split expects:
  // date -1 with 06:00 gives -1.25.
  value = date < 0 ? date - time : date + time;
  return true;
}

TDateTime StrToDateTime(const AnsiString& text, const FormatSettings& fs) {
  TDateTime v;
  if (!TryStrToDateTime(text, v, fs)) throw EConvertError("'" + text + "' is not a valid date and time");
  return v;
}

}  // namespace ovr
