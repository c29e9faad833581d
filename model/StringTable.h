#pragma once
// Reading the string table source and completing its numbered placeholders; the pure steps behind ResString.h.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnsiString.h"

namespace ovr {

struct StringTable {
  std::map<int32_t, AnsiString> texts;  // Windows-1252
  std::vector<std::string> problems;    // one line per rejected or doubtful source line ("line 12: ...")
};

// Reads the UTF-8 source: "id<TAB>text" a line, "#" comments and empty lines skipped, "\r" "\n" "\t" "\\" escapes,
// CR LF line ends accepted. A line without a valid id is skipped, a repeated id keeps its first text, a character
// that Windows-1252 cannot hold becomes "?"; each is reported in problems.
StringTable ParseStringTable(std::string_view source);

// Inserts ":" and types[i] after the first "%i" of the text for each i < count (a plain substring search, so the
// marker "%1" also matches the start of "%10"). types must hold at least count entries.
AnsiString AddPlaceholderTypes(AnsiString text, const std::vector<AnsiString>& types, size_t count);

}  // namespace ovr
