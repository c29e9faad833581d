/*
 * Tests what TrsXMLData writes for a TrsStorage: a DOCUMENT element with two blanks of indentation
 * per level and CRLF line ends. The cases also cover name order, escaping, attribute and value
 * forms, compact options, templates around the body, refusal of names the reader could not read
 * back, and progress reports. Each case builds a store with the Write methods and compares the
 * output of test::SaveToBytes with the expected bytes. The TrsXMLData passed to SaveToBytes, when
 * given, carries the writer options.
 */
#include <gtest/gtest.h>

#include <string>

#include "store/RsStorage.h"
#include "store/RsXmlData.h"
#include "tests/store/StoreTestUtil.h"

namespace ovr {
namespace {

using test::Document;
using test::SaveToBytes;

// Sections and keys are sorted by name, so Description precedes Param and FlagRc3 precedes
// TypeCablage. Booleans are written as True or False, and "&" is escaped in text.
TEST(XmlWriter, TheExampleFile) {
  TrsStorage s;
  s.WriteInteger("Settings\\Param\\TypeCablage", 2000);
  s.WriteBoolean("Settings\\Param\\FlagRc3", false);
  s.WriteString("Settings\\Description\\NumeroAppareil", "A&B");
  EXPECT_EQ(SaveToBytes(s), Document("<DOCUMENT>\r\n"
                                     "  <Settings>\r\n"
                                     "    <Description>\r\n"
                                     "      <NumeroAppareil>A&amp;B</NumeroAppareil>\r\n"
                                     "    </Description>\r\n"
                                     "    <Param>\r\n"
                                     "      <FlagRc3>False</FlagRc3>\r\n"
                                     "      <TypeCablage>2000</TypeCablage>\r\n"
                                     "    </Param>\r\n"
                                     "  </Settings>\r\n"
                                     "</DOCUMENT>\r\n"));
}

// An empty store writes one empty-element DOCUMENT tag, and coEOL keeps that form.
TEST(XmlWriter, AnEmptyStore) {
  TrsStorage s;
  EXPECT_EQ(SaveToBytes(s), Document("<DOCUMENT/>\r\n"));
  TrsXMLData d;
  d.SetCompactOptions(coEOL);
  EXPECT_EQ(test::SaveToBytes(s, d), Document("<DOCUMENT/>\r\n"));
}

// Each find starts where the last one matched, so the list asserts the written order. Settings'
// sections come by name, then Param's keys by name, x included, whatever order they were written
// in.
TEST(XmlWriter, RecordKeysComeInNameOrder) {
  TrsStorage s;
  for (const char* k : {"TypeCablage", "TPPrimaire", "TPSecondaire", "TCPrimaire", "TCSecondaire", "FrqReseau",
                        "SchBranchement", "FlagRc3"})
    s.WriteInteger(std::string("Settings\\Param\\") + k, 1);
  for (const char* sec : {"Param", "Description", "Comm", "Channel1", "Channel2", "Channel3", "Channel4"})
    s.WriteInteger(std::string("Settings\\") + sec + "\\x", 1);
  const std::string out = SaveToBytes(s);
  size_t last = 0;
  for (const char* k : {"<Channel1>", "<Channel2>", "<Channel3>", "<Channel4>", "<Comm>", "<Description>",
                        "<Param>", "<FlagRc3>", "<FrqReseau>", "<SchBranchement>", "<TCPrimaire>",
                        "<TCSecondaire>", "<TPPrimaire>", "<TPSecondaire>", "<TypeCablage>", "<x>"}) {
    const size_t at = out.find(k, last);
    ASSERT_NE(at, std::string::npos) << k;
    last = at;
  }
}

// Sections with no keys, B and D here, are dropped unless soSaveEmptySection writes them as
// empty-element tags. Their parents A and C are still written as start and end tag pairs.
TEST(XmlWriter, EmptySectionsAreLeftOut) {
  TrsStorage s;
  s.WriteInteger("A\\B\\k", 1);
  s.KeyDelete("A\\B\\k");
  s.WriteInteger("C\\k", 1);
  s.KeyDelete("C\\k");
  s.SectionAdd("C\\D");
  EXPECT_EQ(SaveToBytes(s), Document("<DOCUMENT>\r\n"
                                     "  <A>\r\n"
                                     "  </A>\r\n"
                                     "  <C>\r\n"
                                     "  </C>\r\n"
                                     "</DOCUMENT>\r\n"));
  s.SetOptions(soSaveEmptySection);
  EXPECT_EQ(SaveToBytes(s), Document("<DOCUMENT>\r\n"
                                     "  <A>\r\n"
                                     "    <B/>\r\n"
                                     "  </A>\r\n"
                                     "  <C>\r\n"
                                     "    <D/>\r\n"
                                     "  </C>\r\n"
                                     "</DOCUMENT>\r\n"));
}

// Text values escape quotes, apostrophes, angle brackets, ampersands and a zero byte, while tab
// and line ends stay raw unless doEncodeTab and doEncodeCRLF are set. Names are written as stored,
// with no escaping.
TEST(XmlWriter, EscapingOfTextValuesOnly) {
  TrsStorage s;
  s.WriteString("S\\t", "a\"b'c<d>e&f\tg\r\nh");
  s.WriteString("S\\z", std::string("x\0y", 3));
  s.WriteString("S\\a'b\"c", "1");
  std::string out = SaveToBytes(s);
  EXPECT_NE(out.find("<t>a&quot;b&apos;c&lt;d&gt;e&amp;f\tg\r\nh</t>"), std::string::npos);
  EXPECT_NE(out.find("<z>x&#0;y</z>"), std::string::npos) << "never a zero byte";
  EXPECT_NE(out.find("<a'b\"c>1</a'b\"c>"), std::string::npos) << "names as stored";
  EXPECT_EQ(out.find('\0'), std::string::npos);
  TrsXMLData d;
  d.SetXMLOptions(doEncodeTab | doEncodeCRLF);
  out = test::SaveToBytes(s, d);
  EXPECT_NE(out.find("<t>a&quot;b&apos;c&lt;d&gt;e&amp;f&tab;g&cr;&lf;h</t>"), std::string::npos);
}

// koAttribute puts a key on its section's start tag. koValueAttribute writes an empty-element tag
// with a value attribute, but a buffer keeps the text form. doKeyValueInAttribute makes that the
// default for keys without an option, while koNoValueAttribute keeps k as text. The order buf, k,
// K2, va shows that names are compared without regard to case.
TEST(XmlWriter, AttributesAndValueForms) {
  TrsStorage s;
  s.WriteInteger("S\\k", 5);
  s.WriteString("S\\at", "x\"y");
  s.SetKeyOptions("S\\at", koAttribute);
  s.WriteInteger("S\\va", 7);
  s.SetKeyOptions("S\\va", koValueAttribute);
  s.WriteBuffer("S\\buf", "\x01\x02", 2);
  s.SetKeyOptions("S\\buf", koValueAttribute);
  EXPECT_EQ(SaveToBytes(s), Document("<DOCUMENT>\r\n"
                                     "  <S at=\"x&quot;y\">\r\n"
                                     "    <buf>01,02</buf>\r\n"
                                     "    <k>5</k>\r\n"
                                     "    <va value=\"7\"/>\r\n"
                                     "  </S>\r\n"
                                     "</DOCUMENT>\r\n"));
  TrsXMLData d;
  d.SetXMLOptions(doKeyValueInAttribute);
  s.SetKeyOptions("S\\k", koNoValueAttribute);
  s.WriteInteger("S\\K2", 5);
  EXPECT_EQ(test::SaveToBytes(s, d), Document("<DOCUMENT>\r\n"
                                              "  <S at=\"x&quot;y\">\r\n"
                                              "    <buf>01,02</buf>\r\n"
                                              "    <k>5</k>\r\n"
                                              "    <K2 value=\"5\"/>\r\n"
                                              "    <va value=\"7\"/>\r\n"
                                              "  </S>\r\n"
                                              "</DOCUMENT>\r\n"));
}

// S, whose only key is an attribute, closes as an empty-element tag.
TEST(XmlWriter, SectionWithOnlyAttributes) {
  TrsStorage s;
  s.WriteInteger("S\\a", 1);
  s.SetKeyOptions("S\\a", koAttribute);
  s.WriteInteger("T\\value", 2);
  s.SetKeyOptions("T\\value", koAttribute);
  // "<T value="2"/>" would read back as a key T: T is closed with its end tag instead
  EXPECT_EQ(SaveToBytes(s), Document("<DOCUMENT>\r\n"
                                     "  <S a=\"1\"/>\r\n"
                                     "  <T value=\"2\">\r\n"
                                     "  </T>\r\n"
                                     "</DOCUMENT>\r\n"));
}

// koAttribute is not applied at the root, so the key is written as an element; the reader skips
// the document element's attributes.
TEST(XmlWriter, RootKeysAreNeverDocumentAttributes) {
  TrsStorage s;
  s.WriteInteger("\\r", 1);
  s.SetKeyOptions("\\r", koAttribute);
  EXPECT_EQ(SaveToBytes(s), Document("<DOCUMENT>\r\n  <r>1</r>\r\n</DOCUMENT>\r\n"));
}

// The first line holds 23 three-character groups after six blanks and <B>, 78 characters in all.
// The last five bytes follow on the next line, which has no indentation. coHexStr writes the
// digits with no commas or breaks.
TEST(XmlWriter, BufferLinesStartAtTheKeyColumn) {
  TrsStorage s;
  std::string bytes;
  for (int i = 0; i < 28; ++i) bytes.push_back(static_cast<char>(i));
  s.WriteBuffer("S1\\S2\\B", bytes.data(), 28);  // indentation 6, text at column 10
  const std::string out = SaveToBytes(s);
  const std::string line1 = "      <B>00,01,02,03,04,05,06,07,08,09,0A,0B,0C,0D,0E,0F,10,11,12,13,14,15,16,";
  const std::string line2 = "17,18,19,1A,1B</B>\r\n";
  EXPECT_NE(out.find(line1 + "\r\n" + line2), std::string::npos) << out;
  EXPECT_EQ(line1.size(), 78u);

  TrsXMLData d;
  d.SetCompactOptions(coHexStr);
  EXPECT_NE(test::SaveToBytes(s, d).find("<B>000102030405060708090A0B0C0D0E0F101112131415161718191A1B</B>"),
            std::string::npos);
}

// With coEOL, line ends follow only section end tags, indentation stays, and the document ends
// with an extra CRLF. With coIndent, line ends stay and indentation goes.
TEST(XmlWriter, CompactForms) {
  TrsStorage s;
  s.WriteInteger("A\\k", 1);
  s.WriteInteger("A\\B\\j", 2);
  TrsXMLData d;
  d.SetCompactOptions(coEOL);
  EXPECT_EQ(test::SaveToBytes(s, d),
            Document("<DOCUMENT>  <A>    <k>1</k>    <B>      <j>2</j>    </B>\r\n  </A>\r\n</DOCUMENT>\r\n\r\n"));
  d.SetCompactOptions(coIndent);
  EXPECT_EQ(test::SaveToBytes(s, d),
            Document("<DOCUMENT>\r\n<A>\r\n<k>1</k>\r\n<B>\r\n<j>2</j>\r\n</B>\r\n</A>\r\n</DOCUMENT>\r\n"));
}

// Each template line ends with CRLF, and %BODY% marks where the document goes. A template without
// %BODY% gets the body after its lines with no final CRLF. A zero byte in a template line raises
// TrsException.
TEST(XmlWriter, TemplateAroundTheBody) {
  TrsStorage s;
  s.WriteInteger("k", 1);
  TrsXMLData d;
  d.SetTemplate({"<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "%BODY%", "<!-- end -->"});
  EXPECT_EQ(test::SaveToBytes(s, d),
            "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<DOCUMENT>\r\n  <k>1</k>\r\n</DOCUMENT>\r\n"
            "<!-- end -->\r\n");
  d.SetTemplate({"no body"});
  EXPECT_EQ(test::SaveToBytes(s, d), "no body\r\n<DOCUMENT>\r\n  <k>1</k>\r\n</DOCUMENT>");
  d.SetTemplate({std::string("zero\0byte", 9), "%BODY%"});
  EXPECT_THROW(test::SaveToBytes(s, d), TrsException);
}

// Refused names: empty ones, names holding a blank, tab, CR, "<", ">", "=", "/", "\" or a zero
// byte, and names starting with "!" or "?". Quotes, "&" and bytes above 127 are allowed. A save
// meeting a refused key raises TrsException naming its full path.
TEST(XmlWriter, NamesTheReaderCouldNotReadBackAreRefused) {
  EXPECT_TRUE(XmlNameIsWritable("TypeCablage"));
  EXPECT_TRUE(XmlNameIsWritable("Param_3"));
  EXPECT_TRUE(XmlNameIsWritable("a&b"));
  EXPECT_TRUE(XmlNameIsWritable("a'b\"c"));
  EXPECT_TRUE(XmlNameIsWritable("\xE9t\xE9"));
  for (const char* bad : {"", "a b", "a\tb", "a\r", "a<b", "a>b", "a=b", "!x", "?x", "a/b", "a\\b"})
    EXPECT_FALSE(XmlNameIsWritable(bad)) << bad;
  EXPECT_FALSE(XmlNameIsWritable(std::string("a\0b", 3)));

  TrsStorage s;
  s.WriteInteger("Ok\\k", 1);
  s.WriteInteger("Bad\\a b", 1);
  try {
    SaveToBytes(s);
    FAIL();
  } catch (const TrsException& e) {
    EXPECT_STREQ(e.what(), "TrsStorage set key value error: Can't write key \"\\Bad\\a b\" to an XML file.");
  }
  s.KeyDelete("Bad\\a b");
  s.WriteInteger("X\\DOCUMENT\\k", 1);
  EXPECT_THROW(SaveToBytes(s), TrsException) << "its end tag would end the document";
  s.SectionDelete("X");
  s.WriteInteger("X\\DOCUMENT", 1);
  EXPECT_NO_THROW(SaveToBytes(s)) << "a key of that name reads back";
  // an empty section with a bad name is not written at all
  s.SectionAdd("Y\\a<b");
  EXPECT_NO_THROW(SaveToBytes(s));
}

// With 200 keys, two per percent, each value from 0 to 100 must still be reported exactly once and
// in order.
TEST(XmlWriter, ProgressReportsEachPercent) {
  TrsStorage s;
  for (int i = 0; i < 200; ++i) s.WriteInteger("S\\k" + std::to_string(1000 + i), i);
  TrsXMLData d;
  std::vector<int> reported;
  d.OnProgress = [&](TrsStorageData&, int p) { reported.push_back(p); };
  test::SaveToBytes(s, d);
  ASSERT_EQ(reported.size(), 101u);
  for (int i = 0; i <= 100; ++i) EXPECT_EQ(reported[static_cast<size_t>(i)], i);
}

}  // namespace
}  // namespace ovr
