#pragma once
// TrsXMLData: the settings store's XML file back-end, the format of the configuration files. Sections
// become elements, keys become simple elements or attributes, and each value's type is inferred from its
// text when the file is read.
#include <string>
#include <vector>

#include "platform/AnsiString.h"
#include "platform/FormatSettings.h"
#include "store/RsKeyValue.h"
#include "store/RsStorageData.h"

namespace ovr {

class TrsStorage;

enum TrsXMLOption : unsigned {
  doKeyValueInAttribute = 1,  // keys written as "value" attributes
  doEncodeTab = 2,            // TAB written as "&tab;"
  doEncodeCRLF = 4,           // CR and LF written as "&cr;" and "&lf;"
  doGetTemplateOnLoad = 8,    // reading takes the text around the document element as the template
};

enum TrsCompactOption : unsigned {
  coHexStr = 1,  // byte strings as contiguous hexadecimal
  coIndent = 2,  // no indentation
  coEOL = 4,     // no line ends after start tags and keys
};

class TrsXMLData : public TrsStreamData {
 public:
  TrsXMLData();

  static std::vector<AnsiString> DefaultTemplate();
  const std::vector<AnsiString>& Template() const { return template_; }
  void SetTemplate(const std::vector<AnsiString>& lines) { template_ = lines; }
  unsigned XMLOptions() const { return xmlOptions_; }
  void SetXMLOptions(unsigned options) { xmlOptions_ = options; }
  unsigned CompactOptions() const { return compactOptions_; }
  void SetCompactOptions(unsigned options) { compactOptions_ = options; }
  const AnsiString& DocumentElementName() const { return documentElement_; }

  // Parses a whole document into the current store, from its current section. TrsException on malformed
  // input. Numbers are recognised with the separators in force (GetFormatSettings()).
  void LoadFromStream(TrsStream& stream) override;
  // Writes the store's current section as the document element. TrsException for a name the reader could
  // not read back; nothing is written then.
  void SaveToStream(TrsStream& stream) override;

  // The same with explicit format settings.
  void LoadFromStream(TrsStream& stream, const FormatSettings& fs);
  void SaveToStream(TrsStream& stream, const FormatSettings& fs);

 private:
  template <typename C>
  friend class TrsXmlParser;

  void WriteSection(int sectionIndex, const AnsiString& element, int indent, const FormatSettings& fs,
                    bool isDocument);
  void CheckNames(TrsStorage& s, int sectionIndex) const;

  std::vector<AnsiString> template_;
  unsigned xmlOptions_ = 0;
  unsigned compactOptions_ = 0;
  AnsiString documentElement_ = "DOCUMENT";
  // writing state
  int indentStep_ = 2;
  AnsiString eol_ = "\r\n";
};

// ---- the text rules of the format (pure functions) --------------------------------------------------------------

// Escapes a text value: & < > " ' always, TAB with doEncodeTab, CR and LF with doEncodeCRLF, a zero byte as
// "&#0;".
AnsiString XmlEncodeText(std::string_view text, unsigned xmlOptions);
// Replaces the entities of a text (named ones case-insensitively, numeric ones modulo 256). TrsException
// for "&" without a later ";" and for an unknown name; EConvertError for digits that form no number.
AnsiString XmlDecodeText(AnsiString text);
// True when a key or section name can be written so that the reader gives it back.
bool XmlNameIsWritable(std::string_view name);
// The type and value the reader gives a non-empty text: integer, float, 64-bit integer, boolean, point,
// byte string, or text. A non-text result keeps the text as its source.
void XmlTypeValue(AnsiString text, const FormatSettings& fs, TrsKeyValue& value);

}  // namespace ovr
