// Rows are never appended under another recording's header: before a window appends rows to an existing log it
// looks at the file's last header block, and writes its own first unless that block is its own. The decision on
// real files, then both windows against ovrel2-sim, one after the other into the same file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "common/TestEnv.h"
#include "model/ResString.h"
#include "platform/Paths.h"
#include "tests/views/FileText.h"
#include "tests/views/SimDevice.h"
#include "views/MeasureLog.h"
#include "views/TFrmGalva.h"
#include "views/TFrmGalvaSetup.h"
#include "views/TFrmInst.h"
#include "views/TGalva.h"

namespace ovr {
namespace {

using test::ReadAll;
using test::SimDevice;
using test::Split;
using test::TempDir;

constexpr QuantityId kV1 = 3100, kU31 = 3105, kP1 = 3109, kFP1 = 3121;

const TTextSeparator kCsv = LogModeSeparator(kLogModeCsv);
const TTextSeparator kTxt = LogModeSeparator(1);
const std::string kTitleLine = "Identifiant mat\xE9riel;Num\xE9ro d'appareil;Sch\xE9ma de branchement";
const std::string kTitle = kTitleLine + "\r\n";
// The header blocks of a gauge recording (V1, FP1) and of another (V1 only), as the windows write them.
const std::string kOwnTail = "MX19;SN22;WD24\r\nDate;V1;FP1;\r\n;V;;\r\n";
const std::string kOwn = kTitle + kOwnTail;
const std::string kOther = kTitle + "MX19;SN22;WD24\r\nDate;V1\r\n;V\r\n";
const std::string kRow = "12/12/2026 17:30:05;230.15;0.8000;Ind.\r\n";
// Another recording's header and row: I1 alone.
const std::string kI1Log = kTitle + "MX19;SN22;WD24\r\nDate;I1\r\n;A\r\n12/12/2026 17:30:05;1.500\r\n";

TEST(LogHeaderDue, TheLastHeaderBlockOfAFileDecides) {
  ASSERT_EQ(LogHeaderBlock(kCsv, {"MX19", "SN22", "WD24"}, {{kV1, "V1"}, {kFP1, "FP1"}}), kOwn);
  const std::string longLine(200000, 'x');
  struct Case {
    const char* what;
    std::string content;
    bool due;
  } cases[] = {
      {"an empty file", "", true},
      {"rows without a header", kRow + kRow, true},
      {"its own header, rows after it", kOwn + kRow + kRow, false},
      {"its own header alone", kOwn, false},
      {"its own header, the last line without its end", kOwn.substr(0, kOwn.size() - 2), false},
      {"its own header with LF line ends", "Identifiant mat\xE9riel;Num\xE9ro d'appareil;Sch\xE9ma de branchement\n"
                                           "MX19;SN22;WD24\nDate;V1;FP1;\n;V;;\n", false},
      {"another header after its own", kOwn + kRow + kOther + kRow, true},
      {"its own header after another", kOther + kRow + kOwn + kRow, false},
      {"another device", kTitle + "MX19;SN23;WD24\r\nDate;V1;FP1;\r\n;V;;\r\n" + kRow, true},
      {"another diagram", kTitle + "MX19;SN22;WD45\r\nDate;V1;FP1;\r\n;V;;\r\n" + kRow, true},
      {"another unit line", kTitle + "MX19;SN22;WD24\r\nDate;V1;FP1;\r\n;kV;;\r\n" + kRow, true},
      {"a header cut short at the end", kOwn + kRow + kTitle + "MX19;SN22;WD24\r\n", true},
      {"its own header written with tabs", "Identifiant mat\xE9riel\tNum\xE9ro d'appareil\tSch\xE9ma de branchement\r\n"
                                           "MX19\tSN22\tWD24\r\nDate\tV1\tFP1\t\r\n\tV\t\t\r\n", true},
      {"a line whose first field only starts with the title",
       kOwn + kRow + "Identifiant mat\xE9rielle;MX19\r\nDate;V1\r\n;V\r\n\r\n", false},
      {"a very long line before its own header", longLine + "\r\n" + kOwn + kRow, false},
      {"a very long line whose first field is the title", kOwn + kRow + "Identifiant mat\xE9riel;" + longLine + "\r\n",
       true},
      {"a very long line inside the last header", kTitle + "MX19;SN22;WD24\r\n" + longLine + "\r\n;V;;\r\n", true},
      // The title line is the longest of the block: a line that goes on after it is another line.
      {"its title line with one more character, then its other lines", kTitleLine + "x\r\n" + kOwnTail, true},
      {"its title line with one more column, then its other lines", kTitleLine + ";Date\r\n" + kOwnTail, true},
      {"its own header across a read boundary", std::string(65530, 'r') + "\r\n" + kOwn + kRow, false},
      {"a file of zero bytes and texts", std::string("\0\0\xFF;\r\n", 6) + kOwn, false},
  };
  TempDir dir;
  for (const Case& c : cases) {
    const std::string path = dir.file("log.csv");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.content;
    EXPECT_EQ(LogFileHeaderDue(path, kOwn, kCsv), c.due) << c.what;
  }
  EXPECT_TRUE(LogFileHeaderDue(dir.file("missing.csv"), kOwn, kCsv)) << "a file that does not exist";
  // A tab-separated recording finds its own header written with tabs.
  const std::string tabs = LogHeaderBlock(kTxt, {"MX19", "SN22", "WD24"}, {{kV1, "V1"}, {kFP1, "FP1"}});
  std::ofstream(dir.file("log.txt"), std::ios::binary) << tabs << "12/12/2026\t230.15\t0.8000\tInd.\r\n";
  EXPECT_FALSE(LogFileHeaderDue(dir.file("log.txt"), tabs, kTxt));
}

// The blocks of a log as a spreadsheet reads a ";"-separated file: each header block's column names, and the rows
// that follow it.
struct Block {
  std::vector<std::string> identity, names, units;
  std::vector<std::vector<std::string>> rows;
};

std::vector<Block> Blocks(const std::string& text) {
  std::vector<Block> blocks;
  std::vector<std::string> lines = Split(text, "\r\n");
  EXPECT_EQ(lines.back(), "") << "the file ends with a line end";
  lines.pop_back();
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string> fields = Split(lines[i], ";");
    if (fields[0] == LoadResString(64)) {
      EXPECT_LE(i + 3, lines.size() - 1) << "a whole header block";
      blocks.push_back({Split(lines[i + 1], ";"), Split(lines[i + 2], ";"), Split(lines[i + 3], ";"), {}});
      i += 3;
    } else {
      EXPECT_FALSE(blocks.empty()) << "a row before any header: " << lines[i];
      if (!blocks.empty()) blocks.back().rows.push_back(fields);
    }
  }
  return blocks;
}

// Every row has as many fields as the column names of the header above it.
void ExpectRowsUnderTheirHeader(const std::vector<Block>& blocks) {
  for (size_t b = 0; b < blocks.size(); ++b) {
    EXPECT_EQ(blocks[b].names.size(), blocks[b].units.size()) << "block " << b;
    for (const std::vector<std::string>& row : blocks[b].rows)
      EXPECT_EQ(row.size(), blocks[b].names.size()) << "block " << b << ": " << row[0];
  }
}

class LogHeaderOnSim : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim_.ready());
    const TDateTime noon = 46368.5;  // 12/12/2026 12:00:00
    inst_.Clock = [noon] { return noon; };
    galva_.Clock = [noon] { return noon; };
    galva_.Setup = &setup_;
    TFrmGalva::LastTickResult = 0;
  }
  void TearDown() override {
    inst_.finish();
    galva_.finish();
  }
  // The instantaneous values window records `ticks` rows (the first at the start) in csv into the log.
  void RecordInst(int ticks) {
    inst_.load(&sim_.link(), &sim_.Device, &sim_.Images);
    inst_.FormActivate();
    inst_.BitBtnPauseClick();
    inst_.cbModeEnreg->setCurrentIndex(kLogModeCsv);
    inst_.cbModeEnregChange();
    inst_.EdFileName->setText(QString::fromStdString(log_));
    inst_.BitBtnRecordClick();
    for (int t = 1; t < ticks; ++t) inst_.TimerInstTimer();
    inst_.BitBtnPauseClick();
    inst_.finish();
  }
  // The gauge window opened on the device, paused, in csv on the log.
  void OpenGauges() {
    galva_.load(&sim_.link(), &sim_.Device, &sim_.Images);
    galva_.FormActivate();
    ASSERT_TRUE(galva_.TimerInst->isActive());
    galva_.BitBtnPauseClick();
    galva_.cbModeEnreg->setCurrentIndex(kLogModeCsv);
    emit galva_.cbModeEnreg->activated(kLogModeCsv);
    galva_.EdFileName->setText(QString::fromStdString(log_));
  }
  // The user changes gauge 8 to `id` in the set-up dialog and validates.
  void ChangeGaugeSet(QuantityId id) {
    QTimer answer;
    bool asked = false;
    QObject::connect(&answer, &QTimer::timeout, &setup_, [&] {
      if (!setup_.isVisible() || asked) return;
      asked = true;
      QComboBox* box = setup_.Rows[7].cbGrandeur;
      box->setCurrentIndex(box->findData(id));
      emit box->activated(box->currentIndex());
      setup_.BitBtnValider->click();
    });
    answer.start(10);
    galva_.BitBtnConfigurationClick();
    EXPECT_TRUE(asked);
  }
  TGalva& G(int i) { return *galva_.Gauges[static_cast<size_t>(i)]; }

  SimDevice sim_{{"--diagram", "WD24", "--serial", "SN22"}};
  TempDir dir_;
  std::string log_ = dir_.file("MX19_SN22.csv");
  TFrmInst inst_;
  TFrmGalvaSetup setup_;
  TFrmGalva galva_;
};

// The instantaneous values, then the gauges, then the gauges on another set, into one file: three header blocks,
// every row under its own.
TEST_F(LogHeaderOnSim, BothWindowsInTurnWriteEveryRowUnderItsOwnHeader) {
  RecordInst(3);
  G(2).SetScale(kP1, 4, 0, -1e6, 1e6);
  G(5).SetScaleQuad(kFP1, 4, 0, {0, 1.0}, {1, 1.0});
  OpenGauges();
  galva_.BitBtnRecordClick();
  galva_.TimerInstTimer();
  ChangeGaugeSet(kU31);  // while recording
  galva_.TimerInstTimer();
  galva_.BitBtnPauseClick();
  galva_.BitBtnRecordClick();  // a restart on the same set adds no header

  const std::vector<Block> blocks = Blocks(ReadAll(log_));
  ASSERT_EQ(blocks.size(), 3u);
  ExpectRowsUnderTheirHeader(blocks);
  EXPECT_EQ(blocks[0].identity, (std::vector<std::string>{"MX19", "SN22", "WD24"}));
  EXPECT_EQ(blocks[0].names[1], "V1");
  EXPECT_EQ(blocks[0].rows.size(), 3u);
  EXPECT_EQ(blocks[1].names, (std::vector<std::string>{"Date", "P1", "FP1", ""}));
  EXPECT_EQ(blocks[1].rows.size(), 2u);
  EXPECT_EQ(blocks[2].names, (std::vector<std::string>{"Date", "P1", "FP1", "", "U31"}));
  EXPECT_EQ(blocks[2].units, (std::vector<std::string>{"", "W", "", "", "V"}));
  EXPECT_EQ(blocks[2].rows.size(), 3u) << "the tick after the change, the restart's";
  for (const Block& b : blocks)
    for (const std::vector<std::string>& row : b.rows) EXPECT_EQ(row[0], "12/12/2026 12:00:00");
}

// The gauge window appends to a file whose last header names other columns: its own header first; a restart
// into the file adds none.
TEST_F(LogHeaderOnSim, TheGaugeWindowWritesItsHeaderUnderAnotherRecording) {
  std::ofstream(log_, std::ios::binary) << kI1Log;
  G(0).SetScale(kV1, 4, 0, 0, 400);
  OpenGauges();
  galva_.BitBtnRecordClick();
  galva_.BitBtnPauseClick();
  galva_.BitBtnRecordClick();
  std::vector<Block> blocks = Blocks(ReadAll(log_));
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[1].names, (std::vector<std::string>{"Date", "V1"}));
  EXPECT_EQ(blocks[1].rows.size(), 2u);

  // A gauge set validated unchanged while recording adds no header either.
  ChangeGaugeSet(kIdUnknown);
  blocks = Blocks(ReadAll(log_));
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[1].rows.size(), 3u);
}

// An opening that records from its first tick (the mode kept from the previous opening) into the default file,
// whose last header names other columns, writes its own header first.
TEST_F(LogHeaderOnSim, AnOpeningThatRecordsAtOnceWritesItsHeaderUnderAnotherRecording) {
  G(0).SetScale(kV1, 4, 0, 0, 400);
  OpenGauges();
  galva_.finish();
  const std::string defaultLog = ovr::LogFolder() + "/MX19_SN22";
  std::filesystem::create_directories(ovr::LogFolder());
  std::ofstream(defaultLog, std::ios::binary | std::ios::trunc) << kI1Log;
  galva_.load(&sim_.link(), &sim_.Device, &sim_.Images);
  galva_.FormActivate();
  ASSERT_EQ(galva_.EdFileName->text().toStdString(), defaultLog);
  const std::vector<Block> blocks = Blocks(ReadAll(defaultLog));
  std::filesystem::remove(defaultLog);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[1].names, (std::vector<std::string>{"Date", "V1"}));
  EXPECT_EQ(blocks[1].rows.size(), 1u);
}

// Without LogMultiMark the instantaneous values window still starts with its own header in a file whose last
// header is another's, and adds none to its own.
TEST_F(LogHeaderOnSim, WithoutMultiMarkTheInstantaneousWindowWritesItsHeaderUnderAnotherRecording) {
  std::ofstream(log_, std::ios::binary) << kI1Log;
  inst_.load(&sim_.link(), &sim_.Device, &sim_.Images);
  inst_.Settings.MultiMark = false;
  inst_.FormActivate();
  inst_.BitBtnPauseClick();
  inst_.cbModeEnreg->setCurrentIndex(kLogModeCsv);
  inst_.cbModeEnregChange();
  inst_.EdFileName->setText(QString::fromStdString(log_));
  inst_.BitBtnRecordClick();
  inst_.BitBtnPauseClick();
  inst_.BitBtnRecordClick();
  const std::vector<Block> blocks = Blocks(ReadAll(log_));
  ASSERT_EQ(blocks.size(), 2u);
  ExpectRowsUnderTheirHeader(blocks);
  EXPECT_EQ(blocks[1].names[1], "V1");
  EXPECT_EQ(blocks[1].rows.size(), 2u);
}

}  // namespace
}  // namespace ovr
