// The instantaneous values window end to end against ovrel2-sim over TCP: every quantity of the catalogue taken
// from its own registers, the header rule of LogMultiMark through the start buttons, mode 0 writing nothing, and
// the controls after Pause.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/TestEnv.h"
#include "controls/TStringGridList.h"
#include "platform/IniFile.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"
#include "platform/StringUtils.h"
#include "platform/qt/QtText.h"
#include "tests/views/FileText.h"
#include "tests/views/SimDevice.h"
#include "views/TDeviceStatusBar.h"
#include "views/TFrmInst.h"

namespace ovr {
namespace {

using test::ReadAll;
using test::SimDevice;
using test::Split;
using test::TempDir;

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  // Each search restarts one character after the last match, so overlapping matches are counted
  // too.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Where each quantity lies in the measurement block (register 0x0500) and how it reads: the word of its value,
// its type and its scale.
enum class Raw { Unsigned32, Signed32, PowerFactor };
// One quantity of the block. word is its even word offset, and raw times scale gives the value the
// window shows.
struct Register {
  const char* name;  // as the catalogue names it
  int word;
  Raw raw;
  double scale;
};
// 54 entries, entry n at word 2n, so the 108 words are each used once.
const Register kRegisters[] = {
    {"V1", 0, Raw::Unsigned32, 0.01}, {"V2", 2, Raw::Unsigned32, 0.01}, {"V3", 4, Raw::Unsigned32, 0.01},
    {"U12", 6, Raw::Unsigned32, 0.01}, {"U23", 8, Raw::Unsigned32, 0.01}, {"U31", 10, Raw::Unsigned32, 0.01},
    {"I1", 12, Raw::Unsigned32, 0.0001}, {"I2", 14, Raw::Unsigned32, 0.0001}, {"I3", 16, Raw::Unsigned32, 0.0001},
    {"F", 18, Raw::Unsigned32, 0.01},
    {"P1", 20, Raw::Signed32, 1}, {"P2", 22, Raw::Signed32, 1}, {"P3", 24, Raw::Signed32, 1},
    {"Pt", 26, Raw::Signed32, 1},
    {"Q1", 28, Raw::Signed32, 1}, {"Q2", 30, Raw::Signed32, 1}, {"Q3", 32, Raw::Signed32, 1},
    {"Qt", 34, Raw::Signed32, 1},
    {"S1", 36, Raw::Unsigned32, 1}, {"S2", 38, Raw::Unsigned32, 1}, {"S3", 40, Raw::Unsigned32, 1},
    {"St", 42, Raw::Unsigned32, 1},
    {"FP1", 44, Raw::PowerFactor, 0.0001}, {"FP2", 46, Raw::PowerFactor, 0.0001},
    {"FP3", 48, Raw::PowerFactor, 0.0001}, {"FPt", 50, Raw::PowerFactor, 0.0001},
    {"Cos phi 1", 52, Raw::PowerFactor, 0.0001}, {"Cos phi 2", 54, Raw::PowerFactor, 0.0001},
    {"Cos phi 3", 56, Raw::PowerFactor, 0.0001}, {"Cos phi t", 58, Raw::PowerFactor, 0.0001},
    {"Tan phi", 60, Raw::Signed32, 0.0001},
    {"Angle V1/V2 (rad)", 62, Raw::Unsigned32, 0.0001}, {"Angle V2/V3 (rad)", 64, Raw::Unsigned32, 0.0001},
    {"Angle V3/V1 (rad)", 66, Raw::Unsigned32, 0.0001},
    {"Angle U12/U23 (rad)", 68, Raw::Unsigned32, 0.0001}, {"Angle U23/U31 (rad)", 70, Raw::Unsigned32, 0.0001},
    {"Angle U31/U12 (rad)", 72, Raw::Unsigned32, 0.0001},
    {"phi 1 Fond. (rad)", 74, Raw::Unsigned32, 0.0001}, {"phi 2 Fond. (rad)", 76, Raw::Unsigned32, 0.0001},
    {"phi 3 Fond. (rad)", 78, Raw::Unsigned32, 0.0001}, {"phi t Fond. (rad)", 80, Raw::Unsigned32, 0.0001},
    {"Angle V1/V2 (deg)", 82, Raw::Signed32, 0.01}, {"Angle V2/V3 (deg)", 84, Raw::Signed32, 0.01},
    {"Angle V3/V1 (deg)", 86, Raw::Signed32, 0.01},
    {"Angle U12/U23 (deg)", 88, Raw::Signed32, 0.01}, {"Angle U23/U31 (deg)", 90, Raw::Signed32, 0.01},
    {"Angle U31/U12 (deg)", 92, Raw::Signed32, 0.01},
    {"phi 1 Fond. (deg)", 94, Raw::Signed32, 0.01}, {"phi 2 Fond. (deg)", 96, Raw::Signed32, 0.01},
    {"phi 3 Fond. (deg)", 98, Raw::Signed32, 0.01}, {"phi t Fond. (deg)", 100, Raw::Signed32, 0.01},
    {"I1 (sign\xE9)", 102, Raw::Signed32, 0.0001}, {"I2 (sign\xE9)", 104, Raw::Signed32, 0.0001},
    {"I3 (sign\xE9)", 106, Raw::Signed32, 0.0001},
};

// A raw value of its own for every quantity: no two quantities read alike, signed ones are negative.
int64_t RawValue(const Register& r) {
  // FP1 at word 44 gets 1044, read as 0.1044. The largest, word 58, gets 1058, which fits in one
  // word.
  if (r.raw == Raw::PowerFactor) return 1000 + r.word;  // the value word; the quadrant word follows
  // I1 at word 12 gets 112007, read as 11.2007; the largest, word 106, gets 206007, well within 32
  // bits.
  const int64_t v = 100000 + 1000 * r.word + 7;
  return r.raw == Raw::Signed32 ? -v : v;
}
// Alternates between neighbours: FP1 at word 44 gives 22 % 2 = 0 ("Ind."), FP2 at word 46 gives 1
// ("Cap.").
int Quadrant(const Register& r) { return (r.word / 2) % 2; }

// The 108 words of the block, as one "set" command of the simulator's control channel.
std::string SetBlockCommand() {
  std::vector<uint16_t> w(108, 0);
  for (const Register& r : kRegisters) {
    const int64_t v = RawValue(r);
    if (r.raw == Raw::PowerFactor) {
      w[static_cast<size_t>(r.word)] = static_cast<uint16_t>(v);
      w[static_cast<size_t>(r.word) + 1] = static_cast<uint16_t>(Quadrant(r));
    } else {
      // A negative value goes through int32 to uint32 as its two's complement; the high word goes
      // first, as the block reads.
      const auto u = static_cast<uint32_t>(static_cast<int32_t>(v));
      w[static_cast<size_t>(r.word)] = static_cast<uint16_t>(u >> 16);
      w[static_cast<size_t>(r.word) + 1] = static_cast<uint16_t>(u & 0xFFFF);
    }
  }
  // Each word is written as a decimal number after the block's address.
  std::string command = "set 0x0500";
  for (uint16_t word : w) command += " " + std::to_string(word);
  return command;
}

class FrmInstRecording : public ::testing::Test {
 protected:
  void Open(const char* multiMark = nullptr) {
    ASSERT_TRUE(sim_.ready());
    // Written before load, so the window reads the setting as it opens.
    if (multiMark) IniFile(AppIniPath()).WriteString("Setting", "LogMultiMark", multiMark);
    // Each call adds one second (1/86400 of a day), so every timestamp differs.
    window_.Clock = [this] { return now_ += 1.0 / 86400; };
    window_.load(&sim_.link(), &sim_.Device, &sim_.Images);
    window_.FormActivate();
  }
  void TearDown() override {
    window_.finish();
    // Removes the key, so that the setting does not carry over into later tests.
    IniFile(AppIniPath()).DeleteKey("Setting", "LogMultiMark");
  }
  // Pause, choose a mode and a file of the temporary folder, start with the button the mode shows.
  void Start(int mode, const std::string& name) {
    // Pausing first enables the mode box and both start buttons, as the pause test checks.
    window_.BitBtnPause->click();
    window_.cbModeEnreg->setCurrentIndex(mode);
    // The change handler is called directly after setting the index.
    window_.cbModeEnregChange();
    // An empty name keeps the file name the window proposes.
    if (!name.empty()) window_.EdFileName->setText(QString::fromStdString(dir_.file(name)));
    // Mode 0 starts with Run; every other mode starts with Record.
    QPushButton* start = mode == 0 ? window_.BitBtnRun : window_.BitBtnRecord;
    ASSERT_TRUE(start->isVisibleTo(&window_));
    start->click();
  }
  // Pause and start recording again, mode and file as they are.
  void Restart() {
    window_.BitBtnPause->click();
    window_.BitBtnRecord->click();
  }

  SimDevice sim_{{"--diagram", "WD35", "--serial", "O2A0012345"}};
  TFrmInst window_;
  TempDir dir_;
  TDateTime now_ = 46368.5;  // 12/12/2026 12:00:00
};

TEST_F(FrmInstRecording, EveryQuantityIsReadFromItsOwnRegisters) {
  Open();
  ASSERT_EQ(window_.QuantityList.size(), std::size(kRegisters));  // WD35 with firmware 1.12: the whole catalogue
  // The block is loaded before the start, so the record written at the start holds these values.
  ASSERT_EQ(sim_.sim().Command(SetBlockCommand()), "ok");
  Start(2, "all.csv");
  // lines[2] holds the column names and lines[4] the record written at the start.
  const std::vector<std::string> lines = Split(ReadAll(dir_.file("all.csv")), "\r\n");
  ASSERT_EQ(lines.size(), 4u + 1u + 1u);
  const std::vector<std::string> names = Split(lines[2], ";");
  const std::vector<std::string> fields = Split(lines[4], ";");
  ASSERT_EQ(names.size(), fields.size());
  for (const Register& r : kRegisters) {
    SCOPED_TRACE(r.name);
    const auto at = std::find(names.begin(), names.end(), r.name);
    ASSERT_NE(at, names.end());
    const size_t f = static_cast<size_t>(at - names.begin());
    double value = 0;
    ASSERT_TRUE(TryStrToFloat(fields[f], value)) << fields[f];
    EXPECT_NEAR(value, static_cast<double>(RawValue(r)) * r.scale, 1e-6);
    if (r.raw == Raw::PowerFactor) {
      // A power factor's quadrant text sits in the field right after its value.
      EXPECT_EQ(fields[f + 1], Quadrant(r) == 1 ? "Cap." : "Ind.");
    }
  }
  // The table shows the same values: the currents, and the signed ones below zero.
  window_.cbTypeAffiche->setCurrentIndex(1);
  // Refreshes the table from a new read.
  window_.TimerInstTimer();
  const auto cell = [this](const char* name) {
    // Row 0 is skipped as the header; names are in column 0 and values in column 1.
    for (int row = 1; row < window_.StringGridList1->RowCount(); ++row)
      if (ToAnsi(window_.StringGridList1->Cells(0, row)) == name) return ToAnsi(window_.StringGridList1->Cells(1, row));
    return AnsiString("missing");
  };
  // 112007 × 0.0001 for I1; the signed I1 at word 102 is -202007 × 0.0001.
  EXPECT_EQ(cell("I1"), "11.2007");
  EXPECT_EQ(cell("I1 (sign\xE9)"), "-20.2007");
  EXPECT_EQ(cell("phi 2 Fond. (rad)"), "17.6007");
  // Word 96 gives -196007 × 0.01 = -1960.07, shown with a thousands separator.
  EXPECT_EQ(cell("phi 2 Fond. (deg)"), "-1,960.07");
}

TEST_F(FrmInstRecording, WithoutMultiMarkOnlyANewFileGetsAHeader) {
  Open("0");
  Start(1, "runs.txt");
  window_.TimerInstTimer();
  Restart();  // into the same file
  window_.TimerInstTimer();
  const std::string text = ReadAll(dir_.file("runs.txt"));
  // The header text appears once per header.
  EXPECT_EQ(Count(text, "Identifiant mat\xE9riel"), 1u);
  // Four header lines, four records (start, tick, restart, tick), and the piece after the last
  // line break.
  EXPECT_EQ(Split(text, "\r\n").size(), 4u + 4u + 1u);
}

TEST_F(FrmInstRecording, WithMultiMarkEveryStartGetsAHeader) {
  Open("1");
  Start(1, "runs.txt");
  Restart();
  const std::string text = ReadAll(dir_.file("runs.txt"));
  EXPECT_EQ(Count(text, "Identifiant mat\xE9riel"), 2u);
  // Two headers, each followed by the record of its start, plus the piece after the last line
  // break.
  EXPECT_EQ(Split(text, "\r\n").size(), 4u + 1u + 4u + 1u + 1u);
}

TEST_F(FrmInstRecording, ModeZeroWritesNothing) {
  Open();
  Start(0, "");
  window_.TimerInstTimer();
  window_.TimerInstTimer();
  // The proposed name is in the Log folder, built from MX19 and the serial, with nothing after the
  // dot.
  EXPECT_TRUE(window_.EdFileName->text().endsWith("/Log/MX19_O2A0012345."));
  EXPECT_FALSE(std::filesystem::exists(window_.EdFileName->text().toStdString()));
  EXPECT_EQ(ToAnsi(window_.StatusBar->Text()), "OK");
}

TEST_F(FrmInstRecording, PauseGivesBackTheModeTheStartButtonsAndTheFileOfARecording) {
  Open();
  for (int mode : {0, 2}) {
    SCOPED_TRACE(mode);
    // Mode 0 starts with no file name, mode 2 with pause.csv.
    Start(mode, mode ? "pause.csv" : "");
    EXPECT_TRUE(window_.TimerInst->isActive());
    EXPECT_FALSE(window_.cbModeEnreg->isEnabled());
    EXPECT_FALSE(window_.BtnFileName->isEnabled());
    window_.BitBtnPause->click();
    EXPECT_FALSE(window_.TimerInst->isActive());
    EXPECT_FALSE(window_.BitBtnPause->isEnabled());
    EXPECT_TRUE(window_.BitBtnRun->isEnabled());
    EXPECT_TRUE(window_.BitBtnRecord->isEnabled());
    EXPECT_TRUE(window_.cbModeEnreg->isEnabled());
    // The file controls come back after Pause only in a recording mode.
    EXPECT_EQ(window_.BtnFileName->isEnabled(), mode != 0);
    EXPECT_EQ(window_.EdFileName->isEnabled(), mode != 0);
  }
}

}  // namespace
}  // namespace ovr
