/*
 * Converts text between single-byte Windows-1252 and UTF-8. Each byte maps to a code point through
 * AnsiCharToUnicode: bytes 0x80-0x9F go through the kHigh table and every other byte is its own
 * code point. AnsiToUtf8 then encodes each code point with AppendUtf8. Utf8ToAnsi works the other
 * way: it decodes one UTF-8 sequence at a time and maps each code point back through
 * UnicodeToAnsiChar. It writes '?' for a byte that does not start a complete sequence and for a
 * code point the code page lacks.
 */
#include "platform/AnsiString.h"

namespace ovr {
namespace {

// Code points of the bytes 0x80-0x9F in Windows-1252; the five unused bytes map to themselves.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Picks the UTF-8 length from the range of cp and fills the low bits from the right, six per
// continuation byte. For example, 0xE9 is below 0x800, so it becomes the two bytes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

char32_t AnsiCharToUnicode(unsigned char c) {
  if (c >= 0x80 && c < 0xA0) return kHigh[c - 0x80];
  return c;
}

char UnicodeToAnsiChar(char32_t cp) {
  // Code points 0x00-0x7F and 0xA0-0xFF are the byte itself. Anything else needs a linear search
  // of kHigh, where the first matching index wins.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
  return '?';
}

std::string AnsiToUtf8(const AnsiString& ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (unsigned char c : ansi) AppendUtf8(out, AnsiCharToUnicode(c));
  return out;
}

AnsiString Utf8ToAnsi(const std::string& utf8) {
  AnsiString out;
  out.reserve(utf8.size());
  size_t i = 0;
  const size_t n = utf8.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // The lead byte's high bits give the sequence length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx
    // is 3 and 11110xxx is 4. A continuation byte or 0xF8-0xFF in lead position gives 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > n) {  // not UTF-8: one unreadable byte
      out.push_back('?');
      ++i;
      continue;
    }
    // Keeps only the payload bits of the lead byte; each continuation byte then shifts in six
    // more.
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Only the lead byte is consumed, so the following bytes are read again on their own and
    // usually each becomes another '?'.
    if (!ok) {
      out.push_back('?');
      ++i;
      continue;
    }
    out.push_back(UnicodeToAnsiChar(cp));
    i += static_cast<size_t>(len);
  }
  return out;
}

}  // namespace ovr
