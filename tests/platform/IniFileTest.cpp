/*
 * Checks IniFile, which reads and edits an INI file on disk. Each test gets a fresh temporary
 * folder with prog.ini inside; Put writes raw bytes and Bytes reads them back, so a test can see
 * exactly what a write changed. Reads of a missing file give the defaults, and names match without
 * regard to case, with the first match winning. A write keeps all other lines as they were,
 * refuses names or values that would break the line structure, and leaves no temporary file
 * behind.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "tests/common/TestEnv.h"

namespace ovr {
namespace {

class IniFileTest : public ::testing::Test {
 protected:
  std::string Bytes() const {
    std::string b;
    ReadFileBytes(path_, b);
    return b;
  }
  void Put(const std::string& bytes) { ASSERT_TRUE(WriteFileAtomic(path_, bytes)); }

  // The members are declared in this order so that dir_ exists before path_ names a file in it,
  // and path_ is set before ini_ receives it.
  test::TempDir dir_;
  std::string path_ = dir_.file("prog.ini");
  IniFile ini_{path_};
};

// A new key goes at the end of its section, and a new section goes at the end of the file after a
// blank line, all with CRLF line ends.
TEST_F(IniFileTest, MissingFileReadsAsEmptyAndTheFirstWriteCreatesIt) {
  EXPECT_EQ(ini_.ReadString("Settings", "LastFileName", "none"), "none");
  EXPECT_FALSE(ini_.SectionExists("Settings"));
  EXPECT_TRUE(ini_.ReadSections().empty());
  EXPECT_FALSE(FileExists(path_));
  EXPECT_TRUE(ini_.WriteString("Settings", "LastFileName", "/data/a.ovx"));
  EXPECT_EQ(Bytes(), "[Settings]\r\nLastFileName=/data/a.ovx\r\n");
  EXPECT_TRUE(ini_.WriteBool("Settings", "ShowWarningDialog", true));
  EXPECT_TRUE(ini_.WriteInteger("SCAN", "Start", -12));
  EXPECT_EQ(Bytes(), "[Settings]\r\nLastFileName=/data/a.ovx\r\nShowWarningDialog=1\r\n\r\n[SCAN]\r\nStart=-12\r\n");
}

TEST_F(IniFileTest, NamesCompareWithoutCaseAndTheFirstMatchWins) {
  Put("[Sect]\r\nKey=1\r\nkey=2\r\n[SECT]\r\nKey=3\r\nOther=4\r\n");
  EXPECT_EQ(ini_.ReadString("sect", "KEY", ""), "1");
  EXPECT_EQ(ini_.ReadString("sect", "Other", "def"), "def");  // only the first section is searched
  // The write updates the first matching key in place and keeps its spelling, Key. The later key
  // and the later section are left alone.
  ASSERT_TRUE(ini_.WriteString("SECT", "kEy", "9"));
  EXPECT_EQ(Bytes(), "[Sect]\r\nKey=9\r\nkey=2\r\n[SECT]\r\nKey=3\r\nOther=4\r\n");
  // Names are listed once each, compared without case, in the spelling first seen.
  EXPECT_EQ((std::vector<AnsiString>{"Key"}), ini_.ReadSection("sect"));
  EXPECT_EQ((std::vector<AnsiString>{"Sect"}), ini_.ReadSections());
}

TEST_F(IniFileTest, AWriteKeepsEveryOtherLineByteForByte) {
  const std::string before =
      "; comment\r\n"
      "top=outside any section\n"
      "  [ First ]  \r\n"
      "  a =  spaced value  \r\n"
      "junk line without equals\r\n"
      "b=\xE9t\xE9 \xB0\r\n"
      "\r\n"
      "[Second]\n"
      "x=1\n"
      "\n"
      "[Third]\r\n"
      "y=2";  // no line end at the end of the file
  Put(before);
  EXPECT_EQ(ini_.ReadString("First", "a", ""), "spaced value");
  EXPECT_EQ(ini_.ReadString("first", "B", ""), "\xE9t\xE9 \xB0");
  EXPECT_EQ(ini_.ReadString("Second", "x", ""), "1");
  EXPECT_EQ(ini_.ReadString("Third", "y", ""), "2");
  EXPECT_EQ(ini_.ReadString("", "top", "d"), "d");

  // The changed key's line is rewritten as a plain key=value with CRLF, losing its spacing. New
  // keys go after a section's last key line and before any blank lines, with CRLF even among LF
  // lines. The last line, which had no line end, gains a CRLF first.
  ASSERT_TRUE(ini_.WriteString("first", "A", "new"));
  ASSERT_TRUE(ini_.WriteString("Second", "z", "3"));
  ASSERT_TRUE(ini_.WriteString("Third", "w", "4"));
  EXPECT_EQ(Bytes(),
            "; comment\r\n"
            "top=outside any section\n"
            "  [ First ]  \r\n"
            "a=new\r\n"
            "junk line without equals\r\n"
            "b=\xE9t\xE9 \xB0\r\n"
            "\r\n"
            "[Second]\n"
            "x=1\n"
            "z=3\r\n"
            "\n"
            "[Third]\r\n"
            "y=2\r\n"
            "w=4\r\n");
}

// Reading takes everything after the first '=' and trims spaces and tabs from both ends. An empty
// value reads as empty, not as the default, but ReadInteger falls back to its default on it.
TEST_F(IniFileTest, ValuesAreTheRestOfTheLineTrimmedWithoutQuotingOrEscaping) {
  Put("[S]\nk1 =  a = b  \nk2=\"quoted\"\nk3=\\n\nk4=\nk5\t=\tv\t\n");
  EXPECT_EQ(ini_.ReadString("S", "k1", ""), "a = b");
  EXPECT_EQ(ini_.ReadString("S", "k2", ""), "\"quoted\"");
  EXPECT_EQ(ini_.ReadString("S", "k3", ""), "\\n");
  EXPECT_EQ(ini_.ReadString("S", "k4", "def"), "");
  EXPECT_EQ(ini_.ReadString("S", "k5", ""), "v");
  EXPECT_EQ(ini_.ReadInteger("S", "k4", 7), 7);
}

TEST_F(IniFileTest, EveryWindows1252ByteRoundTrips) {
  std::string all;
  // CR and LF are left out because a value cannot hold a line break.
  for (int b = 0; b < 256; ++b)
    if (b != '\r' && b != '\n') all.push_back(static_cast<char>(b));
  const std::string value = "<" + all + ">";
  ASSERT_TRUE(ini_.WriteString("Bytes", "All", value));
  EXPECT_EQ(ini_.ReadString("Bytes", "All", ""), value);
  EXPECT_NE(Bytes().find(value), std::string::npos);  // stored as raw bytes
  ASSERT_TRUE(ini_.WriteString("Caf\xE9", "\xE9l\xE8ve", "\x80"));
  EXPECT_EQ(ini_.ReadString("caf\xE9", "\xE9L\xE8VE", ""), "\x80");
}

TEST_F(IniFileTest, IntegersFromDecimalOrHexadecimalTextElseTheDefault) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"12", 12},      {"-5", -5},       {"0x1F", 31},       {"0X1f", 31},   {"$1F", 31},
      {"0x8000000F", static_cast<int32_t>(0x8000000Fu)},     {"abc", -1},    {"12x", -1},
      {"1.5", -1},     {"0x", -1},       {"0x-5", -1},       {"0xG", -1},    {"99999999999", -1},
      {"0x100000000", -1},               {"", -1},
  };
  // Decimal, 0x, 0X and $ hexadecimal are read, and up to 32 hex bits wrap into a negative value.
  // Trailing text, fractions, bad hex, overflow and empty text fall back to -1.
  for (const auto& c : cases) {
    ASSERT_TRUE(ini_.WriteString("N", "v", c.text));
    EXPECT_EQ(ini_.ReadInteger("N", "v", -1), c.value) << c.text;
  }
  EXPECT_EQ(ini_.ReadInteger("N", "missing", 42), 42);
}

// Any integer other than 0 reads as true, so 2 does as well. Text that is not an integer, or is
// empty, gives the default, as the two reads of bad show.
TEST_F(IniFileTest, Booleans) {
  Put("[B]\r\nf=0\r\nt=1\r\nt2=2\r\nbad=yes\r\nempty=\r\n");
  EXPECT_FALSE(ini_.ReadBool("B", "f", true));
  EXPECT_TRUE(ini_.ReadBool("B", "t", false));
  EXPECT_TRUE(ini_.ReadBool("B", "t2", false));
  EXPECT_TRUE(ini_.ReadBool("B", "bad", true));
  EXPECT_FALSE(ini_.ReadBool("B", "bad", false));
  EXPECT_TRUE(ini_.ReadBool("B", "empty", true));
  EXPECT_TRUE(ini_.ReadBool("B", "missing", true));
  ASSERT_TRUE(ini_.WriteBool("B", "f", true));
  EXPECT_EQ(ini_.ReadString("B", "f", ""), "1");
}

// WriteFloat uses the separator of the settings it is given, and exponent form for small values.
// ReadFloat accepts either separator under both settings, but a text with a second separator falls
// to the default.
TEST_F(IniFileTest, FloatsReadWithEitherSeparatorAndWriteWithTheLocaleOne) {
  const FormatSettings en = FormatSettings::English();
  const FormatSettings fr = FormatSettings::French();
  ASSERT_TRUE(ini_.WriteFloat("F", "fr", 2.5, fr));
  ASSERT_TRUE(ini_.WriteFloat("F", "en", 2.5, en));
  ASSERT_TRUE(ini_.WriteFloat("F", "small", 1.5e-6, fr));
  EXPECT_EQ(ini_.ReadString("F", "fr", ""), "2,5");
  EXPECT_EQ(ini_.ReadString("F", "en", ""), "2.5");
  EXPECT_EQ(ini_.ReadString("F", "small", ""), "1,5E-6");
  for (const auto* fs : {&en, &fr}) {
    EXPECT_EQ(ini_.ReadFloat("F", "fr", 0, *fs), 2.5);
    EXPECT_EQ(ini_.ReadFloat("F", "en", 0, *fs), 2.5);
    EXPECT_EQ(ini_.ReadFloat("F", "small", 0, *fs), 1.5e-6);
    EXPECT_EQ(ini_.ReadFloat("F", "missing", -1, *fs), -1);
  }
  ASSERT_TRUE(ini_.WriteString("F", "bad", "2,5,1"));
  EXPECT_EQ(ini_.ReadFloat("F", "bad", -1), -1);
}

TEST_F(IniFileTest, DeleteKeyAndEraseSection) {
  Put("[A]\r\nk=1\r\nK=2\r\nj=3\r\n\r\n[B]\r\nx=1\r\n[a]\r\nk=4\r\n[C]\r\n");
  EXPECT_TRUE(ini_.ValueExists("a", "K"));
  // DeleteKey drops every case-insensitive match in the first matching section, here both k and K,
  // but not the k in the later [a]. Deleting an absent key or section still returns true.
  ASSERT_TRUE(ini_.DeleteKey("a", "k"));
  EXPECT_FALSE(ini_.ValueExists("A", "k"));
  EXPECT_EQ(ini_.ReadString("A", "k", "gone"), "gone");
  EXPECT_TRUE(ini_.DeleteKey("A", "never there"));
  EXPECT_TRUE(ini_.DeleteKey("Nowhere", "k"));
  EXPECT_EQ(Bytes(), "[A]\r\nj=3\r\n\r\n[B]\r\nx=1\r\n[a]\r\nk=4\r\n[C]\r\n");
  // EraseSection removes every matching section: both [A] with its trailing blank line, and [a].
  ASSERT_TRUE(ini_.EraseSection("a"));
  EXPECT_EQ(Bytes(), "[B]\r\nx=1\r\n[C]\r\n");
  EXPECT_FALSE(ini_.SectionExists("A"));
  EXPECT_TRUE(ini_.SectionExists("c"));  // a section without keys exists
  EXPECT_TRUE(ini_.ReadSection("C").empty());
  EXPECT_EQ((std::vector<AnsiString>{"B", "C"}), ini_.ReadSections());
  ASSERT_TRUE(ini_.WriteString("C", "n", "1"));
  EXPECT_EQ(Bytes(), "[B]\r\nx=1\r\n[C]\r\nn=1\r\n");
}

// Lines starting with ';' are skipped, and the case-duplicate visible is not listed a second time.
TEST_F(IniFileTest, ReadSectionListsKeysInFileOrder) {
  Put("[G]\r\nIdStrGrd=3100\r\nVisible=1\r\n;Hidden=1\r\nvisible=0\r\nType=2\r\n");
  EXPECT_EQ((std::vector<AnsiString>{"IdStrGrd", "Visible", "Type"}), ini_.ReadSection("g"));
}

// Each of these is refused: line breaks in a value, '=' in a key, ']' in a section name, an empty
// key, and a key starting with '['.
TEST_F(IniFileTest, WritesThatWouldBreakTheFileAreRefusedAndChangeNothing) {
  Put("[S]\r\nk=1\r\n");
  EXPECT_FALSE(ini_.WriteString("S", "k", "a\r\nb=c"));
  EXPECT_FALSE(ini_.WriteString("S", "a=b", "1"));
  EXPECT_FALSE(ini_.WriteString("S]x", "k", "1"));
  EXPECT_FALSE(ini_.WriteString("S", "", "1"));
  EXPECT_FALSE(ini_.WriteString("S", "[k", "1"));
  EXPECT_EQ(Bytes(), "[S]\r\nk=1\r\n");
}

// One write fails because its folder is missing, and another because the path is a folder. After a
// good write, prog.ini must be the only entry in the folder, so no write left a temporary file.
TEST_F(IniFileTest, AFailedWriteReportsFalseAndLeavesNoTemporaryFile) {
  IniFile nowhere(dir_.file("missing/folder/x.ini"));
  EXPECT_FALSE(nowhere.WriteString("S", "k", "1"));
  IniFile folder(dir_.path());
  EXPECT_FALSE(folder.WriteString("S", "k", "1"));
  EXPECT_EQ(folder.ReadString("S", "k", "d"), "d");
  ASSERT_TRUE(ini_.WriteString("S", "k", "1"));
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_.path())) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

// An unclosed header still names the section unclosed, and its '=novalue' line is read as an empty
// key. The patterned bytes and the 100000-byte line must not stop the later section from being
// read or written.
TEST_F(IniFileTest, GarbageFilesReadWithoutHarm) {
  std::string junk;
  for (int i = 0; i < 5000; ++i) junk.push_back(static_cast<char>((i * 7919) & 0xFF));
  Put("[unclosed\r\n=novalue\r\n[]\r\n" + junk + std::string(100000, 'x') + "\r\n[S]\r\nk=1");
  EXPECT_EQ(ini_.ReadString("unclosed", "", "d"), "novalue");
  EXPECT_EQ(ini_.ReadString("S", "k", ""), "1");
  ASSERT_TRUE(ini_.WriteString("S", "j", "2"));
  EXPECT_EQ(ini_.ReadString("S", "j", ""), "2");
  EXPECT_EQ(ini_.ReadString("S", "k", ""), "1");
}

}  // namespace
}  // namespace ovr
