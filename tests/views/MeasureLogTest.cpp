/*
 * Tests the log helpers directly, with no window: mode numbers mapped to extensions, separators
 * and dialog filters, default file names, and the text of header blocks and rows under French and
 * English format settings. They also cover reading the log settings from an ini file and appending
 * rows with AppendLogRow. AppendLogRow takes a header-needed flag by reference and clears it once
 * the header is written. Files go in a TempDir, and ReadAll reads them back as raw bytes so that
 * CR LF line ends compare exactly.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/TestEnv.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "views/MeasureLog.h"

namespace ovr {
namespace {

using test::TempDir;

std::string ReadAll(const std::string& path) {
  std::string bytes;
  ReadFileBytes(path, bytes);
  return bytes;
}

// The identity fills the header's second line in this order. FP1 takes two columns, a value and a
// quadrant text, which is why its header line ends with an empty name: "Date;V1;FP1;".
const LogIdentity kIdentity{"MX19", "O2A0012345", "WD24"};
const std::vector<LoggedQuantity> kV1AndFP1{{3100, "V1"}, {3121, "FP1"}};

// V1 = 230.15 V, FP1 = 0.8 capacitive, P1 = 12345678 W.
TMesureRegisterMap Measures() {
  // Register values are scaled integers. 23015 gives 230.15 and 8000 gives 0.8000; quadrant 1
  // gives "Cap." and quadrant 0 gives "Ind.". P1 is written unscaled.
  TMesureRegisterMap m;
  m.Valid = true;
  m.V[0] = 23015;
  m.FPValue[0] = 8000;
  m.FPQuadrant[0] = 1;
  m.P[0] = 12345678;
  return m;
}

// Modes 0 and 7 both give the bare "." extension and a TAB. Only csv uses ";".
TEST(MeasureLogModes, ExtensionsSeparatorsAndFilters) {
  struct Case {
    int mode;
    const char* extension;
    const char* separator;
  } cases[] = {{0, ".", "\t"}, {1, ".txt", "\t"}, {2, ".csv", ";"}, {3, ".asc", "\t"}, {4, ".xls", "\t"}, {7, ".", "\t"}};
  for (const Case& c : cases) {
    EXPECT_EQ(LogModeExtension(c.mode), c.extension) << c.mode;
    EXPECT_EQ(LogModeSeparator(c.mode).Separator(), c.separator) << c.mode;
  }
  EXPECT_EQ(LogModeSeparator(2).LineEnd(), "\r\n");
  EXPECT_EQ(LogModeTexts().at(2), "Enregistrement au format csv");

  // Case is ignored. Unknown or empty extensions map to mode 0, and ".dat" maps to filter index 5.
  EXPECT_EQ(LogModeOfExtension(".CSV"), 2);
  EXPECT_EQ(LogModeOfExtension(".Txt"), 1);
  EXPECT_EQ(LogModeOfExtension(".xls"), 4);
  EXPECT_EQ(LogModeOfExtension(".log"), 0);
  EXPECT_EQ(LogModeOfExtension(""), 0);
  EXPECT_EQ(LogFilterIndexOfExtension(".ASC"), 3);
  EXPECT_EQ(LogFilterIndexOfExtension(".dat"), 5);
}

// The text after the last dot is replaced. A name with no dot gets one, and mode 0 leaves a
// trailing ".".
TEST(MeasureLogModes, ModeChangeReplacesTheExtension) {
  EXPECT_EQ(LogFileNameForMode("MX19_O2A0012345.txt", 2), "MX19_O2A0012345.csv");
  EXPECT_EQ(LogFileNameForMode("MX19_O2A0012345.csv", 0), "MX19_O2A0012345.");
  EXPECT_EQ(LogFileNameForMode("MX19_O2A0012345.", 1), "MX19_O2A0012345.txt");
  EXPECT_EQ(LogFileNameForMode("MX19_O2A0012345", 3), "MX19_O2A0012345.asc");
}

// In a default file name the serial number has "/", zero bytes and control characters (DEL included) replaced by "_";
// every other byte stays.
TEST(MeasureLogNames, DefaultFileNameReplacesSlashesZeroBytesAndControlCharactersInTheSerialNumber) {
  // The length 7 is needed because the serial holds a zero byte, which would end a C string early.
  // "\x01" "D" is split so that D is not read as part of the hex escape.
  const struct {
    std::string serial;
    const char* name;
  } cases[] = {
      {"O2A0012345", "MX19_O2A0012345"},
      {std::string("A/B\0C\x01" "D", 7), "MX19_A_B_C_D"},
      {"../x", "MX19_.._x"},
      {"A\rB", "MX19_A_B"},
      {"A\nB", "MX19_A_B"},
      {"A\x1F" "B", "MX19_A_B"},
      {"A\x7F" "B", "MX19_A_B"},
      {"A B~C", "MX19_A B~C"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DefaultLogFileName("MX19", c.serial), c.name) << testing::PrintToString(c.serial);
}

// The header block keeps the serial number as read, but for line ends (CR, LF), which become "_": the block stays
// four lines, and a file that ends with it and its rows needs no other.
TEST(MeasureLogText, TheHeaderBlockKeepsTheSerialNumberAsReadButForLineEnds) {
  const LogIdentity odd{"MX19", "A/B\x1F" "C\x7F", "WD24"};
  EXPECT_NE(LogHeaderBlock(TTextSeparator(), odd, {}).find("MX19\tA/B\x1F" "C\x7F\tWD24\r\n"), std::string::npos);
  // Each CR and each LF becomes its own "_", so "\r\n" gives "__" and the block keeps exactly four
  // lines.
  const LogIdentity broken{"MX19", "O\r\nA\rB\nC", "WD24"};
  const AnsiString block = LogHeaderBlock(TTextSeparator(), broken, kV1AndFP1);
  EXPECT_NE(block.find("MX19\tO__A_B_C\tWD24\r\n"), std::string::npos);
  // The stream ends with this block and one row, so no further header is due.
  std::istringstream log(block + "d\t230.15\t0.8000\tInd.\r\n");
  EXPECT_FALSE(LogHeaderDue(log, block, TTextSeparator()));
}

TEST(MeasureLogText, HeaderAndRowOfV1AndFP1InCsvUnderFrenchSettings) {
  // French settings write a decimal comma, e.g. 230.15 as "230,15".
  ScopedFormatSettings french(FormatSettings::French());
  const TTextSeparator sep = LogModeSeparator(kLogModeCsv);
  EXPECT_EQ(LogHeaderBlock(sep, kIdentity, kV1AndFP1),
            "Identifiant mat\xE9riel;Num\xE9ro d'appareil;Sch\xE9ma de branchement\r\n"
            "MX19;O2A0012345;WD24\r\n"
            "Date;V1;FP1;\r\n"
            ";V;;\r\n");
  EXPECT_EQ(LogRow(sep, "12/12/2026 16:30:05", kV1AndFP1, Measures()), "12/12/2026 16:30:05;230,15;0,8000;Cap.\r\n");
}

TEST(MeasureLogText, HeaderAndRowInTxtUnderEnglishSettings) {
  ScopedFormatSettings english(FormatSettings::English());
  TMesureRegisterMap m = Measures();
  m.FPQuadrant[0] = 0;
  const TTextSeparator sep = LogModeSeparator(1);
  EXPECT_EQ(LogHeaderBlock(sep, kIdentity, kV1AndFP1),
            "Identifiant mat\xE9riel\tNum\xE9ro d'appareil\tSch\xE9ma de branchement\r\n"
            "MX19\tO2A0012345\tWD24\r\n"
            "Date\tV1\tFP1\t\r\n"
            "\tV\t\t\r\n");
  EXPECT_EQ(LogRow(sep, "d", kV1AndFP1, m), "d\t230.15\t0.8000\tInd.\r\n");
}

TEST(MeasureLogText, ValuesAreNeverGroupedNorScaled) {
  ScopedFormatSettings french(FormatSettings::French());
  // P1 (3109) is written with no decimals and no grouping. V1 (3100) is rounded to two decimals,
  // 123456.789 to "123456,79". Id 3106 keeps four decimals.
  EXPECT_EQ(LogValueText(3109, 12345678.0), "12345678");
  EXPECT_EQ(LogValueText(3100, 123456.789), "123456,79");
  EXPECT_EQ(LogValueText(3106, 1234.5), "1234,5000");
  EXPECT_EQ(LogRow(TTextSeparator(1), "d", {{3109, "P1"}}, Measures()), "d;12345678\r\n");
}

TEST(MeasureLogText, FailedReadGivesEmptyFieldsNotZeros) {
  // A default-constructed map leaves every field empty: one for V1 and two for FP1, hence three
  // separators.
  TMesureRegisterMap failed;  // reset image of a failed read
  EXPECT_EQ(LogRow(TTextSeparator(1), "d", kV1AndFP1, failed), "d;;;\r\n");
}

TEST(MeasureLogSettings, DefaultsAreWrittenBackAndAnEditedPatternIsKept) {
  TempDir dir;
  IniFile ini(dir.file("a.ini"));
  // Missing keys are written back into the ini with their defaults.
  LogSettings s = ReadLogSettings(ini);
  EXPECT_EQ(s.DateFormat, "dd/MM/yyyy hh:mm:ss");
  EXPECT_TRUE(s.MultiMark);
  EXPECT_EQ(ini.ReadString("Setting", "LogDateFormat", ""), "dd/MM/yyyy hh:mm:ss");
  EXPECT_EQ(ini.ReadString("Setting", "LogMultiMark", ""), "1");

  ini.WriteString("Setting", "LogDateFormat", "yyyy-mm-dd hh:nn");
  ini.WriteString("Setting", "LogMultiMark", "0");
  s = ReadLogSettings(ini);
  EXPECT_EQ(s.DateFormat, "yyyy-mm-dd hh:nn");
  EXPECT_FALSE(s.MultiMark);
  EXPECT_EQ(ini.ReadString("Setting", "LogDateFormat", ""), "yyyy-mm-dd hh:nn");

  // "7" reads as true, just like "1".
  ini.WriteString("Setting", "LogMultiMark", "7");
  EXPECT_TRUE(ReadLogSettings(ini).MultiMark);
}

// Two recordings into one file, each starting with the given header-needed flag, two rows each.
std::string TwoRecordings(bool headerNeededAtStart, const std::string& path) {
  std::string error;
  for (int run = 0; run < 2; ++run) {
    // The flag is reset for each run, as a new recording would do. AppendLogRow clears it after
    // the first row, which the check below confirms.
    bool headerNeeded = headerNeededAtStart;
    for (int row = 0; row < 2; ++row)
      EXPECT_TRUE(AppendLogRow(path, headerNeeded, "H\r\n", "r" + std::to_string(run) + "\r\n", error)) << error;
    EXPECT_FALSE(headerNeeded);
  }
  return ReadAll(path);
}

// The header goes first when the flag asks for it, and in a new file whatever the flag says; once written the flag
// is cleared, so the second row of a run has none.
TEST(MeasureLogFile, AHeaderGoesFirstWhenAskedForOrInANewFile) {
  TempDir dir;
  EXPECT_EQ(TwoRecordings(true, dir.file("a.csv")), "H\r\nr0\r\nr0\r\nH\r\nr1\r\nr1\r\n");
  // Even with the flag false, the new file gets "H" on its first row. The second run finds the
  // file already there and writes no header.
  EXPECT_EQ(TwoRecordings(false, dir.file("b.csv")), "H\r\nr0\r\nr0\r\nr1\r\nr1\r\n");
}

TEST(MeasureLogFile, AnExistingFileIsAppendedNeverTruncated) {
  TempDir dir;
  const std::string path = dir.file("old.txt");
  // The file exists and the flag is false, so the old content stays and no header is added.
  std::ofstream(path, std::ios::binary) << "kept\r\n";
  bool headerNeeded = false;
  std::string error;
  ASSERT_TRUE(AppendLogRow(path, headerNeeded, "H\r\n", "r\r\n", error));
  EXPECT_EQ(ReadAll(path), "kept\r\nr\r\n");
}

TEST(MeasureLogFile, AFileDeletedWhileRecordingStartsAgainWithAHeader) {
  TempDir dir;
  const std::string path = dir.file("a.txt");
  bool headerNeeded = false;
  std::string error;
  ASSERT_TRUE(AppendLogRow(path, headerNeeded, "H\r\n", "r1\r\n", error));
  // After removal the flag is still false, yet the recreated file starts with "H" again.
  std::filesystem::remove(path);
  ASSERT_TRUE(AppendLogRow(path, headerNeeded, "H\r\n", "r2\r\n", error));
  EXPECT_EQ(ReadAll(path), "H\r\nr2\r\n");
}

TEST(MeasureLogFile, ARowThatCannotBeWrittenIsReported) {
  TempDir dir;
  std::string error;
  bool headerNeeded = true;
  // A failed write leaves the flag set for the next attempt, and the error text names the path.
  EXPECT_FALSE(AppendLogRow(dir.file("missing/a.txt"), headerNeeded, "H\r\n", "r\r\n", error));
  EXPECT_NE(error.find("missing/a.txt"), std::string::npos);
  EXPECT_TRUE(headerNeeded);
  error.clear();
  // A folder cannot be opened as a log file.
  EXPECT_FALSE(AppendLogRow(dir.path(), headerNeeded, "H\r\n", "r\r\n", error));  // a folder
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(AppendLogRow("", headerNeeded, "H\r\n", "r\r\n", error));
}

}  // namespace
}  // namespace ovr
