#pragma once
// 8-bit text in the Windows-1252 code page, as the configuration files and the device registers hold it.
#include <string>

namespace ovr {

using AnsiString = std::string;

// Windows-1252 <-> UTF-8 (for logs, file names and the string table source).
// A character the code page cannot hold becomes '?'.
AnsiString Utf8ToAnsi(const std::string& utf8);
std::string AnsiToUtf8(const AnsiString& ansi);

// The Unicode code point of one Windows-1252 byte (the five unused bytes map to themselves).
char32_t AnsiCharToUnicode(unsigned char c);
// The Windows-1252 byte of a code point, or '?' when the code page cannot hold it.
char UnicodeToAnsiChar(char32_t cp);

}  // namespace ovr
