// The XML reader: elements become sections, attributes and simple elements become keys, and each value's
// type is inferred from its text.
#include <cstring>
#include <string>
#include <vector>

#include "platform/NumberText.h"
#include "platform/StringUtils.h"
#include "store/RsStorage.h"
#include "store/RsXmlData.h"

namespace ovr {
namespace {

// Deeper nesting than any configuration needs; a file beyond it is refused rather than walked.
constexpr int kMaxNesting = 1000;

// Character classes of the scanner, by the character's value (every class holds only 7-bit characters). The
// zero character that always follows the text ends every name, so scans need no length test.
enum : uint8_t { kSpace = 1, kEndsElementName = 2, kEndsAttributeName = 4, kEndsEndTagName = 8 };

struct CharClasses {
  uint8_t of[256] = {};
  constexpr CharClasses() {
    for (char c : {' ', '\t', '\r', '\n'}) of[static_cast<int>(c)] = kSpace | kEndsElementName | kEndsAttributeName | kEndsEndTagName;
    of[static_cast<int>('/')] = kEndsElementName;
    of[static_cast<int>('>')] = kEndsElementName | kEndsEndTagName;
    of[static_cast<int>('=')] = kEndsAttributeName;
    of[0] = kEndsElementName | kEndsAttributeName | kEndsEndTagName;
  }
};
constexpr CharClasses kClasses;

inline bool Is(unsigned c, uint8_t cls) { return c < 256 && (kClasses.of[c] & cls) != 0; }

[[noreturn]] void ParseError(const char* text) { rsError(egXMLParser, text); }

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return c - 'a' + 10;
}

// The character of a numeric reference's digits ("65" or "x41"), modulo 256.
char NumericReference(const AnsiString& digits) {
  const bool hex = !digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
  const size_t start = hex ? 1 : 0;
  if (digits.size() <= start) throw EConvertError("'" + digits + "' is not a valid integer value");
  unsigned code = 0;
  for (size_t i = start; i < digits.size(); ++i) {
    const char c = digits[i];
    if (hex ? !IsHex(c) : (c < '0' || c > '9')) throw EConvertError("'" + digits + "' is not a valid integer value");
    code = (code * (hex ? 16u : 10u) + static_cast<unsigned>(hex ? HexDigit(c) : c - '0')) & 0xFFu;
  }
  return static_cast<char>(code);
}

}  // namespace

AnsiString XmlDecodeText(AnsiString text) {
  size_t amp = text.find('&');
  if (amp == AnsiString::npos) return text;
  AnsiString out;
  out.reserve(text.size());
  size_t from = 0;
  while (amp != AnsiString::npos) {
    out.append(text, from, amp - from);
    const size_t semi = text.find(';', amp + 1);
    if (semi == AnsiString::npos) ParseError("No end mark in the entity.");
    const AnsiString name = text.substr(amp + 1, semi - amp - 1);
    if (!name.empty() && name[0] == '#') {
      out += NumericReference(name.substr(1));
    } else if (SameText(name, "amp")) {
      out += '&';
    } else if (SameText(name, "apos")) {
      out += '\'';
    } else if (SameText(name, "gt")) {
      out += '>';
    } else if (SameText(name, "lt")) {
      out += '<';
    } else if (SameText(name, "quot")) {
      out += '"';
    } else if (SameText(name, "cr")) {
      out += '\r';
    } else if (SameText(name, "lf")) {
      out += '\n';
    } else if (SameText(name, "tab")) {
      out += '\t';
    } else {
      ParseError("Unknown entity.");
    }
    from = semi + 1;
    amp = text.find('&', from);
  }
  out.append(text, from, AnsiString::npos);
  return out;
}

// The digits of an integer-class text, read back the same by the decimal text of their value: no "+", no
// leading zero, no "-0".
bool CanonicalInteger(std::string_view t, int32_t& value) {
  const bool negative = t[0] == '-';
  const std::string_view digits = (negative || t[0] == '+') ? t.substr(1) : t;
  if (t[0] == '+' || digits.empty() || (digits[0] == '0' && (digits.size() > 1 || negative))) return false;
  int64_t v = 0;
  for (char c : digits) v = v * 10 + (c - '0');  // at most 10 digits within the 32-bit range
  value = static_cast<int32_t>(negative ? -v : v);
  return true;
}

void XmlTypeValue(AnsiString text, const FormatSettings& fs, TrsKeyValue& value) {
  value.ClearValue();
  switch (IsDigitValue(text, fs)) {
    case dcInteger: {
      int32_t v = 0;
      // "007", "+5" and "-0" stay texts: their digits would not be written back the same
      if (CanonicalInteger(text, v)) {
        value.KeyType = ktInteger;
        value.Put(v);
        return;
      }
      break;
    }
    case dcDecimal: {
      double v = 0;
      if (TryStrToFloat(text, v, fs)) {
        value.KeyType = ktFloat;
        value.Put(v);
        value.FromText = true;
        value.Source = std::move(text);
        return;
      }
      break;
    }
    case dcInt64: {
      int64_t v = 0;
      // beyond the 64-bit range the digits stay a text
      if (TryStrToInt64(text, v)) {
        value.KeyType = ktInt64;
        value.Put(v);
        value.FromText = true;
        value.Source = std::move(text);
        return;
      }
      break;
    }
    default: {
      if (SameText(text, "True") || SameText(text, "False")) {
        value.KeyType = ktBoolean;
        value.Put(static_cast<int32_t>(SameText(text, "True") ? -1 : 0));
        value.FromText = true;
        value.Source = std::move(text);
        return;
      }
      if (text.size() >= 3 && text.front() == '(' && text.back() == ')') {
        const size_t comma = text.find(',');
        if (comma != AnsiString::npos) {
          const AnsiString xs = text.substr(1, comma - 1);
          const AnsiString ys = text.substr(comma + 1, text.size() - comma - 2);
          TrsPoint pt;
          if (IsDigitValue(xs, fs) == dcInteger && IsDigitValue(ys, fs) == dcInteger && TryStrToInt(xs, pt.x) &&
              TryStrToInt(ys, pt.y)) {
            value.KeyType = ktPoint;
            value.Put(pt);
            value.FromText = true;
            value.Source = std::move(text);
            return;
          }
        }
      }
      if (IsHex(text[0]) && IsHexStr(text)) {
        std::string bytes = HexStrToBinBuf(text);
        if (!bytes.empty()) {
          value.KeyType = ktBuffer;
          value.Data = std::move(bytes);
          value.FromText = true;
          value.Source = std::move(text);
          return;
        }
      }
      break;
    }
  }
  value.KeyType = ktString;
  value.Data = std::move(text);
  value.FromText = true;
}

// One parse of one document held as characters of type C (8-bit bytes or 16-bit units); text[length] must be
// a zero character.
template <typename C>
class TrsXmlParser {
 public:
  TrsXmlParser(TrsXMLData& owner, TrsStorage& store, const C* text, size_t length, const FormatSettings& fs)
      : owner_(owner), store_(store), p_(text), n_(length), fs_(fs) {}

  void Run() {
    owner_.progressTotal_ = static_cast<int64_t>(n_);
    Progress();
    for (;;) {
      SkipSpaces();
      if (AtEnd()) break;
      if (Cur() != '<') ParseError("Missing begin tag mark.");
      const size_t tagStart = pos_;
      ++pos_;
      if (AtEnd()) ParseError("Unexpected end of file.");
      const unsigned c = Cur();
      if (c == '/') {
        DoEndTag();
      } else if (c == '?') {
        SkipPast("?>");
      } else if (c == '!') {
        if (Preview("!--")) {
          pos_ += 3;
          SkipPast("-->");
        } else if (Preview("![CDATA[")) {
          pos_ += 8;
          SkipPast("]]>");
        } else if (Preview("!DOCTYPE")) {
          SkipDoctype();
        } else {
          SkipPast(">");
        }
      } else {
        DoStartTag(tagStart);
        Progress();
      }
    }
    // A document element still open at the end is a cut-off file: loading it would silently lose the rest.
    if (docSeen_ && docEnd_ == static_cast<size_t>(-1)) ParseError("Unexpected end of file.");
    pos_ = n_;
    Progress();
    if ((owner_.XMLOptions() & doGetTemplateOnLoad) && docSeen_) {
      AnsiString t = Token(0, docStart_) + "%BODY%" + (docEnd_ <= n_ ? Token(docEnd_, n_) : AnsiString());
      owner_.SetTemplate(SplitLines(t));
    }
  }

 private:
  struct Attribute {
    std::basic_string<C> name;
    AnsiString value;
  };

  static bool IsSpace(unsigned c) { return Is(c, kSpace); }
  // Moves on while the characters are not of the class (the zero character after the text is of every one).
  size_t ScanTo(size_t from, uint8_t cls) const {
    if constexpr (sizeof(C) == 1) {
      while (!(kClasses.of[p_[from]] & cls)) ++from;
    } else {
      while (!Is(static_cast<unsigned>(p_[from]), cls)) ++from;
    }
    return from;
  }
  bool AtEnd() const { return pos_ >= n_; }
  unsigned Cur() const { return pos_ < n_ ? static_cast<unsigned>(p_[pos_]) : 0u; }
  void SkipSpaces() {
    while (IsSpace(static_cast<unsigned>(p_[pos_]))) ++pos_;  // the zero character after the text stops it
  }
  void Progress() {
    if (!owner_.OnProgress) return;
    owner_.progressCount_ = static_cast<int64_t>(pos_);
    owner_.DoProgress();
  }

  // The next characters equal the ASCII text, letters compared case-insensitively.
  bool Preview(const char* s) const {
    size_t i = 0;
    for (; s[i]; ++i) {
      if (pos_ + i >= n_) return false;
      unsigned a = static_cast<unsigned>(p_[pos_ + i]);
      unsigned b = static_cast<unsigned char>(s[i]);
      if (a >= 'a' && a <= 'z') a -= 32;
      if (b >= 'a' && b <= 'z') b -= 32;
      if (a != b) return false;
    }
    return true;
  }

  // Moves just past the next occurrence of the text.
  void SkipPast(const char* s) {
    const size_t len = std::char_traits<char>::length(s);
    while (pos_ + len <= n_) {
      size_t i = 0;
      while (i < len && static_cast<unsigned>(p_[pos_ + i]) == static_cast<unsigned char>(s[i])) ++i;
      if (i == len) {
        pos_ += len;
        return;
      }
      ++pos_;
    }
    ParseError("Unexpected end of file.");
  }

  void SkipDoctype() {
    int depth = 1;  // the "<" already read
    while (pos_ < n_) {
      const unsigned c = Cur();
      ++pos_;
      if (c == '<') {
        ++depth;
      } else if (c == '>' && --depth == 0) {
        return;
      }
    }
    ParseError("Unexpected end of file.");
  }

  // Characters as the store's 8-bit text (16-bit ones through the code page).
  static AnsiString ToAnsi(const C* p, size_t n) {
    if constexpr (sizeof(C) == 1) {
      return AnsiString(reinterpret_cast<const char*>(p), n);
    } else {
      AnsiString out;
      out.reserve(n);
      for (size_t i = 0; i < n; ++i) {
        char32_t cp = p[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
          cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(p[i + 1]) - 0xDC00);
          ++i;
        }
        out += UnicodeToAnsiChar(cp);
      }
      return out;
    }
  }
  AnsiString Token(size_t from, size_t to) const { return to <= from ? AnsiString() : ToAnsi(p_ + from, to - from); }
  static AnsiString Token(const std::basic_string<C>& s) { return ToAnsi(s.data(), s.size()); }

  static std::vector<AnsiString> SplitLines(const AnsiString& t) {
    std::vector<AnsiString> lines;
    size_t i = 0;
    while (i < t.size()) {
      size_t j = i;
      while (j < t.size() && t[j] != '\r' && t[j] != '\n') ++j;
      lines.push_back(t.substr(i, j - i));
      if (j < t.size() && t[j] == '\r') ++j;
      if (j < t.size() && t[j] == '\n') ++j;
      i = j;
    }
    return lines;
  }

  bool SameRaw(size_t a, size_t alen, size_t b, size_t blen) const {
    return alen == blen && std::memcmp(p_ + a, p_ + b, alen * sizeof(C)) == 0;
  }

  bool RawEquals(const std::basic_string<C>& s, const char* ascii) const {
    size_t i = 0;
    for (; ascii[i]; ++i)
      if (i >= s.size() || static_cast<unsigned>(s[i]) != static_cast<unsigned char>(ascii[i])) return false;
    return i == s.size();
  }

  static bool Plain(const AnsiString& name) {
    for (char c : name)
      if (c == '\\' || c == '/') return false;
    return true;
  }

  // The key of a name under the current section, created when missing.
  int KeyRow(AnsiString name) {
    return Plain(name) ? store_.KeyFindAddInCurrent(std::move(name)) : store_.KeyFindAddItem(name, true);
  }

  // A text of the integer class that reads back the same: the value the typing rules give it.
  bool IsPlainInteger(size_t from, size_t to, int32_t& value) const {
    if constexpr (sizeof(C) == 1) {
      const std::string_view raw(reinterpret_cast<const char*>(p_ + from), to - from);
      return !raw.empty() && IsDigitValue(raw, fs_) == dcInteger && CanonicalInteger(raw, value);
    } else {
      (void)from;
      (void)to;
      (void)value;
      return false;
    }
  }

  void WriteFromString(AnsiString name, AnsiString text, uint16_t options) {
    const int row = KeyRow(std::move(name));
    if (row < 0) return;
    TrsKeyValue& v = store_.KeyValueAt(row);
    v.Options |= options;
    if (text.empty()) return;
    const uint16_t keep = v.Options;
    XmlTypeValue(std::move(text), fs_, v);
    v.Options = keep;
  }

  // The name of a key or section element. A nameless element, or one whose name holds the store's path
  // separator, would put the values after it in the wrong section: such a document is refused.
  AnsiString ElementName(size_t start, size_t length) const {
    AnsiString name = Token(start, start + length);
    if (name.empty() || name.find('\\') != AnsiString::npos) ParseError("Invalid element name.");
    return name;
  }

  void DoStartTag(size_t tagStart) {
    const size_t nameStart = pos_;
    pos_ = ScanTo(pos_, kEndsElementName);
    if (AtEnd()) ParseError("Unexpected end of file.");
    const size_t nameLen = pos_ - nameStart;
    attributes_.clear();
    for (;;) {
      SkipSpaces();
      if (AtEnd()) ParseError("Unexpected end of file.");
      if (Cur() == '/' || Cur() == '>') break;
      const size_t an = pos_;
      pos_ = ScanTo(pos_, kEndsAttributeName);
      Attribute a;
      a.name.assign(p_ + an, pos_ - an);
      SkipSpaces();
      if (AtEnd()) ParseError("Unexpected end of file.");
      if (Cur() != '=') ParseError("Missing equality sign.");
      ++pos_;
      SkipSpaces();
      if (AtEnd()) ParseError("Unexpected end of file.");
      const unsigned quote = Cur();
      if (quote != '"' && quote != '\'') ParseError("Missing quotation mark.");
      ++pos_;
      const size_t vs = pos_;
      while (!AtEnd() && Cur() != quote) ++pos_;
      if (AtEnd()) ParseError("Unexpected end of file.");
      a.value = Token(vs, pos_);
      ++pos_;
      attributes_.push_back(std::move(a));
    }
    bool selfClosed = false;
    if (Cur() == '/') {
      selfClosed = true;
      ++pos_;
    }
    if (AtEnd()) ParseError("Unexpected end of file.");
    if (Cur() != '>') ParseError("Missing end tag mark.");
    ++pos_;

    // the text up to the next tag, and the name of that tag when it is an end tag
    const size_t textStart = pos_;
    size_t textEnd = pos_;
    if constexpr (sizeof(C) == 1) {
      const void* lt = std::memchr(p_ + textEnd, '<', n_ - textEnd);
      textEnd = lt ? static_cast<size_t>(static_cast<const C*>(lt) - p_) : n_;
    } else {
      while (textEnd < n_ && static_cast<unsigned>(p_[textEnd]) != '<') ++textEnd;
    }
    const bool endTagNext = textEnd + 1 < n_ && static_cast<unsigned>(p_[textEnd + 1]) == '/';
    size_t endName = textEnd + 2, endNameLen = 0;
    if (endTagNext) {
      // most often the end tag of this very element
      if (endName + nameLen <= n_ && SameRaw(nameStart, nameLen, endName, nameLen) &&
          Is(static_cast<unsigned>(p_[endName + nameLen]), kEndsEndTagName)) {
        endNameLen = nameLen;
      } else {
        endNameLen = ScanTo(endName, kEndsEndTagName) - endName;
      }
    }

    const bool valueKey = selfClosed && attributes_.size() == 1 && RawEquals(attributes_[0].name, "value");
    const bool textKey = endTagNext && attributes_.empty() && SameRaw(nameStart, nameLen, endName, endNameLen);
    if (valueKey) {
      WriteFromString(ElementName(nameStart, nameLen), XmlDecodeText(attributes_[0].value), koValueAttribute);
      return;
    }
    if (textKey) {
      int32_t number = 0;
      if (IsPlainInteger(textStart, textEnd, number)) {
        // the most common value: typed straight from the document's characters
        const int row = KeyRow(ElementName(nameStart, nameLen));
        if (row >= 0) {
          TrsKeyValue& v = store_.KeyValueAt(row);
          v.ClearValue();
          v.KeyType = ktInteger;
          v.Put(number);
        }
      } else {
        WriteFromString(ElementName(nameStart, nameLen), XmlDecodeText(Token(textStart, textEnd)), 0);
      }
      pos_ = endName + endNameLen;
      SkipSpaces();
      if (AtEnd()) ParseError("Unexpected end of file.");
      if (Cur() != '>') ParseError("Missing end tag mark.");
      ++pos_;
      return;
    }
    if (!docSeen_) {
      // the document element: its content goes into the current section, its attributes are not read
      docSeen_ = true;
      docName_.assign(p_ + nameStart, nameLen);
      docStart_ = tagStart;
      if (selfClosed) docEnd_ = pos_;
      return;
    }
    if (store_.SectionDepth() >= kMaxNesting) ParseError("Too many nested elements.");
    AnsiString name = ElementName(nameStart, nameLen);
    if (!(store_.State() & ssMerging) && ChildExists(name)) {
      // a second sibling of the same name becomes Name_N, N the number of subsections so far (or the next
      // free number)
      int n = store_.SectionCount();
      while (ChildExists(name + "_" + std::to_string(n))) ++n;
      name += "_" + std::to_string(n);
    }
    store_.SectionAddAndEnter(name);
    for (const Attribute& a : attributes_) WriteFromString(Token(a.name), XmlDecodeText(a.value), koAttribute);
    if (selfClosed) store_.ChangeUpRootSection();
  }

  bool ChildExists(const AnsiString& name) const {
    int first = -1, last = -1;
    if (!store_.GetSectionChildRange(first, last)) return false;
    return store_.SectionFindIdxEx(first, last - 1, store_.SectionCurrentId(), name) >= 0;
  }

  void DoEndTag() {
    ++pos_;  // "/"
    const size_t ns = pos_;
    pos_ = ScanTo(pos_, kEndsEndTagName);
    const size_t nameLen = pos_ - ns;
    SkipSpaces();
    if (AtEnd()) ParseError("Unexpected end of file.");
    if (Cur() != '>') ParseError("Missing end tag mark.");
    ++pos_;
    bool isDocument = nameLen == docName_.size();
    for (size_t i = 0; isDocument && i < nameLen; ++i) isDocument = p_[ns + i] == docName_[i];
    if (isDocument) {
      store_.SetRootSection(AnsiString());
      docEnd_ = pos_;
    } else {
      store_.ChangeUpRootSection();
    }
  }

  TrsXMLData& owner_;
  TrsStorage& store_;
  const C* p_;
  size_t n_;
  const FormatSettings& fs_;
  size_t pos_ = 0;
  bool docSeen_ = false;
  std::basic_string<C> docName_;
  size_t docStart_ = 0;
  size_t docEnd_ = static_cast<size_t>(-1);
  std::vector<Attribute> attributes_;
};

void TrsXMLData::LoadFromStream(TrsStream& stream) { LoadFromStream(stream, GetFormatSettings()); }

void TrsXMLData::LoadFromStream(TrsStream& stream, const FormatSettings& fs) {
  TrsStreamData::LoadFromStream(stream);
  TrsStorage* s = GetStorage();
  if (!s) return;
  // the whole content, from the start; a memory stream is read in place
  std::string copy;
  const TrsMemoryStream* memory = dynamic_cast<const TrsMemoryStream*>(&stream);
  if (!memory) {
    const uint64_t saved = stream.Position();
    stream.SetPosition(0);
    copy = stream.ReadRest();
    stream.SetPosition(saved);
  }
  const std::string& bytes = memory ? memory->Bytes() : copy;

  const bool le = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                  static_cast<unsigned char>(bytes[1]) == 0xFE;
  const bool be = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
                  static_cast<unsigned char>(bytes[1]) == 0xFF;
  if (le || be) {
    if ((bytes.size() - 2) % 2 != 0 && bytes.back() != '\0') ParseError("Unexpected end of file.");
    std::u16string units((bytes.size() - 2) / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
      const unsigned a = static_cast<unsigned char>(bytes[2 + 2 * i]);
      const unsigned b = static_cast<unsigned char>(bytes[3 + 2 * i]);
      units[i] = static_cast<char16_t>(le ? (a | (b << 8)) : ((a << 8) | b));
    }
    // The text ends at its first zero character; one followed by more text would silently drop it.
    size_t end = units.find(u'\0');
    if (end == std::u16string::npos) end = units.size();
    for (size_t i = end; i < units.size(); ++i)
      if (units[i] != 0) ParseError("Unexpected zero character.");
    TrsXmlParser<char16_t>(*this, *s, units.data(), end, fs).Run();
  } else {
    size_t end = bytes.find('\0');
    if (end == std::string::npos) end = bytes.size();
    for (size_t i = end; i < bytes.size(); ++i)
      if (bytes[i] != '\0') ParseError("Unexpected zero character.");
    TrsXmlParser<unsigned char>(*this, *s, reinterpret_cast<const unsigned char*>(bytes.data()), end, fs).Run();
  }
}

}  // namespace ovr
