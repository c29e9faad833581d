/*
 * Reads and edits an INI file by loading all its lines on each call, classifying every line afresh
 * with Parse, and writing back only when the joined bytes differ. Each line keeps its own line
 * end, so untouched lines, comments and blank lines come back byte for byte, while written or
 * completed lines end in "\r\n". Lookups use the first header of a section name and, inside it,
 * the first line of a key. Edits run Writable, Load, the change, then Store against an untouched
 * copy. No state is held beyond the file name.
 */
#include "platform/IniFile.h"

#include <utility>

#include "platform/NumberText.h"
#include "platform/Paths.h"
#include "platform/StringUtils.h"

namespace ovr {
namespace {

// Line end for every line this code writes or completes.
constexpr const char* kEol = "\r\n";

// One line of the file: its bytes without the line end, and the line end as it stood ("\r\n", "\n" or ""
// for a last line without one).
struct Line {
  std::string text;
  std::string eol;
};

// Other covers blank lines, ';' comments and text without '='.
enum class Kind { Other, Section, Key };

struct Parsed {
  Kind kind = Kind::Other;
  AnsiString name;   // section or key name, trimmed
  AnsiString value;  // key value, trimmed
};

// After trimming the left side, '[' starts a section whose name runs to the first ']' or to the
// end when there is none, so "[x" names section "x". Otherwise the first '=' splits key from
// value: " Name = a=b " gives key "Name" and value "a=b".
Parsed Parse(const std::string& text) {
  Parsed p;
  const AnsiString t = TrimLeft(text);
  if (t.empty() || t[0] == ';') return p;
  if (t[0] == '[') {
    const size_t close = t.find(']');
    p.kind = Kind::Section;
    p.name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return p;
  }
  const size_t eq = t.find('=');
  if (eq == std::string::npos) return p;
  p.kind = Kind::Key;
  p.name = Trim(t.substr(0, eq));
  p.value = Trim(t.substr(eq + 1));
  return p;
}

// Splits on '\n' only, moving a '\r' right before it into eol; a lone '\r' stays in the text. A
// trailing '\n' adds no empty line and empty input gives no lines, so JoinLines reproduces the
// bytes exactly.
std::vector<Line> SplitLines(const std::string& bytes) {
  std::vector<Line> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t nl = bytes.find('\n', start);
    Line line;
    if (nl == std::string::npos) {
      line.text = bytes.substr(start);
      start = bytes.size();
    } else {
      line.text = bytes.substr(start, nl - start);
      line.eol = "\n";
      if (!line.text.empty() && line.text.back() == '\r') {
        line.text.pop_back();
        line.eol = kEol;
      }
      start = nl + 1;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string JoinLines(const std::vector<Line>& lines) {
  std::string out;
  for (const Line& l : lines) out += l.text + l.eol;
  return out;
}

// The file's lines; false when the file exists but cannot be read (a missing file is empty).
bool Load(const std::string& fileName, std::vector<Line>& lines) {
  lines.clear();
  // A missing path reads as an empty file, but a directory at that path counts as unreadable,
  // which makes every write return false.
  if (!FileExists(fileName)) return !DirectoryExists(fileName);
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return false;
  lines = SplitLines(bytes);
  return true;
}

bool Store(const std::string& fileName, const std::vector<Line>& lines, const std::vector<Line>& before) {
  const std::string bytes = JoinLines(lines);
  // Unchanged bytes skip the write only when the file exists; otherwise WriteFileAtomic creates
  // it, even with no lines.
  if (bytes == JoinLines(before) && FileExists(fileName)) return true;
  return WriteFileAtomic(fileName, bytes);
}

constexpr size_t kNone = static_cast<size_t>(-1);

// The header line of the first section of that name, or kNone.
size_t FindSection(const std::vector<Line>& lines, const AnsiString& section) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const Parsed p = Parse(lines[i].text);
    if (p.kind == Kind::Section && SameText(p.name, section)) return i;
  }
  return kNone;
}

// The line after the last line of the section that starts at `header`.
size_t SectionEnd(const std::vector<Line>& lines, size_t header) {
  // Runs to the next header or the end of the file, so comments and blank lines belong to the
  // section above them.
  size_t i = header + 1;
  while (i < lines.size() && Parse(lines[i].text).kind != Kind::Section) ++i;
  return i;
}

// Only the first matching key line is found, so a later duplicate is shadowed for reads and
// writes, and keys under a second header of the same name are never seen.
size_t FindKey(const std::vector<Line>& lines, size_t header, const AnsiString& key) {
  const size_t end = SectionEnd(lines, header);
  for (size_t i = header + 1; i < end; ++i) {
    const Parsed p = Parse(lines[i].text);
    if (p.kind == Kind::Key && SameText(p.name, key)) return i;
  }
  return kNone;
}

bool HasLineBreak(const AnsiString& s) { return s.find('\n') != std::string::npos || s.find('\r') != std::string::npos; }

// Names and values that would change the file's structure are refused.
bool Writable(const AnsiString& section, const AnsiString& key, const AnsiString& value) {
  // A ']' would end the header early and a line break would split the line; in a key, '=' would
  // move the split and a leading '[' or ';' would turn the line into a header or comment. Values
  // may hold '=', since only the first one splits.
  if (HasLineBreak(section) || section.find(']') != std::string::npos) return false;
  if (HasLineBreak(key) || key.find('=') != std::string::npos || key.empty()) return false;
  if (key[0] == '[' || key[0] == ';') return false;
  return !HasLineBreak(value);
}

}  // namespace

IniFile::IniFile(std::string fileName) : fileName_(std::move(fileName)) {}

AnsiString IniFile::ReadString(const AnsiString& section, const AnsiString& key, const AnsiString& def) const {
  std::vector<Line> lines;
  if (!Load(fileName_, lines)) return def;
  // Names are trimmed to match what Parse reads; values come back trimmed too, so spaces around a
  // written value are lost.
  const size_t header = FindSection(lines, Trim(section));
  if (header == kNone) return def;
  const size_t at = FindKey(lines, header, Trim(key));
  return at == kNone ? def : Parse(lines[at].text).value;
}

int32_t IniFile::ReadInteger(const AnsiString& section, const AnsiString& key, int32_t def) const {
  const AnsiString text = ReadString(section, key, "");
  // Requiring more than two characters guarantees digits[0] below.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // "0x" and up to eight hexadecimal digits (leading zeros aside), taken as a 32-bit pattern
    const AnsiString digits = text.substr(2);
    // A sign after the prefix is refused before the "$" form is tried.
    if (digits[0] == '+' || digits[0] == '-') return def;
    int32_t v;
    return TryStrToInt("$" + digits, v) ? v : def;
  }
  // Everything else, including an absent key read as "", goes to StrToIntDef.
  return StrToIntDef(text, def);
}

bool IniFile::ReadBool(const AnsiString& section, const AnsiString& key, bool def) const {
  // The default goes in as 1 or 0 and any nonzero number reads as true, so "2" and "-1" are true.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::ReadFloat(const AnsiString& section, const AnsiString& key, double def,
                          const FormatSettings& fs) const {
  const AnsiString text = ReadString(section, key, "");
  double v;
  // The given separator is tried first, then any separator.
  if (TryStrToFloat(text, v, fs) || TryStrToFloatAnySeparator(text, v)) return v;
  return def;
}

bool IniFile::WriteString(const AnsiString& sectionName, const AnsiString& keyName, const AnsiString& value) {
  const AnsiString section = Trim(sectionName);
  const AnsiString key = Trim(keyName);
  if (!Writable(section, key, value)) return false;
  std::vector<Line> lines;
  if (!Load(fileName_, lines)) return false;
  // Kept so Store can skip the write when nothing changed, e.g. writing "b" over an existing
  // "a=b".
  const std::vector<Line> before = lines;
  const size_t header = FindSection(lines, section);
  if (header != kNone) {
    const size_t at = FindKey(lines, header, key);
    if (at != kNone) {
      // The key keeps the spelling already in the file, while spaces around '=' are dropped; a
      // last line without an end gets one.
      lines[at].text = Parse(lines[at].text).name + "=" + value;
      if (lines[at].eol.empty()) lines[at].eol = kEol;
    } else {
      // After the section's last line that is not blank.
      size_t last = header;
      const size_t end = SectionEnd(lines, header);
      for (size_t i = header + 1; i < end; ++i)
        if (!Trim(lines[i].text).empty()) last = i;
      if (lines[last].eol.empty()) lines[last].eol = kEol;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(last + 1), Line{key + "=" + value, kEol});
    }
  } else {
    // A last line without an end gets one, and a blank line separates the new section from
    // non-blank text above it.
    if (!lines.empty()) {
      if (lines.back().eol.empty()) lines.back().eol = kEol;
      if (!Trim(lines.back().text).empty()) lines.push_back(Line{"", kEol});
    }
    lines.push_back(Line{"[" + section + "]", kEol});
    lines.push_back(Line{key + "=" + value, kEol});
  }
  return Store(fileName_, lines, before);
}

bool IniFile::WriteInteger(const AnsiString& section, const AnsiString& key, int32_t value) {
  return WriteString(section, key, IntToStr(value));
}

bool IniFile::WriteBool(const AnsiString& section, const AnsiString& key, bool value) {
  // Stored as "1" or "0", which ReadBool reads back through ReadInteger.
  return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::WriteFloat(const AnsiString& section, const AnsiString& key, double value, const FormatSettings& fs) {
  return WriteString(section, key, FloatToStr(value, fs));
}

bool IniFile::DeleteKey(const AnsiString& section, const AnsiString& key) {
  std::vector<Line> lines;
  if (!Load(fileName_, lines)) return false;
  const std::vector<Line> before = lines;
  const size_t header = FindSection(lines, Trim(section));
  // A missing section leaves the file untouched and still counts as success.
  if (header == kNone) return true;
  // Every line of the key in that section goes, so that no later duplicate shows through.
  size_t at;
  while ((at = FindKey(lines, header, Trim(key))) != kNone) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
  // Only the first section of the name is cleared; keys under a later header of that name remain.
  return Store(fileName_, lines, before);
}

bool IniFile::EraseSection(const AnsiString& section) {
  std::vector<Line> lines;
  if (!Load(fileName_, lines)) return false;
  const std::vector<Line> before = lines;
  size_t header;
  // Unlike DeleteKey, every section of the name goes, each from its header to the next one,
  // comments and blank lines included; each pass removes a header, so the loop ends.
  while ((header = FindSection(lines, Trim(section))) != kNone) {
    const size_t end = SectionEnd(lines, header);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(header), lines.begin() + static_cast<std::ptrdiff_t>(end));
  }
  return Store(fileName_, lines, before);
}

bool IniFile::SectionExists(const AnsiString& section) const {
  std::vector<Line> lines;
  // A read failure counts as absent.
  return Load(fileName_, lines) && FindSection(lines, Trim(section)) != kNone;
}

bool IniFile::ValueExists(const AnsiString& section, const AnsiString& key) const {
  std::vector<Line> lines;
  if (!Load(fileName_, lines)) return false;
  const size_t header = FindSection(lines, Trim(section));
  return header != kNone && FindKey(lines, header, Trim(key)) != kNone;
}

// Returns the distinct key names of the first section of that name in file order, keeping the
// first spelling of each; names are compared with SameText.
std::vector<AnsiString> IniFile::ReadSection(const AnsiString& section) const {
  std::vector<AnsiString> keys;
  std::vector<Line> lines;
  if (!Load(fileName_, lines)) return keys;
  const size_t header = FindSection(lines, Trim(section));
  if (header == kNone) return keys;
  const size_t end = SectionEnd(lines, header);
  for (size_t i = header + 1; i < end; ++i) {
    const Parsed p = Parse(lines[i].text);
    if (p.kind != Kind::Key) continue;
    bool seen = false;
    for (const AnsiString& k : keys) seen = seen || SameText(k, p.name);
    if (!seen) keys.push_back(p.name);
  }
  return keys;
}

// Same de-duplication over all headers, so a repeated section name appears once.
std::vector<AnsiString> IniFile::ReadSections() const {
  std::vector<AnsiString> names;
  std::vector<Line> lines;
  if (!Load(fileName_, lines)) return names;
  for (const Line& l : lines) {
    const Parsed p = Parse(l.text);
    if (p.kind != Kind::Section) continue;
    bool seen = false;
    for (const AnsiString& k : names) seen = seen || SameText(k, p.name);
    if (!seen) names.push_back(p.name);
  }
  return names;
}

}  // namespace ovr
