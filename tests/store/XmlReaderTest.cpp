/*
 * Tests how TrsXMLData reads XML into a TrsStorage. It covers how a value's text picks its key
 * type under English or French number settings, how element and attribute forms become keys or
 * sections, and how source texts and duplicate names are kept. It also checks which message each
 * damaged input raises. Doc wraps inner markup in a DOCUMENT element, and LoadError turns a load
 * into the text of its error so one table can list many inputs. A randomized pass then checks that
 * damaged copies of a real configuration file only load or raise the store's or the platform's
 * error.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "store/RsStorage.h"
#include "store/RsXmlData.h"
#include "tests/common/TestEnv.h"
#include "tests/store/StoreTestUtil.h"

namespace ovr {
namespace {

using test::Document;
using test::LoadFromBytes;
using test::SaveToBytes;

// Adds the CRLF line end that the writer puts after the document element.
std::string Doc(const std::string& inner) { return Document("<DOCUMENT>" + inner + "</DOCUMENT>\r\n"); }

// The message of the error a load raises ("" when it loads).
std::string LoadError(TrsStorage& s, const std::string& bytes) {
  try {
    LoadFromBytes(s, bytes);
    return "";
  } catch (const TrsException& e) {
    return e.what();
  } catch (const EConvertError&) {
    return "EConvertError";
  }
}

// Each text is typed twice, and only the decimal separator differs between the two runs. "2,5" is
// a float only under French settings. "12,34" is a two-byte buffer in English but a float in
// French. A leading zero, a plus sign, "-0", blanks and exponents keep a text a string.
// 2147483648, one past the 32-bit range, becomes ktInt64, and a number past 64 bits stays a
// string. A buffer needs at least two comma-separated two-digit hex groups, so "AB" and "2,50" are
// strings in English while "02,50" is a buffer.
TEST(XmlTypeValue, InferenceUnderBothSeparators) {
  const FormatSettings en = FormatSettings::English();
  const FormatSettings fr = FormatSettings::French();
  const struct {
    const char* text;
    int english;
    int french;
  } cases[] = {
      {"2000", ktInteger, ktInteger},       {"0042", ktString, ktString},      {"+5", ktString, ktString},
      {"-0", ktString, ktString},           {"-12", ktInteger, ktInteger},     {"2,5", ktString, ktFloat},
      {"2.5", ktFloat, ktString},           {"1.10", ktFloat, ktString},       {"12,34", ktBuffer, ktFloat},
      {"192.168.0.1", ktString, ktString},  {"2147483648", ktInt64, ktInt64},  {"True", ktBoolean, ktBoolean},
      {"fALSE", ktBoolean, ktBoolean},      {"(3,-4)", ktPoint, ktPoint},      {"(3, 4)", ktString, ktString},
      {"(a,4)", ktString, ktString},        {"AB,CD", ktBuffer, ktBuffer},     {"AB", ktString, ktString},
      {"01,AB,\r\n02", ktBuffer, ktBuffer}, {" 5 ", ktString, ktString},      {"1E5", ktString, ktString},
      {"99999999999999999999", ktString, ktString},  // beyond 64 bits: a text, not a failed load
      {"-9223372036854775808", ktInt64, ktInt64},    {"x", ktString, ktString},  {",", ktString, ktString},
      {"5,", ktString, ktFloat},            {"2,50", ktString, ktFloat},       {"02,50", ktBuffer, ktFloat},
  };
  for (const auto& c : cases) {
    TrsKeyValue en_v, fr_v;
    XmlTypeValue(c.text, en, en_v);
    XmlTypeValue(c.text, fr, fr_v);
    EXPECT_EQ(en_v.KeyType, c.english) << c.text;
    EXPECT_EQ(fr_v.KeyType, c.french) << c.text;
  }
  // Each two-digit group of a buffer text becomes one byte.
  TrsKeyValue v;
  XmlTypeValue("12,34", en, v);
  EXPECT_EQ(v.Data, std::string("\x12\x34"));
  XmlTypeValue("(3,-4)", en, v);
  EXPECT_EQ(v.Get<TrsPoint>(), (TrsPoint{3, -4}));
  XmlTypeValue("2,5", fr, v);
  EXPECT_EQ(v.Get<double>(), 2.5);
}

// Under French settings, each of the six types written is read back with its type and value.
// Saving the loaded store gives the original bytes again, so escaping of & and < round-trips.
TEST(XmlReader, ReadsWhatTheWriterWrote) {
  ScopedFormatSettings french(FormatSettings::French());
  TrsStorage s;
  s.WriteInteger("Settings\\Param\\TypeCablage", 2000);
  s.WriteBoolean("Settings\\Param\\FlagRc3", true);
  s.WriteFloat("Settings\\Channel1\\EtendueMesureMax", 2.5);
  s.WriteString("Settings\\Description\\NumeroAppareil", "A&B <x>");
  s.WriteBuffer("Settings\\Raw", "\x01\x02\x03", 3);
  s.WritePoint("Settings\\P", {3, -4});
  const std::string bytes = SaveToBytes(s);
  TrsStorage t;
  LoadFromBytes(t, bytes);
  EXPECT_EQ(t.GetKeyType("Settings\\Param\\TypeCablage"), ktInteger);
  EXPECT_EQ(t.ReadInteger("Settings\\Param\\TypeCablage", 0), 2000);
  EXPECT_EQ(t.GetKeyType("Settings\\Param\\FlagRc3"), ktBoolean);
  EXPECT_TRUE(t.ReadBoolean("Settings\\Param\\FlagRc3", false));
  EXPECT_EQ(t.GetKeyType("Settings\\Channel1\\EtendueMesureMax"), ktFloat);
  EXPECT_EQ(t.ReadFloat("Settings\\Channel1\\EtendueMesureMax", 0), 2.5);
  EXPECT_EQ(t.GetKeyType("Settings\\Description\\NumeroAppareil"), ktString);
  EXPECT_EQ(t.ReadString("Settings\\Description\\NumeroAppareil", ""), "A&B <x>");
  EXPECT_EQ(t.GetKeyType("Settings\\Raw"), ktBuffer);
  char raw[3];
  EXPECT_EQ(t.ReadBuffer("Settings\\Raw", raw, 3), 3);
  EXPECT_EQ(std::string(raw, 3), "\x01\x02\x03");
  TrsPoint p;
  t.ReadPoint("Settings\\P", p);
  EXPECT_EQ(p, (TrsPoint{3, -4}));
  EXPECT_EQ(SaveToBytes(t), bytes);
}

// The tag shape decides what a name becomes. An empty-element tag with a value attribute is a key
// marked koValueAttribute, while the same attribute on a start tag with an end tag makes a section
// holding a koAttribute key named value. An empty tag with no attributes is a section, and <N></N>
// is a key of type ktNone. Text with blanks is kept as written, so it is a string and reading it
// as an integer raises EConvertError.
TEST(XmlReader, KeysAndSectionsFromElementForms) {
  TrsStorage s;
  LoadFromBytes(s, Doc("<A><K value=\"1\"/><S value=\"1\"></S><E/><N></N><X>  5 </X></A>"));
  EXPECT_EQ(s.GetKeyType("A\\K"), ktInteger);
  EXPECT_EQ(s.GetKeyOptions("A\\K"), koValueAttribute);
  EXPECT_TRUE(s.SectionExist("A\\S"));
  EXPECT_EQ(s.ReadInteger("A\\S\\value", 0), 1);
  EXPECT_EQ(s.GetKeyOptions("A\\S\\value"), koAttribute);
  EXPECT_TRUE(s.SectionExist("A\\E")) << "an empty-element tag without attributes is a section";
  EXPECT_FALSE(s.KeyExist("A\\E"));
  EXPECT_EQ(s.GetKeyType("A\\N"), ktNone);
  EXPECT_EQ(s.ReadString("A\\X", ""), "  5 ");
  EXPECT_THROW(s.ReadInteger("A\\X", 0), EConvertError);
}

// Attributes on a section's start tag become keys in that section, whatever the blanks round "="
// or the kind of quotes, and their entities are decoded. B, whose only attribute is not named
// value, is a section, so two sections result.
TEST(XmlReader, AttributesOfSections) {
  TrsStorage s;
  LoadFromBytes(s, Doc("<A x = '1' y=\"two\" z='a&amp;b'><k>3</k></A><B q=\"5\"/>"));
  EXPECT_EQ(s.ReadInteger("A\\x", 0), 1);
  EXPECT_EQ(s.ReadString("A\\y", ""), "two");
  EXPECT_EQ(s.ReadString("A\\z", ""), "a&b");
  EXPECT_EQ(s.ReadInteger("A\\k", 0), 3);
  EXPECT_EQ(s.ReadInteger("B\\q", 0), 5);
  EXPECT_EQ(s.SectionTableCount(), 2);
}

// One file with comma decimals is loaded under each setting. The value's source text is stored
// with it, so a save reproduces the file until a write replaces the text in the current format.
TEST(XmlReader, FloatsUnderTheOtherSeparator) {
  const std::string file = Document(
      "<DOCUMENT>\r\n  <C>\r\n    <EtendueMesureMax>2,5</EtendueMesureMax>\r\n    <T>1,10</T>\r\n"
      "    <V>12,25</V>\r\n  </C>\r\n</DOCUMENT>\r\n");
  {
    ScopedFormatSettings french(FormatSettings::French());
    TrsStorage s;
    LoadFromBytes(s, file);
    EXPECT_EQ(s.GetKeyType("C\\EtendueMesureMax"), ktFloat);
    EXPECT_EQ(s.ReadFloat("C\\EtendueMesureMax", 0), 2.5);
    EXPECT_EQ(s.ReadString("C\\T", ""), "1,10") << "the source text as it stood in the file";
    EXPECT_EQ(SaveToBytes(s), file);
  }
  {
    ScopedFormatSettings english(FormatSettings::English());
    TrsStorage s;
    LoadFromBytes(s, file);
    // Under English settings, 2,5 is typed as a string, yet ReadFloat still converts it. 12,25,
    // typed as a buffer, reads as 12.25 or as two bytes depending on the call.
    EXPECT_EQ(s.GetKeyType("C\\EtendueMesureMax"), ktString);
    EXPECT_EQ(s.ReadString("C\\EtendueMesureMax", ""), "2,5");
    // a file written under French settings opens under English ones
    EXPECT_EQ(s.ReadFloat("C\\EtendueMesureMax", 0), 2.5);
    EXPECT_EQ(s.GetKeyType("C\\V"), ktBuffer);
    EXPECT_EQ(s.ReadFloat("C\\V", 0), 12.25);
    EXPECT_EQ(s.ReadString("C\\V", ""), "12,25");
    char b[2];
    EXPECT_EQ(s.ReadBuffer("C\\V", b, 2), 2);
    EXPECT_EQ(std::string(b, 2), "\x12\x25");
    EXPECT_EQ(SaveToBytes(s), file) << "the file bytes do not change";
    s.WriteFloat("C\\V", 1.5);
    EXPECT_EQ(s.ReadString("C\\V", ""), "1.5") << "a write replaces the source text";
  }
}

// Texts that typing would normalize, such as 1.20, true, (+3,4) and +12345678901, are kept as
// loaded. They are saved back byte for byte and survive a second load, and only a write replaces
// them.
TEST(XmlReader, SourceTextsSurviveSaveAndReopen) {
  ScopedFormatSettings english(FormatSettings::English());
  const std::string file = Document(
      "<DOCUMENT>\r\n  <D>\r\n    <B>true</B>\r\n    <Big>+12345678901</Big>\r\n    <N>20</N>\r\n"
      "    <P>(+3,4)</P>\r\n    <VersionFirmware>1.20</VersionFirmware>\r\n  </D>\r\n</DOCUMENT>\r\n");
  TrsStorage s;
  LoadFromBytes(s, file);
  EXPECT_EQ(s.GetKeyType("D\\VersionFirmware"), ktFloat);
  EXPECT_EQ(s.ReadString("D\\VersionFirmware", ""), "1.20");
  EXPECT_EQ(s.ReadFloat("D\\VersionFirmware", 0), 1.2);
  EXPECT_EQ(s.ReadString("D\\B", ""), "true");
  EXPECT_TRUE(s.ReadBoolean("D\\B", false));
  EXPECT_EQ(s.ReadString("D\\P", ""), "(+3,4)");
  EXPECT_EQ(s.ReadString("D\\Big", ""), "+12345678901");
  EXPECT_EQ(s.ReadInt64("D\\Big", 0), 12345678901);
  EXPECT_EQ(s.GetKeyType("D\\N"), ktInteger);
  // An integer key also reads through ReadFloat, 20 giving 20.0.
  EXPECT_EQ(s.ReadFloat("D\\N", 0), 20.0);
  const std::string saved = SaveToBytes(s);
  EXPECT_EQ(saved, file);
  TrsStorage t;
  LoadFromBytes(t, saved);
  EXPECT_EQ(t.ReadString("D\\VersionFirmware", ""), "1.20");
  t.WriteString("D\\VersionFirmware", "1.30");
  EXPECT_EQ(t.ReadString("D\\VersionFirmware", ""), "1.30");
}

// When sibling sections share a name, the first keeps it and a later one gets a numbered name,
// here Param_4, so its keys stay apart from the first's.
TEST(XmlReader, DuplicateSiblingSectionsAreRenamed) {
  TrsStorage s;
  LoadFromBytes(s, Doc("<Settings><A/><B/><C/><Param><x>1</x></Param><Param><x>2</x></Param></Settings>"));
  EXPECT_EQ(s.ReadInteger("Settings\\Param\\x", 0), 1);
  EXPECT_EQ(s.ReadInteger("Settings\\Param_4\\x", 0), 2);
  // a rename that would meet an existing section takes the next free number
  LoadFromBytes(s, Doc("<S><P_1><x>1</x></P_1><P><x>2</x></P><P><x>3</x></P></S>"));
  EXPECT_EQ(s.ReadInteger("S\\P_1\\x", 0), 1);
  EXPECT_EQ(s.ReadInteger("S\\P\\x", 0), 2);
  EXPECT_EQ(s.ReadInteger("S\\P_2\\x", 0), 3);
}

// Merge loads without clearing the store: a section with the same path is joined, so no numbered
// copy such as Param_1 appears.
TEST(XmlReader, MergeJoinsExistingSections) {
  TrsStorage s;
  s.WriteInteger("Settings\\Param\\a", 1);
  TrsXMLData d;
  const std::string more = Doc("<Settings><Param><b>2</b></Param></Settings>");
  d.OnLoadFromStream = [&](TrsStreamData&, TrsStream& st, bool&) { st.Write(more); };
  s.SetStorageData(&d);
  s.Merge();
  EXPECT_EQ(s.ReadInteger("Settings\\Param\\a", 0), 1);
  EXPECT_EQ(s.ReadInteger("Settings\\Param\\b", 0), 2);
  EXPECT_FALSE(s.SectionExist("Settings\\Param_1"));
  s.SetStorageData(nullptr);
}

// The document element may have any name, and its attributes are skipped; a save always writes
// DOCUMENT.
TEST(XmlReader, AnyDocumentElementName) {
  TrsStorage s;
  LoadFromBytes(s, "<ROOT a=\"1\"><k>5</k></ROOT>");
  EXPECT_EQ(s.ReadInteger("k", 0), 5);
  EXPECT_FALSE(s.KeyExist("a")) << "the document element's attributes are not read";
  EXPECT_EQ(SaveToBytes(s), Document("<DOCUMENT>\r\n  <k>5</k>\r\n</DOCUMENT>\r\n"));
}

// &AMP; shows an upper-case entity name is accepted, and cr, lf and tab are known entities.
// Numeric references take decimal, x or X hex and keep the low byte, so 321 gives 65, "A", and
// &#0; gives a real zero byte. Empty or malformed digits raise EConvertError. An ampersand with no
// semicolon, or an unknown name, raises TrsException with the parser's message.
TEST(XmlReader, EntityDecoding) {
  EXPECT_EQ(XmlDecodeText("&AMP;"), "&");
  EXPECT_EQ(XmlDecodeText("&#65;&#x41;&#X41;"), "AAA");
  EXPECT_EQ(XmlDecodeText("&lt;&gt;&quot;&apos;&cr;&lf;&tab;"), "<>\"'\r\n\t");
  EXPECT_EQ(XmlDecodeText("&#321;"), "A") << "modulo 256";
  EXPECT_EQ(XmlDecodeText("&#0;"), std::string(1, '\0'));
  EXPECT_EQ(XmlDecodeText("plain"), "plain");
  EXPECT_THROW(XmlDecodeText("&#;"), EConvertError);
  EXPECT_THROW(XmlDecodeText("&#x;"), EConvertError);
  EXPECT_THROW(XmlDecodeText("&#12a;"), EConvertError);
  try {
    XmlDecodeText("a & b");
    FAIL();
  } catch (const TrsException& e) {
    EXPECT_STREQ(e.what(), "TrsXMLData parser error: No end mark in the entity.");
  }
  try {
    XmlDecodeText("a & b; c");
    FAIL();
  } catch (const TrsException& e) {
    EXPECT_STREQ(e.what(), "TrsXMLData parser error: Unknown entity.");
  }
}

// Each malformed input must raise exactly this message. Any byte before the first tag counts as a
// missing begin tag mark, and so does text mixed with child elements. An attribute name runs to a
// blank or "=", so "x>" reaches the end of input. A document element never closed fails even when
// every inner element is closed.
TEST(XmlReader, ErrorMessages) {
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"x<DOCUMENT/>", "Missing begin tag mark."},
      {"\xEF\xBB\xBF<DOCUMENT/>", "Missing begin tag mark."},
      {"<DOCUMENT><A>text<k>1</k></A></DOCUMENT>", "Missing begin tag mark."},
      {"<DOCUMENT x y=\"1\"></DOCUMENT>", "Missing equality sign."},
      {"<DOCUMENT x></DOCUMENT>", "Unexpected end of file."},  // the name runs up to a blank or "="
      {"<DOCUMENT x=1></DOCUMENT>", "Missing quotation mark."},
      {"<DOCUMENT x=\"1\"/ ></DOCUMENT>", "Missing end tag mark."},
      {"<DOCUMENT></DOCUMENT x>", "Missing end tag mark."},
      {"<DOCUMENT><k>1</k x></DOCUMENT>", "Missing end tag mark."},
      {"<DOCUMENT", "Unexpected end of file."},
      {"<DOCUMENT x=\"1", "Unexpected end of file."},
      {"<DOCUMENT><!-- open", "Unexpected end of file."},
      {"<?xml ", "Unexpected end of file."},
      {"<![CDATA[ x", "Unexpected end of file."},
      {"<!DOCTYPE x [ <!ENTITY a 'b'> ", "Unexpected end of file."},
      {"<", "Unexpected end of file."},
      {"<DOCUMENT><k>1</k", "Unexpected end of file."},
      // a file cut off between two elements: the document element is never closed
      {"<DOCUMENT>\r\n  <A>\r\n    <k>1</k>\r\n  </A>\r\n", "Unexpected end of file."},
      {"<DOCUMENT><A><k>1</k></A><B><j>2</j>", "Unexpected end of file."},
      {"<DOCUMENT><k>a & b</k></DOCUMENT>", "No end mark in the entity."},
      {"<DOCUMENT><k>&nbsp;</k></DOCUMENT>", "Unknown entity."},
      // a nameless element, or one whose name is a path, would put the values after it in another section
      {"<DOCUMENT><S>< x=\"1\"/><k>1</k></S></DOCUMENT>", "Invalid element name."},
      {"<DOCUMENT><S><>5</><k>1</k></S></DOCUMENT>", "Invalid element name."},
      {"<DOCUMENT><S>< value=\"5\"/></S></DOCUMENT>", "Invalid element name."},
      {"<DOCUMENT><S><a\\b><k>1</k></a\\b><m>2</m></S></DOCUMENT>", "Invalid element name."},
      {"<DOCUMENT><S><a\\b>5</a\\b></S></DOCUMENT>", "Invalid element name."},
  };
  for (const auto& c : cases) {
    TrsStorage s;
    EXPECT_EQ(LoadError(s, c.text), std::string("TrsXMLData parser error: ") + c.message) << c.text;
  }
}

// This load fails at "B x" after A's keys were added, yet it must leave no keys or sections, State
// 0, notifications enabled and an empty root section. The client counts scnKeyAdd notifications
// and subscribes after Old\k is written. It then sees one add, from the later write, so nothing
// was reported during the failed load.
TEST(XmlReader, AFailedLoadLeavesAnEmptyStoreWithItsStatesRestored) {
  TrsStorage s;
  s.WriteInteger("Old\\k", 1);
  struct Client : TrsStorageClient {
    Client() { subscriptions_ = NotificationBit(scnKeyAdd); }
    int adds = 0;
    void rsNotification(TrsClientNotification, const AnsiString&, intptr_t) override { ++adds; }
  } client;
  client.SetStorage(&s);
  EXPECT_NE(LoadError(s, Doc("<A><k>1</k><j>2</j></A><B x></B>")), "");
  EXPECT_EQ(s.KeyTableCount(), 0);
  EXPECT_EQ(s.SectionTableCount(), 0);
  EXPECT_EQ(s.State(), 0u);
  EXPECT_TRUE(s.Clients().Enabled());
  EXPECT_EQ(s.RootSection(), "");
  s.WriteInteger("k", 1);
  EXPECT_EQ(client.adds, 1) << "notifications work again";
  client.SetStorage(nullptr);
}

// Declarations, comments, a DOCTYPE whose internal subset holds ">" and a comment, CDATA,
// processing instructions and other "<!" markup are skipped, even after the document element, so
// only one key is stored.
TEST(XmlReader, SkipsCommentsDeclarationsAndDoctype) {
  TrsStorage s;
  LoadFromBytes(s, "<?xml version=\"1.0\"?>\r\n<!-- c -->\r\n<!DOCTYPE d [ <!ELEMENT a (b)> <!-- <x> --> ]>\r\n"
                   "<DOCUMENT><!--x--><A><![CDATA[ <ignored> ]]><k>1</k><?pi x?></A><!other></DOCUMENT>\r\n"
                   "<!-- after -->");
  EXPECT_EQ(s.ReadInteger("A\\k", 0), 1);
  EXPECT_EQ(s.KeyTableCount(), 1);
}

// A leading FF FE or FE FF pair selects 16-bit little- or big-endian input. Each character is
// narrowed to one byte, and a character with no single-byte form becomes "?".
TEST(XmlReader, Utf16WithAByteOrderMark) {
  const std::u16string text = u"<DOCUMENT><N\u00E9>caf\u00E9 \u20AC \u4E2D</N\u00E9></DOCUMENT>";
  std::string le = "\xFF\xFE", be = "\xFE\xFF";
  for (char16_t c : text) {
    le.push_back(static_cast<char>(c & 0xFF));
    le.push_back(static_cast<char>(c >> 8));
    be.push_back(static_cast<char>(c >> 8));
    be.push_back(static_cast<char>(c & 0xFF));
  }
  for (const std::string& bytes : {le, be}) {
    TrsStorage s;
    LoadFromBytes(s, bytes);
    EXPECT_EQ(s.ReadString("N\xE9", ""), "caf\xE9 \x80 ?");
  }
  // only the four whitespace characters separate: U+0120 is a letter, U+013C is not "<"
  std::string odd = "\xFF\xFE";
  for (char16_t c : std::u16string(u"<D><\u0120a>1\u013C</\u0120a></D>")) {
    odd.push_back(static_cast<char>(c & 0xFF));
    odd.push_back(static_cast<char>(c >> 8));
  }
  TrsStorage w;
  LoadFromBytes(w, odd);
  // Narrowed to one byte each, both odd characters become "?", giving the key "?a" with the value
  // "1?".
  EXPECT_EQ(w.ReadString("?a", ""), "1?");

  TrsStorage s;
  // A lone trailing x byte is an unfinished 16-bit character and fails, while a lone trailing zero
  // byte loads.
  EXPECT_EQ(LoadError(s, le + "x"), "TrsXMLData parser error: Unexpected end of file.");
  EXPECT_EQ(LoadError(s, le + std::string("\0", 1)), "");
}

// A zero byte followed by more markup raises an error instead of ending the input there. Zero
// bytes alone at the end are accepted, and the content before them loads.
TEST(XmlReader, AZeroCharacterNeverDropsTheRestSilently) {
  TrsStorage s;
  EXPECT_EQ(LoadError(s, Doc("<k>1</k>") + std::string("\0<x>2</x>", 9)),
            "TrsXMLData parser error: Unexpected zero character.");
  EXPECT_EQ(LoadError(s, Doc("<k>1</k>") + std::string(3, '\0')), "") << "trailing zero bytes drop nothing";
  EXPECT_EQ(s.ReadInteger("k", 0), 1);
}

// 1001 open elements under DOCUMENT exceed the nesting limit. 999 nested sections with one key
// still load, and each of the 999 counts as a section.
TEST(XmlReader, NestingHasALimit) {
  std::string deep = "<DOCUMENT>";
  for (int i = 0; i < 1001; ++i) deep += "<a>";
  TrsStorage s;
  EXPECT_EQ(LoadError(s, deep), "TrsXMLData parser error: Too many nested elements.");
  std::string ok = "<DOCUMENT>";
  for (int i = 0; i < 999; ++i) ok += "<a>";
  ok += "<k>1</k>";
  for (int i = 0; i < 999; ++i) ok += "</a>";
  ok += "</DOCUMENT>";
  EXPECT_EQ(LoadError(s, ok), "");
  EXPECT_EQ(s.SectionTableCount(), 999);
}

// </X> closes B although the names differ, so k lands in A. The surplus end tags that follow still
// load and leave the root section empty.
TEST(XmlReader, EndTagsMoveUpWhateverTheirName) {
  TrsStorage s;
  LoadFromBytes(s, Doc("<A><B></X><k>1</k></Y></Z></Q></R>"));
  EXPECT_EQ(s.ReadInteger("A\\k", 0), 1);
  EXPECT_EQ(s.RootSection(), "");
}

// With doGetTemplateOnLoad, the lines around the document element are kept as the template, with
// %BODY% in the element's place. A save writes them back around a DOCUMENT body, with CRLF line
// ends.
TEST(XmlReader, TemplateOnLoad) {
  TrsStorage s;
  TrsXMLData d;
  d.SetXMLOptions(doGetTemplateOnLoad);
  test::LoadFromBytes(s, d, "<?xml version=\"1.0\" encoding=\"x\"?>\n<!-- mine -->\n<R><k>1</k></R>\n<!-- tail -->\n");
  EXPECT_EQ(d.Template(), (std::vector<AnsiString>{"<?xml version=\"1.0\" encoding=\"x\"?>", "<!-- mine -->",
                                                   "%BODY%", "<!-- tail -->"}));
  EXPECT_EQ(test::SaveToBytes(s, d),
            "<?xml version=\"1.0\" encoding=\"x\"?>\r\n<!-- mine -->\r\n<DOCUMENT>\r\n  <k>1</k>\r\n</DOCUMENT>\r\n"
            "<!-- tail -->\r\n");
  s.SetStorageData(nullptr);
}

}  // namespace
}  // namespace ovr

namespace ovr {
namespace {

// Damaged documents load or raise the store's or the platform's error; nothing else happens to them.
TEST(XmlReader, DamagedDocumentsFailCleanly) {
  std::string base;
  // A real configuration file plus one element using each markup kind the reader handles, so
  // random edits can hit each of them.
  ASSERT_TRUE(ReadFileBytes(test::SourceDir() + "/tests/data/store/configuration-fr.ovx", base));
  base += "<X a='1' b=\"&amp;&#65;\"><![CDATA[x]]><!-- c --><?p?><Y value=\"(1,2)\"/></X>";
  // A fixed seed keeps the 1500 rounds the same on every run.
  std::mt19937 rng(7);
  const char inserts[] = "<>/='\"&;#x!?-[] \r\n\t\0\xFF";
  int loaded = 0;
  for (int round = 0; round < 1500; ++round) {
    std::string doc = base;
    // One to four edits per round, each replacing or inserting one character from inserts,
    // deleting up to eight bytes, or truncating.
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      const size_t at = rng() % doc.size();
      switch (rng() % 4) {
        case 0: doc[at] = inserts[rng() % (sizeof inserts - 1)]; break;
        case 1: doc.insert(at, 1, inserts[rng() % (sizeof inserts - 1)]); break;
        case 2: doc.erase(at, 1 + rng() % 8); break;
        default: doc.resize(at); break;
      }
      // An empty document would make the next rng() % doc.size() divide by zero, so it becomes a
      // single "<".
      if (doc.empty()) doc = "<";
    }
    if (round % 5 == 0) {  // the same damage in a 16-bit document
      std::string wide = "\xFF\xFE";
      for (char c : doc) {
        // A zero high byte after each byte makes one little-endian 16-bit unit.
        wide.push_back(c);
        wide.push_back('\0');
      }
      doc = wide;
    }
    TrsStorage s;
    try {
      LoadFromBytes(s, doc);
      ++loaded;
      SaveToBytes(s);  // what loads can be saved (or is refused by name)
    } catch (const TrsException&) {
    } catch (const EConvertError&) {
    }
  }
  // At least one damaged copy must still load, so the pass does more than hit error paths.
  EXPECT_GT(loaded, 0);
}

}  // namespace
}  // namespace ovr
