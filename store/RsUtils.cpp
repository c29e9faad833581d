/*
 * Helpers for the settings store: error raising, ASCII case-insensitive comparison, path
 * splitting, classifying text as a number, converting between bytes and comma-separated hex or
 * unpadded base64, XML-style date text, and small UTF-16 utilities. The template helpers serve
 * both the narrow and the UTF-16 wrappers, and Unit makes code units unsigned first so bytes of
 * 0x80 and above compare as positive values.
 */
#include "store/RsUtils.h"

#include <cmath>
#include <cstdio>

namespace ovr {

const char* rsErrorPrefix(int group) {
  switch (group) {
    case egGetKeyValue: return "TrsStorage get key value error:";
    case egXMLParser: return "TrsXMLData parser error:";
    case egSetKeyValue: return "TrsStorage set key value error:";
    case egSearchPrepare: return "TrsSearch prepare search error:";
    case egSearch: return "TrsSearch error:";
    case egRegData: return "TrsRegData error:";
    default: return "Storage library error:";
  }
}

void rsError(int group, const AnsiString& text) {
  // Every error is thrown as a TrsException with the group prefix, a space and the text; unknown
  // groups get the generic prefix.
  throw TrsException(AnsiString(rsErrorPrefix(group)) + " " + text);
}

namespace {

// Upper-cases ASCII letters only; all other bytes pass through unchanged.
inline unsigned char Fold(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; }

template <typename C>
inline unsigned Unit(C c) {
  if constexpr (sizeof(C) == 1) {
    return static_cast<unsigned char>(c);
  } else {
    return static_cast<unsigned>(c);
  }
}

inline bool IsHexDigitUnit(unsigned c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

inline int HexValue(unsigned c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return static_cast<int>(c - 'a' + 10);
}

template <typename C>
int DigitClass(std::basic_string_view<C> text, const FormatSettings& fs) {
  size_t digits = 0;
  bool separator = false;
  const unsigned dec = static_cast<unsigned char>(fs.DecimalSeparator);
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned c = Unit(text[i]);
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if ((c == '+' || c == '-') && i == 0) {
      // a sign is allowed as the first character only
    } else if (c == dec && !separator) {
      separator = true;
    } else {
      return dcNotNumber;
    }
  }
  if (digits == 0) return dcNotNumber;
  if (separator) return dcDecimal;
  if (digits < 10) return dcInteger;
  if (digits > 10) return dcInt64;
  // With exactly ten digits the value is compared digit by digit against the 32-bit limit for its
  // sign. For example, "2147483648" gives dcInt64, while "-2147483648" gives dcInteger.
  const bool negative = Unit(text[0]) == '-';
  const char* limit = negative ? "2147483648" : "2147483647";
  size_t start = (Unit(text[0]) == '+' || negative) ? 1 : 0;
  for (size_t i = 0; i < 10; ++i) {
    const unsigned c = Unit(text[start + i]);
    const unsigned l = static_cast<unsigned char>(limit[i]);
    if (c != l) return c < l ? dcInteger : dcInt64;
  }
  return dcInteger;
}

template <typename C>
bool HexStrCheck(std::basic_string_view<C> text) {
  size_t digits = 0, commas = 0;
  for (C ch : text) {
    const unsigned c = Unit(ch);
    if (IsHexDigitUnit(c)) {
      ++digits;
    } else if (c == ',') {
      ++commas;
    } else if (c != '\r' && c != '\n') {
      return false;
    }
  }
  // At least one comma is required, with more digits than commas and no more than four digits per
  // comma on average. For example, "0A,1B" (4/1) passes and "0A1B2C,3D" (8/1) fails. Spaces are
  // rejected.
  return commas > 0 && digits > commas && digits / commas <= 4;
}

template <typename C>
std::string HexToBytes(std::basic_string_view<C> text) {
  std::string out;
  out.reserve(text.size() / 2);
  size_t i = 0;
  while (i < text.size()) {
    const unsigned c = Unit(text[i]);
    // Spaces, line breaks, commas and backslashes between byte pairs are skipped.
    if (c == ' ' || c == '\r' || c == '\n' || c == ',' || c == '\\') {
      ++i;
      continue;
    }
    // Any unpaired or non-hex character makes the whole result empty rather than partial. For
    // example, "0A,FF" yields bytes 0x0A 0xFF, while "0A,F" yields nothing.
    if (!IsHexDigitUnit(c) || i + 1 >= text.size() || !IsHexDigitUnit(Unit(text[i + 1]))) return std::string();
    out.push_back(static_cast<char>(HexValue(c) * 16 + HexValue(Unit(text[i + 1]))));
    i += 2;
  }
  return out;
}

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// A field of non-negative decimal digits; false when empty, not digits or too long to be meaningful.
bool FieldValue(std::string_view s, int& value) {
  // At most nine digits are accepted, so the int accumulation cannot overflow.
  if (s.empty() || s.size() > 9) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  return true;
}

}  // namespace

int RSLCompareText(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    const unsigned char x = Fold(static_cast<unsigned char>(a[i]));
    const unsigned char y = Fold(static_cast<unsigned char>(b[i]));
    if (x != y) return static_cast<int>(x) - static_cast<int>(y);
  }
  if (a.size() == b.size()) return 0;
  // When one string is a case-insensitive prefix of the other, the shorter one sorts first.
  return a.size() < b.size() ? -1 : 1;
}

int RSLCompareStrLI(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = Fold(static_cast<unsigned char>(a[i]));
    const unsigned char y = Fold(static_cast<unsigned char>(b[i]));
    if (x != y) return static_cast<int>(x) - static_cast<int>(y);
    // Both characters are equal at this point, so a NUL ends both strings together.
    if (x == 0) return 0;
  }
  return 0;
}

AnsiString GetNameBetweenSeparators(std::string_view path, size_t& pos) {
  // pos is 1-based, and a value of 0 is treated as 1.
  if (pos < 1) pos = 1;
  const size_t start = pos - 1;
  size_t i = start;
  while (i < path.size() && !IsSectionSeparator(path[i])) ++i;
  // pos ends as the 1-based position of the separator that stopped the scan, or size + 1 at the
  // end of the path.
  pos = i + 1;
  if (start >= path.size()) return AnsiString();
  return AnsiString(path.substr(start, i - start));
}

AnsiString RSLQuoteStr(const AnsiString& text) {
  if (text.empty()) return text;
  // Text already wrapped in quotes is returned as is. A lone '"' has size 1, so it still gets
  // quoted.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text;
  return "\"" + text + "\"";
}

int IsDigitValue(std::string_view text, const FormatSettings& fs) { return DigitClass(text, fs); }
int IsDigitValueW(std::u16string_view text, const FormatSettings& fs) { return DigitClass(text, fs); }

AnsiString BinBufToHexStr(std::string_view bytes, const TrsHexTextSettings& settings) {
  static const char kDigits[] = "0123456789ABCDEF";
  AnsiString out;
  // Compact output writes two uppercase hex digits per byte with no separators.
  if (settings.compact) {
    out.reserve(bytes.size() * 2);
    for (char b : bytes) {
      const unsigned char u = static_cast<unsigned char>(b);
      out.push_back(kDigits[u >> 4]);
      out.push_back(kDigits[u & 15]);
    }
    return out;
  }
  const AnsiString& lb = settings.lineBreak;
  const size_t cr = lb.find('\r');
  const int beforeCr = static_cast<int>(cr == AnsiString::npos ? lb.size() : cr);
  const size_t lf = lb.find('\n');
  // beforeCr counts the line-break characters that occupy the current line; afterLf counts the
  // characters that start the next one.
  const int afterLf = static_cast<int>(lf == AnsiString::npos ? 0 : lb.size() - lf - 1);
  out.reserve(bytes.size() * 3 + (bytes.size() / 26 + 1) * lb.size());
  // column is the 1-based column of the next character, and each byte adds three for "XX,".
  long column = static_cast<long>(settings.startColumn) + 1;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char u = static_cast<unsigned char>(bytes[i]);
    out.push_back(kDigits[u >> 4]);
    out.push_back(kDigits[u & 15]);
    if (i + 1 == bytes.size()) break;
    out.push_back(',');
    column += 3;
    const size_t remaining = bytes.size() - i - 1;
    // A break is inserted only when at least two bytes remain, so a final byte never sits alone on
    // a new line. For example, with lineBreak "\\\r\n  ", beforeCr is 1 and afterLf is 2, so lines
    // break once column exceeds 76 and the next line starts at column 3.
    if (column > 77 - beforeCr && remaining >= 2) {
      out += lb;
      column = 1 + afterLf;
    }
  }
  return out;
}

bool IsHexStr(std::string_view text) { return HexStrCheck(text); }
bool IsHexStrW(std::u16string_view text) { return HexStrCheck(text); }
std::string HexStrToBinBuf(std::string_view text) { return HexToBytes(text); }
std::string HexStrWToBinBuf(std::u16string_view text) { return HexToBytes(text); }

AnsiString StrToBase64(std::string_view bytes) {
  AnsiString out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t v = (static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16) |
                       (static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8) |
                       static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 2]));
    out.push_back(kBase64[(v >> 18) & 63]);
    out.push_back(kBase64[(v >> 12) & 63]);
    out.push_back(kBase64[(v >> 6) & 63]);
    out.push_back(kBase64[v & 63]);
  }
  // No '=' padding is written: one leftover byte gives two characters and two bytes give three.
  // For example, "M" encodes to "TQ".
  const size_t rest = bytes.size() - i;
  if (rest == 1) {
    const uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    out.push_back(kBase64[(v >> 18) & 63]);
    out.push_back(kBase64[(v >> 12) & 63]);
  } else if (rest == 2) {
    const uint32_t v = (static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16) |
                       (static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8);
    out.push_back(kBase64[(v >> 18) & 63]);
    out.push_back(kBase64[(v >> 12) & 63]);
    out.push_back(kBase64[(v >> 6) & 63]);
  }
  return out;
}

std::string Base64ToStr(std::string_view text) {
  // A length of 4n+1 can never come from StrToBase64, so it is rejected.
  if (text.size() % 4 == 1) return std::string();
  std::string out;
  out.reserve(text.size() / 4 * 3 + 2);
  uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    const int v = Base64Value(static_cast<unsigned char>(c));
    // Any character outside the alphabet, including '=' and whitespace, empties the result.
    if (v < 0) return std::string();
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      // A byte is emitted whenever eight bits have accumulated. Bits left over from the final
      // character are dropped, and only the low bits of acc are ever read.
      out.push_back(static_cast<char>((acc >> bits) & 0xFF));
    }
  }
  return out;
}

// TDateTime counts days, so 1/86400000 of a day is one millisecond.
bool RSLSameDateTime(TDateTime a, TDateTime b) { return std::fabs(a - b) < 1.0 / 86400000.0; }

AnsiString RSLDateTimeToXMLStr(TDateTime value) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
  DecodeDate(value, y, mo, d);
  DecodeTime(value, h, mi, s, ms);
  char buf[64];
  // Milliseconds are printed without zero padding, so 5 ms gives ".5". RSLXMLStrToDateTime reads
  // that field back as 5.
  std::snprintf(buf, sizeof buf, "%.4d-%.2d-%.2dT%.2d:%.2d:%.2d.%d", y, mo, d, h, mi, s, ms);
  return buf;
}

bool RSLXMLStrToDateTime(std::string_view text, TDateTime& value) {
  // The fixed layout is YYYY-MM-DDTHH:MM:SS.f, with everything from index 20 onward taken as
  // milliseconds.
  if (text.size() < 21) return false;
  if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' || text[19] != '.')
    return false;
  int y, mo, d, h, mi, s, ms;
  if (!FieldValue(text.substr(0, 4), y) || !FieldValue(text.substr(5, 2), mo) || !FieldValue(text.substr(8, 2), d) ||
      !FieldValue(text.substr(11, 2), h) || !FieldValue(text.substr(14, 2), mi) ||
      !FieldValue(text.substr(17, 2), s) || !FieldValue(text.substr(20), ms))
    return false;
  TDateTime date = 0, time = 0;
  // Invalid field values such as month 13 are rejected by the Try encoders instead of throwing.
  if (!TryEncodeDate(y, mo, d, date) || !TryEncodeTime(h, mi, s, ms, time)) return false;
  value = date + time;
  return true;
}

uint32_t StringToHashInteger(const AnsiString& text) {
  AnsiString t = text;
  char next = 'A';
  while (t.size() < 16) t.push_back(next++);
  uint32_t hash = 0;
  // Each step rotates the hash left by two bits and then XORs in the next byte.
  for (char c : t) hash = ((hash << 2) | (hash >> 30)) ^ static_cast<unsigned char>(c);
  return hash;
}

int StrPosW(std::u16string_view text, std::u16string_view sub) {
  const size_t tz = text.find(u'\0');
  if (tz != std::u16string_view::npos) text = text.substr(0, tz);
  const size_t sz = sub.find(u'\0');
  if (sz != std::u16string_view::npos) sub = sub.substr(0, sz);
  // Both strings are cut at their first NUL. The result is a 0-based index, or -1 when sub is
  // empty or not found.
  if (sub.empty()) return -1;
  const size_t p = text.find(sub);
  return p == std::u16string_view::npos ? -1 : static_cast<int>(p);
}

// Only ASCII letters are upper-cased.
char16_t UpCaseW(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

void SwapBytes(std::u16string& text) {
  for (char16_t& c : text) {
    if (c == 0) break;
    // Swaps the two bytes of each unit in place, stopping at the first zero unit. For example,
    // 0x1234 becomes 0x3412.
    c = static_cast<char16_t>(((c & 0xFF) << 8) | (c >> 8));
  }
}

}  // namespace ovr
