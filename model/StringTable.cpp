/*
 * Turns the UTF-8 source into a map of Windows-1252 texts, one line at a time: an id, a tab, then
 * the escaped text. Each doubtful line is noted with its line number in problems, and parsing goes
 * on. AddPlaceholderTypes is a separate text step that is used when formatting.
 */
#include "model/StringTable.h"

#include <cstdint>
#include <utility>

namespace ovr {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Parses the id at the start of the line; false when there is none or it does not fit 32 bits.
bool ParseId(std::string_view line, size_t& end, int32_t& id) {
  int64_t v = 0;
  end = 0;
  while (end < line.size() && IsDigit(line[end])) {
    v = v * 10 + (line[end] - '0');
    // The check runs after each digit, so the 64-bit accumulator cannot overflow before the id is
    // rejected; for example, 2147483648 fails on its last digit.
    if (v > INT32_MAX) return false;
    ++end;
  }
  if (end == 0) return false;
  id = static_cast<int32_t>(v);
  return true;
}

// Resolves the escapes of one text; false when it holds an unknown or unfinished escape (kept as written).
bool Unescape(std::string_view s, std::string& out) {
  bool ok = true;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out.push_back(s[i]);
      continue;
    }
    const char next = i + 1 < s.size() ? s[i + 1] : '\0';
    switch (next) {
      case 'r': out.push_back('\r'); ++i; break;
      case 'n': out.push_back('\n'); ++i; break;
      case 't': out.push_back('\t'); ++i; break;
      case '\\': out.push_back('\\'); ++i; break;
      // Only the backslash is kept here; the next character is copied as plain text on the next
      // pass, and a trailing backslash stays as itself.
      default: out.push_back('\\'); ok = false; break;
    }
  }
  return ok;
}

}  // namespace

StringTable ParseStringTable(std::string_view source) {
  StringTable table;
  size_t lineNo = 0;
  while (!source.empty()) {
    ++lineNo;
    const size_t nl = source.find('\n');
    std::string_view line = source.substr(0, nl);
    source = nl == std::string_view::npos ? std::string_view() : source.substr(nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;

    auto problem = [&](const std::string& what) {
      table.problems.push_back("line " + std::to_string(lineNo) + ": " + what);
    };
    size_t end = 0;
    int32_t id = 0;
    // The id must be followed by a tab or end the line: "12" alone gives an empty text, while
    // "12a" is rejected.
    if (!ParseId(line, end, id) || (end < line.size() && line[end] != '\t')) {
      problem("not an id and a tab");
      continue;
    }
    std::string utf8;
    if (end < line.size() && !Unescape(line.substr(end + 1), utf8)) problem("unknown escape");
    AnsiString text = Utf8ToAnsi(utf8);
    // The round trip shows which characters Utf8ToAnsi could not map, since those no longer give
    // the same UTF-8.
    if (AnsiToUtf8(text) != utf8) problem("character outside Windows-1252");
    if (!table.texts.emplace(id, std::move(text)).second) problem("id " + std::to_string(id) + " given twice");
  }
  return table;
}

AnsiString AddPlaceholderTypes(AnsiString text, const std::vector<AnsiString>& types, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const std::string marker = "%" + std::to_string(i);
    const size_t pos = text.find(marker);
    if (pos != AnsiString::npos) text.insert(pos + marker.size(), ":" + types.at(i));
  }
  return text;
}

}  // namespace ovr
