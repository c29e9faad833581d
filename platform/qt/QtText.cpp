/*
 * Converts 8-bit text to and from QString one character at a time, through AnsiCharToUnicode and
 * UnicodeToAnsiChar.
 */
#include "platform/qt/QtText.h"

#include <QList>

namespace ovr {

QString ToQString(const AnsiString& ansi) {
  QString out;
  out.reserve(static_cast<qsizetype>(ansi.size()));
  for (unsigned char c : ansi) {
    char32_t cp = AnsiCharToUnicode(c);
    // Each code point is stored as one UTF-16 unit.
    out.append(QChar(static_cast<char16_t>(cp)));
  }
  return out;
}

AnsiString ToAnsi(const QString& text) {
  AnsiString out;
  out.reserve(static_cast<size_t>(text.size()));
  // toUcs4 joins surrogate pairs first, so each character gives exactly one byte.
  for (char32_t cp : text.toUcs4()) out.push_back(UnicodeToAnsiChar(cp));
  return out;
}

}  // namespace ovr
