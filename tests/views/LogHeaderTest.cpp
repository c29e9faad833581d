// Rows are never appended under another recording's header: before a window appends rows to an existing log it
// looks at the file's last header block, and writes its own first unless that block is its own. The decision on
// real files, then both windows against ovrel2-sim, one after the other into the same file, by every road that
// leads a window to write rows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "common/TestEnv.h"
#include "model/ResString.h"
#include "platform/Paths.h"
#include "tests/views/FileText.h"
#include "tests/views/SimDevice.h"
#include "views/LogFileDialog.h"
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

// The blocks of a log as a spreadsheet reads it: each header block's column names, and the rows that follow it,
// split by the block's separator (a TAB when its title line holds one, else ";").
struct Block {
  std::vector<std::string> identity, names, units;
  std::vector<std::vector<std::string>> rows;
};

std::vector<Block> Blocks(const std::string& text) {
  std::vector<Block> blocks;
  std::vector<std::string> lines = Split(text, "\r\n");
  EXPECT_EQ(lines.back(), "") << "the file ends with a line end";
  lines.pop_back();
  std::string sep = ";";
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with(LoadResString(64))) {
      EXPECT_LE(i + 3, lines.size() - 1) << "a whole header block";
      sep = lines[i].find('\t') != std::string::npos ? "\t" : ";";
      blocks.push_back({Split(lines[i + 1], sep), Split(lines[i + 2], sep), Split(lines[i + 3], sep), {}});
      i += 3;
    } else {
      EXPECT_FALSE(blocks.empty()) << "a row before any header: " << lines[i];
      if (!blocks.empty()) blocks.back().rows.push_back(Split(lines[i], sep));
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

// The roads by which a window comes to write rows into the log that both windows default to (csv): a start of a
// recording, or, while polling with the mode list enabled (after an opening that followed a pause, or in the gauge
// window after a gauge set validated while paused), a mode chosen from the list, or a file typed into the field or
// chosen with "...". Every road writes two rows into the log.
enum class Road {
  InstStarts,              // the instantaneous values window: csv chosen while paused, the record button, a pause
  InstModeWhilePolling,    // an opening after a pause: csv chosen from the list while polling
  InstTypedWhilePolling,   // the same, its rows going to another file first; then the log's path typed
  InstChosenWhilePolling,  // an opening after one paused in csv: the log chosen with "..." (which sets csv)
  InstModeOffAndOn,        // the same, a row; no mode chosen, a tick; csv again (the same file), a row
  GaugesStart,
  GaugesModeWhilePolling,
  GaugesTypedWhilePolling,
  GaugesChosenWhilePolling,  // csv chosen while polling, a row into another file chosen with "..."; then the log
  GaugesModeAfterASetUp,     // paused, a gauge set validated (the poll starts again), csv chosen from the list
  GaugesSeparatorChanged,    // txt chosen while polling, the log's path typed, a row; csv, which names the same file
};

struct Order {
  const char* name;
  std::vector<Road> roads;  // one after the other, each window closed after its road
  bool multiMark;           // LogMultiMark of the instantaneous values window
  const char* blocks;       // the header blocks the log holds at the end: 'I' instantaneous values, 'G' gauges
};

void PrintTo(const Order& order, std::ostream* out) { *out << order.name; }

// With `LogMultiMark` true the instantaneous values window writes its block at each of these moments, whatever
// the file holds; a window finding its own block last adds none otherwise.
const Order kOrders[] = {
    {"GaugesThenInstChoosingTheMode", {Road::GaugesStart, Road::InstModeWhilePolling}, true, "GI"},
    {"GaugesThenInstChoosingTheModeWithoutMultiMark", {Road::GaugesStart, Road::InstModeWhilePolling}, false, "GI"},
    {"GaugesThenInstTypingTheFile", {Road::GaugesStart, Road::InstTypedWhilePolling}, true, "GI"},
    {"GaugesThenInstTypingTheFileWithoutMultiMark", {Road::GaugesStart, Road::InstTypedWhilePolling}, false, "GI"},
    {"GaugesThenInstChoosingTheFile", {Road::GaugesStart, Road::InstChosenWhilePolling}, false, "GI"},
    {"InstThenGaugesChoosingTheMode", {Road::InstStarts, Road::GaugesModeWhilePolling}, true, "IG"},
    {"InstThenGaugesTypingTheFile", {Road::InstStarts, Road::GaugesTypedWhilePolling}, true, "IG"},
    {"InstThenGaugesChoosingTheFile", {Road::InstStarts, Road::GaugesChosenWhilePolling}, true, "IG"},
    {"InstThenGaugesChoosingTheModeAfterASetUp", {Road::InstStarts, Road::GaugesModeAfterASetUp}, true, "IG"},
    {"InstThenGaugesChangingTheSeparator", {Road::InstStarts, Road::GaugesSeparatorChanged}, true, "IGG"},
    // The gauge window comes back to the file it recorded last, in a new opening.
    {"GaugesInstAndGaugesChoosingTheModeAgain",
     {Road::GaugesModeWhilePolling, Road::InstModeWhilePolling, Road::GaugesModeWhilePolling}, true, "GIG"},
    // The instantaneous values window comes back to the file it recorded last, in a new opening.
    {"InstGaugesAndInstChoosingTheFileAgain", {Road::InstStarts, Road::GaugesStart, Road::InstChosenWhilePolling},
     false, "IGI"},
    {"EachWindowInTurnThroughTheList",
     {Road::InstModeWhilePolling, Road::GaugesModeWhilePolling, Road::InstTypedWhilePolling,
      Road::GaugesTypedWhilePolling, Road::InstChosenWhilePolling, Road::GaugesChosenWhilePolling,
      Road::InstModeOffAndOn, Road::GaugesModeAfterASetUp},
     false, "IGIGIGIG"},
    {"GaugesAgainIntoTheirOwnBlock",
     {Road::GaugesStart, Road::GaugesModeWhilePolling, Road::GaugesTypedWhilePolling, Road::GaugesChosenWhilePolling,
      Road::GaugesModeAfterASetUp},
     true, "G"},
    {"InstAgainIntoItsOwnBlockWithoutMultiMark",
     {Road::InstStarts, Road::InstModeWhilePolling, Road::InstTypedWhilePolling, Road::InstChosenWhilePolling,
      Road::InstModeOffAndOn},
     false, "I"},
    {"InstAgainIntoItsOwnBlockWithMultiMark",
     {Road::InstStarts, Road::InstModeWhilePolling, Road::InstTypedWhilePolling, Road::InstChosenWhilePolling},
     true, "IIII"},
    {"InstModeOffAndOnWithMultiMark", {Road::InstModeOffAndOn}, true, "II"},
};

class LogHeaderRoads : public LogHeaderOnSim, public ::testing::WithParamInterface<Order> {
 protected:
  void SetUp() override {
    LogHeaderOnSim::SetUp();
    G(2).SetScale(kP1, 4, 0, -1e6, 1e6);
    G(5).SetScaleQuad(kFP1, 4, 0, {0, 1.0}, {1, 1.0});
    std::filesystem::remove(shared_);
  }
  void TearDown() override {
    SetLogFileDialogResponder(nullptr);
    LogHeaderOnSim::TearDown();
    std::filesystem::remove(shared_);
  }

  // The user picks a mode from an enabled list.
  static void Choose(QComboBox* list, int mode) {
    ASSERT_TRUE(list->isEnabled());
    list->setCurrentIndex(mode);
    emit list->activated(mode);
  }
  // The user types a path into an enabled field, in place of its text.
  static void Type(QLineEdit* field, const std::string& path) {
    ASSERT_TRUE(field->isEnabled());
    field->selectAll();
    QTest::keyClicks(field, QString::fromStdString(path));
    ASSERT_EQ(field->text().toStdString(), path);
  }
  // The user chooses a path in the save dialog of an enabled "..." button.
  static void ChooseFile(QPushButton* button, const std::string& path) {
    ASSERT_TRUE(button->isEnabled());
    SetLogFileDialogResponder([path](const LogFileDialogRequest&) { return QString::fromStdString(path); });
    button->click();
    SetLogFileDialogResponder(nullptr);
  }

  void OpenInst() {
    inst_.load(&sim_.link(), &sim_.Device, &sim_.Images);
    inst_.Settings.MultiMark = GetParam().multiMark;
    inst_.FormActivate();
    ASSERT_TRUE(inst_.TimerInst->isActive());
  }
  void OpenGauges() {
    galva_.load(&sim_.link(), &sim_.Device, &sim_.Images);
    galva_.FormActivate();
    ASSERT_TRUE(galva_.TimerInst->isActive());
  }
  // While polling, csv chosen from the list writes into the log; or the rows go to another file first, typed or
  // chosen with "...", and then the log is typed or chosen.
  enum class FileBy { List, Typing, Dialog };
  template <typename Window>
  void ModeThenFile(Window& w, FileBy by) {
    ASSERT_TRUE(w.TimerInst->isActive());
    Choose(w.cbModeEnreg, kLogModeCsv);
    ASSERT_EQ(w.EdFileName->text().toStdString(), shared_);
    if (by != FileBy::List) {
      for (const std::string& path : {dir_.file("elsewhere.csv"), shared_}) {
        if (by == FileBy::Typing) Type(w.EdFileName, path);
        if (by == FileBy::Dialog) ChooseFile(w.BtnFileName, path);
        ASSERT_EQ(w.EdFileName->text().toStdString(), path);
        w.TimerInstTimer();
      }
    } else {
      w.TimerInstTimer();
    }
    w.TimerInstTimer();
  }
  // The gauge window is left paused without a mode, so that its next opening does not record at once.
  void CloseGauges() {
    galva_.BitBtnPauseClick();
    Choose(galva_.cbModeEnreg, kLogModeInactive);
    galva_.finish();
  }

  void Take(Road road) {
    switch (road) {
      case Road::InstStarts:
        OpenInst();
        inst_.BitBtnPauseClick();
        Choose(inst_.cbModeEnreg, kLogModeCsv);
        inst_.BitBtnRecordClick();
        inst_.TimerInstTimer();
        inst_.BitBtnPauseClick();
        break;
      case Road::InstModeWhilePolling:
      case Road::InstTypedWhilePolling:
        OpenInst();
        inst_.BitBtnPauseClick();
        inst_.finish();
        OpenInst();
        ModeThenFile(inst_, road == Road::InstTypedWhilePolling ? FileBy::Typing : FileBy::List);
        break;
      case Road::InstChosenWhilePolling:
        OpenInst();
        // The file controls stay enabled after an opening paused in a recording mode; when the last one was not,
        // one is first.
        if (!inst_.BtnFileName->isEnabled()) {
          inst_.BitBtnPauseClick();
          Choose(inst_.cbModeEnreg, kLogModeCsv);
          inst_.finish();
          OpenInst();
        }
        ASSERT_EQ(inst_.cbModeEnreg->currentIndex(), kLogModeInactive);
        ChooseFile(inst_.BtnFileName, shared_);
        ASSERT_EQ(inst_.cbModeEnreg->currentIndex(), kLogModeCsv);
        inst_.TimerInstTimer();
        inst_.TimerInstTimer();
        break;
      case Road::InstModeOffAndOn:
        OpenInst();
        inst_.BitBtnPauseClick();
        inst_.finish();
        OpenInst();
        Choose(inst_.cbModeEnreg, kLogModeCsv);
        inst_.TimerInstTimer();
        Choose(inst_.cbModeEnreg, kLogModeInactive);
        inst_.TimerInstTimer();
        Choose(inst_.cbModeEnreg, kLogModeCsv);
        inst_.TimerInstTimer();
        break;
      case Road::GaugesStart:
        OpenGauges();
        galva_.BitBtnPauseClick();
        Choose(galva_.cbModeEnreg, kLogModeCsv);
        galva_.BitBtnRecordClick();
        galva_.TimerInstTimer();
        CloseGauges();
        break;
      case Road::GaugesModeWhilePolling:
      case Road::GaugesTypedWhilePolling:
      case Road::GaugesChosenWhilePolling:
        OpenGauges();
        galva_.BitBtnPauseClick();
        galva_.finish();
        OpenGauges();
        ModeThenFile(galva_, road == Road::GaugesTypedWhilePolling    ? FileBy::Typing
                             : road == Road::GaugesChosenWhilePolling ? FileBy::Dialog
                                                                      : FileBy::List);
        CloseGauges();
        break;
      case Road::GaugesSeparatorChanged:
        OpenGauges();
        galva_.BitBtnPauseClick();
        galva_.finish();
        OpenGauges();
        Choose(galva_.cbModeEnreg, 1);
        Type(galva_.EdFileName, shared_);
        galva_.TimerInstTimer();
        Choose(galva_.cbModeEnreg, kLogModeCsv);
        ASSERT_EQ(galva_.EdFileName->text().toStdString(), shared_);
        galva_.TimerInstTimer();
        CloseGauges();
        break;
      case Road::GaugesModeAfterASetUp:
        OpenGauges();
        galva_.BitBtnPauseClick();
        ChangeGaugeSet(kIdUnknown);
        ModeThenFile(galva_, FileBy::List);
        CloseGauges();
        break;
    }
    inst_.finish();
  }

  const std::string shared_ = ovr::LogFolder() + "/MX19_SN22.csv";
};

// Whatever the order and the road, every row of the log is under the header block of the window that wrote it.
TEST_P(LogHeaderRoads, EveryRowIsUnderItsOwnWindowsHeader) {
  const Order& order = GetParam();
  for (Road road : order.roads) {
    Take(road);
    if (HasFatalFailure()) return;
  }
  const std::vector<Block> blocks = Blocks(ReadAll(shared_));
  ExpectRowsUnderTheirHeader(blocks);
  std::string kinds;
  size_t rows = 0;
  for (const Block& b : blocks) {
    const bool gauges = b.names == std::vector<std::string>{"Date", "P1", "FP1", ""};
    kinds += gauges ? 'G' : b.names.size() > 1 && b.names[1] == "V1" ? 'I' : '?';
    EXPECT_FALSE(b.rows.empty()) << "a header without rows";
    rows += b.rows.size();
  }
  EXPECT_EQ(kinds, order.blocks);
  EXPECT_EQ(rows, 2 * order.roads.size());
}

INSTANTIATE_TEST_SUITE_P(Orders, LogHeaderRoads, ::testing::ValuesIn(kOrders),
                         [](const ::testing::TestParamInfo<Order>& info) { return info.param.name; });

}  // namespace
}  // namespace ovr
