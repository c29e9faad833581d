// The instantaneous values window: its recording controls, and end to end against ovrel2-sim over TCP: the poll,
// the table, the log file and a fault in the middle of polling.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <fstream>

#include "common/TestEnv.h"
#include "comm/ResultCode.h"
#include "controls/TStringGridList.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"
#include "platform/StringUtils.h"
#include "platform/qt/QtText.h"
#include "views/DeviceExchange.h"
#include "views/LogFileDialog.h"
#include "views/TFrmInst.h"
#include "views/TDeviceStatusBar.h"
#include "tests/views/FileText.h"
#include "tests/views/SimDevice.h"

namespace ovr {
namespace {

using test::ReadAll;
using test::SimDevice;
using test::Split;
using test::TempDir;

// The row of a quantity in the table, -1 when it is not listed.
int RowOf(TFrmInst& w, const char* name) {
  // Row 0 holds the column titles, so the search starts at row 1; the name is matched against
  // column 0.
  for (int row = 1; row < w.StringGridList1->RowCount(); ++row)
    if (w.StringGridList1->Cells(0, row) == name) return row;
  return -1;
}

TEST(FrmInst, WithoutALinkTheActivationFailsAndNoPollRuns) {
  TFrmInst w;
  w.load(nullptr, nullptr, nullptr);
  w.FormActivate();
  // With no link given to load, activation stops at the port check: the status bar shows that
  // result and no timer starts.
  EXPECT_EQ(ToAnsi(w.StatusBar->Text()), ResultText(rc::PortUndefined));
  EXPECT_FALSE(w.TimerInst->isActive());
  EXPECT_FALSE(w.BitBtnPause->isEnabled());
  // The table keeps only its title row and one empty row when no quantity list was read.
  EXPECT_EQ(w.StringGridList1->RowCount(), 2);
  EXPECT_EQ(ToAnsi(w.StringGridList1->Cells(2, 0)), "Unit\xE9/Quadrant");
  EXPECT_TRUE(w.BitBtnClose->isEnabled());
}

TEST(FrmInst, ModeChangeSetsTheExtensionAndTheStartButton) {
  TFrmInst w;
  w.load(nullptr, nullptr, nullptr);
  w.LogFileName = "MX19_O2A0012345.txt";
  // Mode 2 rewrites the file name from LogFileName, swapping its extension for csv and putting it
  // in the Log folder.
  w.cbModeEnreg->setCurrentIndex(2);
  w.cbModeEnregChange();
  EXPECT_TRUE(w.EdFileName->text().endsWith("/Log/MX19_O2A0012345.csv"));
  EXPECT_TRUE(w.BtnFileName->isEnabled());
  EXPECT_FALSE(w.BitBtnRun->isVisibleTo(&w));
  EXPECT_TRUE(w.BitBtnRecord->isVisibleTo(&w));
  // Mode 0 keeps the name without an extension and disables the edit, and the start button takes
  // the place of the record button.
  w.cbModeEnreg->setCurrentIndex(0);
  w.cbModeEnregChange();
  EXPECT_TRUE(w.EdFileName->text().endsWith("/Log/MX19_O2A0012345."));
  EXPECT_FALSE(w.EdFileName->isEnabled());
  EXPECT_TRUE(w.BitBtnRun->isVisibleTo(&w));
}

TEST(FrmInst, ChoosingACsvFileSelectsTheCsvMode) {
  TFrmInst w;
  w.load(nullptr, nullptr, nullptr);
  w.EdFileName->setText("/data/logs/mesure.txt");
  std::vector<LogFileDialogRequest> requests;
  // The responder stands in for the file dialog, records what it was asked and answers with a csv
  // path in upper case.
  SetLogFileDialogResponder([&](const LogFileDialogRequest& r) -> std::optional<QString> {
    requests.push_back(r);
    return QString("/data/other/Essai.CSV");
  });
  w.BtnFileNameClick();
  // Cleared at once, so no later test receives this answer.
  SetLogFileDialogResponder(nullptr);
  ASSERT_EQ(requests.size(), 1u);
  // The request is built from the edit's text: its folder with a trailing slash, its file name,
  // and the txt suffix and filter 1 of its extension.
  EXPECT_EQ(requests[0].folder, "/data/logs/");
  EXPECT_EQ(requests[0].fileName, "mesure.txt");
  EXPECT_EQ(requests[0].defaultSuffix, "txt");
  EXPECT_EQ(requests[0].filterIndex, 1);
  EXPECT_EQ(w.EdFileName->text(), "/data/other/Essai.CSV");
  // The chosen extension picks the mode whatever its case, and LogFileName keeps only the file
  // name.
  EXPECT_EQ(w.cbModeEnreg->currentIndex(), 2);
  EXPECT_EQ(w.LogFileName, "Essai.CSV");
}

class FrmInstOnSim : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim_.ready());
    // Each call to the clock advances it by one second, a day being 86400 seconds, so every
    // timestamp is a whole second after the start.
    window_.Clock = [this] { return now_ += 1.0 / 86400; };
    window_.load(&sim_.link(), &sim_.Device, &sim_.Images);
    window_.FormActivate();
  }
  // finish runs after every test, including FinishStopsThePollAndClosesTheLink, where it has
  // already run once.
  void TearDown() override { window_.finish(); }

  // Starts recording in a mode into a file of the temporary folder.
  void Record(int mode, const std::string& name) {
    window_.BitBtnPauseClick();
    window_.cbModeEnreg->setCurrentIndex(mode);
    window_.cbModeEnregChange();
    // The path is set after cbModeEnregChange, because that call rewrites EdFileName from
    // LogFileName and the mode.
    window_.EdFileName->setText(QString::fromStdString(dir_.file(name)));
    window_.BitBtnRecordClick();
  }

  SimDevice sim_{{"--diagram", "WD26", "--serial", "O2A0012345"}};
  TFrmInst window_;
  TempDir dir_;
  TDateTime now_ = 46368.5;  // 12/12/2026 12:00:00
};

TEST_F(FrmInstOnSim, ListsEveryQuantityOfTheDiagramAndPolls) {
  TFrmInst& w = window_;
  // WD26 with firmware 1.12: V1 .. phi t (rad), then I1 .. phi t (deg) in their signed and degree forms.
  EXPECT_EQ(w.QuantityList.size(), 42u);
  // One row per quantity plus the title row.
  EXPECT_EQ(w.StringGridList1->RowCount(), 43);
  EXPECT_TRUE(w.TimerInst->isActive());
  EXPECT_TRUE(w.BitBtnPause->isEnabled());
  EXPECT_EQ(ToAnsi(w.StatusBar->Text()), "OK");
  EXPECT_TRUE(w.EdFileName->text().endsWith("/Log/MX19_O2A0012345"));
  for (int row = 1; row < w.StringGridList1->RowCount(); ++row)
    EXPECT_FALSE(w.StringGridList1->Cells(1, row).isEmpty()) << w.StringGridList1->Cells(0, row).toStdString();

  // V1 12345.6 V and FP1 0.9 capacitive, held by the simulator.
  ASSERT_EQ(sim_.sim().Command("set 0x0500 0x0012 0xD680"), "ok");
  ASSERT_EQ(sim_.sim().Command("set 0x052C 9000 1"), "ok");
  // A single tick polls the values that were just set and fills the table.
  w.TimerInstTimer();
  const int v1 = RowOf(w, "V1"), fp1 = RowOf(w, "FP1");
  // With display type 0 the volts are scaled to kV and shown to three decimals; type 1 shows the
  // full value in V with thousands separators.
  EXPECT_EQ(w.StringGridList1->Cells(1, v1), "12.346");
  EXPECT_EQ(w.StringGridList1->Cells(2, v1), "kV");
  EXPECT_EQ(w.StringGridList1->Cells(1, fp1), "0.9000");
  EXPECT_EQ(w.StringGridList1->Cells(2, fp1), "Cap.");
  w.cbTypeAffiche->setCurrentIndex(1);
  w.TimerInstTimer();
  EXPECT_EQ(w.StringGridList1->Cells(1, v1), "12,345.60");
  EXPECT_EQ(w.StringGridList1->Cells(2, v1), "V");
}

TEST_F(FrmInstOnSim, RecordsFiveSecondsIntoACsvThatReadsBack) {
  TFrmInst& w = window_;
  Record(2, "mesures.csv");
  // Four ticks give five rows, so starting the recording writes a row of its own.
  for (int tick = 0; tick < 4; ++tick) w.TimerInstTimer();
  const std::vector<std::string> lines = Split(ReadAll(dir_.file("mesures.csv")), "\r\n");
  ASSERT_EQ(lines.size(), 4u + 5u + 1u);  // header, five rows, nothing after the last line end
  EXPECT_EQ(lines[0], "Identifiant mat\xE9riel;Num\xE9ro d'appareil;Sch\xE9ma de branchement");
  EXPECT_EQ(lines[1], "MX19;O2A0012345;WD26");
  const std::vector<std::string> names = Split(lines[2], ";");
  const std::vector<std::string> units = Split(lines[3], ";");
  ASSERT_EQ(names.size(), units.size());
  EXPECT_EQ(names[0], "Date");
  EXPECT_EQ(names[1], "V1");
  EXPECT_EQ(units[1], "V");
  EXPECT_EQ(lines.back(), "");
  for (int row = 0; row < 5; ++row) {
    const std::vector<std::string> fields = Split(lines[4 + static_cast<size_t>(row)], ";");
    ASSERT_EQ(fields.size(), names.size()) << row;
    // The timestamps run from one to five seconds after the start, since every row reads the clock
    // once.
    EXPECT_EQ(fields[0], "12/12/2026 12:00:0" + std::to_string(row + 1));
    for (size_t f = 1; f < fields.size(); ++f) {
      // Power factor quadrants are written as text, so they are skipped by the number check.
      if (fields[f] == "Ind." || fields[f] == "Cap.") continue;
      double value = 0;
      EXPECT_TRUE(TryStrToFloat(fields[f], value)) << names[f] << " " << fields[f];
    }
  }
}

TEST_F(FrmInstOnSim, AFaultMidPollEmptiesTheCellsAndTheNextTickRecovers) {
  TFrmInst& w = window_;
  Record(1, "fault.txt");
  ASSERT_EQ(sim_.sim().Command("fault silence times=2"), "ok");
  // The silenced device makes this poll fail: its cells are emptied, its status is shown, and the
  // timer keeps running so the next tick can retry.
  w.TimerInstTimer();
  const int v1 = RowOf(w, "V1");
  EXPECT_TRUE(w.StringGridList1->Cells(1, v1).isEmpty());
  EXPECT_TRUE(w.StringGridList1->Cells(2, v1).isEmpty());
  EXPECT_EQ(ToAnsi(w.StatusBar->Text()), ResultText(rc::CommFailure));
  EXPECT_TRUE(w.TimerInst->isActive());
  w.TimerInstTimer();
  EXPECT_FALSE(w.StringGridList1->Cells(1, v1).isEmpty());
  EXPECT_EQ(ToAnsi(w.StatusBar->Text()), "OK");

  // The failed row keeps its place with empty fields; the rows around it hold values.
  const std::vector<std::string> lines = Split(ReadAll(dir_.file("fault.txt")), "\r\n");
  // The rows are the one written at the start, the failed tick and the recovered tick.
  ASSERT_EQ(lines.size(), 4u + 3u + 1u);
  EXPECT_EQ(Split(lines[5], "\t")[1], "");
  EXPECT_NE(Split(lines[4], "\t")[1], "");
  EXPECT_NE(Split(lines[6], "\t")[1], "");
  // The failed row keeps as many tab-separated fields as the good ones, so the columns stay
  // aligned.
  EXPECT_EQ(Split(lines[5], "\t").size(), Split(lines[6], "\t").size());
}

TEST_F(FrmInstOnSim, ARowThatCannotBeWrittenStaysReportedUntilOneIsWritten) {
  TFrmInst& w = window_;
  // The folder does not exist, so the first row already fails when recording starts.
  Record(1, "missing/folder.txt");
  EXPECT_TRUE(w.StatusBar->Text().startsWith("Ecriture du fichier d'enregistrement impossible"));
  w.TimerInstTimer();
  EXPECT_TRUE(w.StatusBar->Text().contains("missing/folder.txt"));
  w.EdFileName->setText(QString::fromStdString(dir_.file("folder.txt")));
  // The new path is read again at this tick; once a row is written the error is cleared.
  w.TimerInstTimer();
  EXPECT_EQ(ToAnsi(w.StatusBar->Text()), "OK");
}

TEST_F(FrmInstOnSim, ATickWhileAnotherExchangeRunsIsSkipped) {
  sim_.sim().ClearLog();
  {
    // While this guard lives Running() is set, so the tick returns without sending any request to
    // the simulator.
    const DeviceExchange running;
    window_.TimerInstTimer();
  }
  EXPECT_EQ(sim_.sim().Log().size(), 0u);
  window_.TimerInstTimer();
  // Once the guard is gone, a tick sends exactly one request.
  EXPECT_EQ(sim_.sim().Log().size(), 1u);
}

TEST_F(FrmInstOnSim, FinishStopsThePollAndClosesTheLink) {
  window_.finish();
  EXPECT_FALSE(window_.TimerInst->isActive());
  // finish also closes the link.
  EXPECT_FALSE(sim_.link().IsOpen());
}

}  // namespace
}  // namespace ovr
