// The gauge window end to end against ovrel2-sim: activation, the poll feeding the gauges, errors, the set-up
// dialog opened when nothing is measurable, and the log.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "comm/TOvrel2.h"
#include "model/ResString.h"
#include "platform/DateTime.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/qt/QtText.h"
#include "resources/ImageList.h"
#include "resources/StatusKind.h"
#include "tests/common/TestEnv.h"
#include "tests/sim/DeviceSimLink.h"
#include "views/LogFileDialog.h"
#include "views/TDeviceStatusBar.h"
#include "views/TFrmGalva.h"
#include "views/TFrmGalvaSetup.h"
#include "views/TGalva.h"

namespace ovr {
namespace {

// Quantity ids the gauges are set to; the tests read the matching values back from
// device.MesureMap to check that each gauge got its own quantity.
constexpr QuantityId kV1 = 3100, kI1 = 3106, kP1 = 3109, kFP1 = 3121, kF = 3125, kPhiDeg = 3144;

// Binary mode keeps the CRLF line ends that Lines splits on; a file that cannot be opened yields
// an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Splits on "\r\n" only, and text after the last CRLF is dropped, so a row counts once its line
// end is written: "a\r\nb\r\n" gives {"a","b"}, "a\r\nb" gives {"a"}.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  return lines;
}

// The simulator (MX19 on diagram WD26) and the gauge window with its set-up dialog.
struct WindowCase : ::testing::Test {
  // Model and serial come back in the default log name MX19_SN22, and diagram WD26 is the one the
  // tests expect back as 3026.
  test::DeviceSimLink d{test::Transport::Tcp, {"--model", "MX19", "--serial", "SN22", "--diagram", "WD26"}};
  TOvrel2 device;
  ImageList images = MakeMainImageList();
  TFrmGalvaSetup setup;
  TFrmGalva window;

  WindowCase() {
    window.Setup = &setup;
    // A fixed clock makes the time stamp of every log row known in advance, so rows can be
    // compared exactly.
    window.Clock = [] { return EncodeDate(2026, 12, 12) + EncodeTime(17, 30, 5, 0); };
    // LastTickResult is static and outlives each window, so it is reset here or one test's last
    // poll result would leak into the next.
    TFrmGalva::LastTickResult = 0;
  }
  // Runs in every case, also after a failed assertion, so the window is always finished and hidden
  // before the simulator goes away.
  ~WindowCase() override {
    window.finish();
    window.hide();
  }
  // Gauges is indexed by size_t; the cast lets tests pass plain indices 0 to 7.
  TGalva& G(int i) { return *window.Gauges[static_cast<size_t>(i)]; }
  // Execute up to the end of the first activation, without the modal loop.
  void Open() {
    window.load(&d.link(), &device, &images);
    window.show();
    // Pumps events until the first activation has run, at most 50 rounds; the assertion then stops
    // Open instead of going on with an unactivated window.
    for (int i = 0; i < 50 && window.FirstActivate; ++i) QCoreApplication::processEvents();
    ASSERT_FALSE(window.FirstActivate);
  }
};

TEST_F(WindowCase, EightGaugesFollowTheDevice) {
  ASSERT_TRUE(d.ready());
  G(0).SetScale(kV1, 4, 0, 0, 400);
  G(1).SetScale(kI1, 4, 1, 0, 5);
  G(2).SetScale(kP1, 4, 0, -1e6, 1e6);
  G(3).SetScaleQuad(kFP1, 4, 0, {0, 1.0}, {1, 1.0});
  G(4).SetScale(kPhiDeg, 4, 0, 180, -180);
  G(5).SetScale(kF, 4, 0, 45, 55);
  G(6).SetScale(3148, 4, 0, 180, -180);  // not measured on WD26
  G(7).SetScale(3105, 4, 1, 0, 1);
  Open();
  // Only gauge 6, whose quantity this diagram does not measure, stays hidden; the seven others
  // show.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(G(i).Visible(), i != 6) << i;
  EXPECT_TRUE(window.TimerInst->isActive());
  EXPECT_TRUE(window.BitBtnPause->isEnabled());
  EXPECT_EQ(window.StatusBar->IconIndex(), kImgStatusOK);
  EXPECT_EQ(window.DeviceDiagram, 3026);
  // The default log path is the log folder plus model and serial, with no extension in this mode;
  // the folder must exist after activation.
  EXPECT_EQ(window.EdFileName->text().toStdString(), ovr::LogFolder() + "/MX19_SN22");
  EXPECT_TRUE(DirectoryExists(ovr::LogFolder()));
  // Gauges are compared with the device's own map, so the window shows values from the same poll
  // the device object holds.
  EXPECT_DOUBLE_EQ(G(0).Value, device.MesureMap.GetV(0));
  EXPECT_GT(G(0).Value, 0);
  EXPECT_EQ(G(3).QuadValue, device.MesureMap.GetFP(0));
  EXPECT_DOUBLE_EQ(G(4).Value, device.MesureMap.GetPhiDeg(0));
  EXPECT_TRUE(G(7).Alert);  // U31 far above 1 V

  // A new voltage reaches its gauge at the next tick.
  d.sim().Command("set 1280 0 23456");  // V1 = 234.56 V
  // Calling the tick slot directly polls once at once, without waiting for the timer.
  window.TimerInstTimer();
  EXPECT_DOUBLE_EQ(G(0).Value, 234.56);
}

TEST_F(WindowCase, NothingMeasurableOpensTheSetUpDialog) {
  ASSERT_TRUE(d.ready());
  G(0).SetScale(3148, 4, 0, 180, -180);
  bool asked = false;
  // The timer starts before Open because the set-up dialog is shown from inside the activation;
  // each 10 ms tick does nothing until the dialog is visible.
  QTimer answer;  // cancels the set-up dialog once it shows
  QObject::connect(&answer, &QTimer::timeout, &setup, [&] {
    if (!setup.isVisible()) return;
    asked = true;
    setup.BitBtnAnnuler->click();
  });
  answer.start(10);
  Open();
  EXPECT_TRUE(asked);
  // After cancelling, no gauge shows and polling never starts.
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(G(i).Visible());
  EXPECT_FALSE(window.TimerInst->isActive());
}

TEST_F(WindowCase, AFailedActivationLeavesTheGaugesHidden) {
  ASSERT_TRUE(d.ready());
  G(0).SetScale(kV1, 4, 0, 0, 400);
  // From now on the simulator answers every function-3 read with exception 2, so activation fails
  // at its first read.
  d.sim().Command("fault exception 2 fn=3");
  Open();
  EXPECT_FALSE(G(0).Visible());
  EXPECT_FALSE(window.TimerInst->isActive());
  EXPECT_EQ(window.StatusBar->IconIndex(), kImgStatusError);
  // The status text is the resource at 29999 plus the error number, here 5; a failed poll
  // elsewhere gives 7 and the text at 29999 + 7.
  EXPECT_EQ(window.StatusBar->Text(), ToQString(LoadResString(29999 + 5)));
}

TEST_F(WindowCase, AFailedFrequencyReadLeavesTheGaugesHidden) {
  ASSERT_TRUE(d.ready());
  G(0).SetScale(kV1, 4, 0, 0, 400);  // measurable on the device's diagram
  d.sim().Command("fault exception 2 fn=3 after=2 times=1");  // identification and metrology pass
  Open();
  const auto log = d.sim().Log();
  // Exactly three requests reach the device: the two that pass and the failing third; nothing is
  // sent after it.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_NE(log[2].request.find("03F878"), std::string::npos) << log[2].request;  // the frequency limitation
  EXPECT_FALSE(G(0).Visible());
  EXPECT_FALSE(window.TimerInst->isActive());
  EXPECT_EQ(window.StatusBar->IconIndex(), kImgStatusError);
  EXPECT_EQ(window.StatusBar->Text(), ToQString(LoadResString(29999 + 5)));
}

TEST_F(WindowCase, APollErrorStaysUpUntilTheNextResult) {
  ASSERT_TRUE(d.ready());
  G(0).SetScale(kV1, 4, 0, 0, 400);
  Open();
  // With the timer stopped, only the direct ticks poll, so the test controls each step.
  window.TimerInst->stop();
  const double before = G(0).Value;
  d.sim().Command("fault exception 4 times=1");
  window.TimerInstTimer();
  // Result 7 records the failed poll, and the gauge keeps its previous value rather than being
  // cleared.
  EXPECT_EQ(TFrmGalva::LastTickResult, 7);
  EXPECT_EQ(G(0).Value, before);
  EXPECT_EQ(window.StatusBar->IconIndex(), kImgStatusError);
  // Clearing the status lets the next tick show whether it paints a reading status or goes
  // straight to the result.
  window.SetStatus(skNone, 0);
  window.TimerInstTimer();  // no reading status after an error: the result comes straight
  EXPECT_EQ(window.StatusBar->IconIndex(), kImgStatusOK);
  EXPECT_EQ(TFrmGalva::LastTickResult, 0);
}

// The texts the status bar shows, one for each time it is painted.
struct ShownTexts : QObject {
  // Records the status text at each paint of the bar; returning false lets the bar paint as usual,
  // and a text replaced between two paints is never seen.
  TDeviceStatusBar* bar;
  std::vector<QString> texts;
  explicit ShownTexts(TDeviceStatusBar* b) : bar(b) { bar->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) texts.push_back(bar->Text());
    return false;
  }
};

TEST_F(WindowCase, AfterAPollErrorTheNextPollShowsNoReadingStatus) {
  ASSERT_TRUE(d.ready());
  G(0).SetScale(kV1, 4, 0, 0, 400);
  Open();
  window.TimerInst->stop();
  const QString reading = ToQString(LoadResString(29997));
  const QString failed = ToQString(LoadResString(29999 + 7));
  const QString ok = ToQString(LoadResString(29999 + 0));
  d.sim().Command("fault exception 4 times=1");
  window.TimerInstTimer();
  ASSERT_EQ(window.StatusBar->Text(), failed);
  // Installed after the failed tick, so it sees only what the later ticks paint.
  ShownTexts shown(window.StatusBar);
  window.TimerInstTimer();  // the error stays up while the device is read, until the result
  ASSERT_FALSE(shown.texts.empty());
  // Every paint but the last still shows the failure text: no reading text comes in between.
  for (size_t i = 0; i + 1 < shown.texts.size(); ++i) EXPECT_EQ(shown.texts[i], failed) << i;
  EXPECT_EQ(shown.texts.back(), ok);
  shown.texts.clear();
  window.TimerInstTimer();  // after a good poll: the reading status first
  ASSERT_FALSE(shown.texts.empty());
  EXPECT_EQ(shown.texts.front(), reading);
  EXPECT_EQ(shown.texts.back(), ok);
}

TEST_F(WindowCase, LogOfTheVisibleGaugesInCsv) {
  ASSERT_TRUE(d.ready());
  // The log has one column per visible gauge in gauge order, here P1 then FP1.
  G(2).SetScale(kP1, 4, 0, -1e6, 1e6);
  G(5).SetScaleQuad(kFP1, 4, 0, {0, 1.0}, {1, 1.0});
  Open();
  window.BitBtnPauseClick();
  // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so the test
  // emits it to run the window's handler; index 2 is the CSV mode, which adds the .csv extension.
  window.cbModeEnreg->setCurrentIndex(2);
  emit window.cbModeEnreg->activated(2);
  const std::string file = window.EdFileName->text().toStdString();
  EXPECT_EQ(file, ovr::LogFolder() + "/MX19_SN22.csv");
  // Removes the file of an earlier run so the header is written fresh.
  std::filesystem::remove(file);
  window.BitBtnRecordClick();
  window.TimerInstTimer();
  std::vector<std::string> lines = Lines(ReadAll(file));
  // Four header lines, then one row from the record click and one from the tick.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], LoadResString(64) + ";" + LoadResString(65) + ";" + LoadResString(66));
  EXPECT_EQ(lines[1], "MX19;SN22;" + LoadResString(3026));
  // FP1 takes two columns, its value and its quadrant, hence the trailing separator in the name
  // and unit rows.
  EXPECT_EQ(lines[2], "Date;P1;FP1;");
  EXPECT_EQ(lines[3], ";W;;");
  // rfind with position 0 is a starts-with test.
  EXPECT_EQ(lines[4].rfind("12/12/2026 17:30:05;", 0), 0u) << lines[4];
  const std::string quadrant = lines[4].substr(lines[4].rfind(';') + 1);
  EXPECT_TRUE(quadrant == "Ind." || quadrant == "Cap.") << lines[4];

  // Recording again into the existing file adds rows only.
  window.BitBtnPauseClick();
  window.BitBtnRecordClick();
  lines = Lines(ReadAll(file));
  // Recording into the existing file adds one row and no second header.
  EXPECT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[6].rfind("12/12/2026", 0), 0u);

  // A file deleted while recording comes back with its header.
  std::filesystem::remove(file);
  window.TimerInstTimer();
  lines = Lines(ReadAll(file));
  // The tick rewrites the four header lines before its one row.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2], "Date;P1;FP1;");
}

TEST_F(WindowCase, ARowThatCannotBeWrittenIsReportedUntilOneIsWrittenAgain) {
  ASSERT_TRUE(d.ready());
  G(0).SetScale(kV1, 4, 0, 0, 30000);
  Open();
  window.BitBtnPauseClick();
  window.cbModeEnreg->setCurrentIndex(2);
  emit window.cbModeEnreg->activated(2);
  const QString good = window.EdFileName->text();
  // A folder that does not exist, so no row can be written.
  window.EdFileName->setText(QString::fromStdString(ovr::LogFolder() + "/no such folder/gauges.csv"));
  window.BitBtnRecordClick();
  // Only the part before the first % is compared, since the rest of the text is filled in at run
  // time.
  const QString expected = ToQString(LoadResString(69001)).section('%', 0, 0);
  EXPECT_TRUE(window.StatusBar->Text().startsWith(expected)) << window.StatusBar->Text().toStdString();
  window.TimerInstTimer();
  EXPECT_TRUE(window.StatusBar->Text().startsWith(expected)) << "recording goes on, the error stays shown";
  window.EdFileName->setText(good);
  window.TimerInstTimer();
  // The next row that is written replaces the error with "OK".
  EXPECT_EQ(window.StatusBar->Text(), "OK");
  EXPECT_FALSE(ReadAll(good.toStdString()).empty());
}

TEST_F(WindowCase, AChosenCsvFileSelectsTheCsvMode) {
  test::TempDir dir;
  const std::string chosen = dir.file("gauges.CSV");
  // The file dialog is replaced by a responder returning the chosen path, then reset so later
  // tests get the normal dialog.
  SetLogFileDialogResponder([&](const LogFileDialogRequest&) { return QString::fromStdString(chosen); });
  window.BtnFileNameClick();
  SetLogFileDialogResponder(nullptr);
  // The upper-case .CSV extension still selects the CSV mode, so the extension is matched without
  // regard to case; LogFileName keeps only the file name.
  EXPECT_EQ(window.cbModeEnreg->currentIndex(), 2);
  EXPECT_EQ(window.EdFileName->text().toStdString(), chosen);
  EXPECT_EQ(window.LogFileName, "gauges.CSV");
}

TEST_F(WindowCase, ARecordingModeKeptFromThePreviousOpeningRecordsAtOnce) {
  ASSERT_TRUE(d.ready());
  G(0).SetScale(kV1, 4, 0, 0, 400);
  Open();
  window.BitBtnPauseClick();
  window.cbModeEnreg->setCurrentIndex(2);
  emit window.cbModeEnreg->activated(2);
  // Finishing and hiding ends the first opening; the CSV mode is kept, and the second Open writes
  // a row with no record click.
  window.finish();
  window.hide();
  const std::string file = ovr::LogFolder() + "/MX19_SN22";  // the default path has no extension
  std::filesystem::remove(file);
  Open();
  const std::vector<std::string> lines = Lines(ReadAll(file));
  ASSERT_EQ(lines.size(), 5u);
  // V1 takes one column, so this row has no trailing separator.
  EXPECT_EQ(lines[2], "Date;V1");
}

TEST_F(WindowCase, GaugesComeBackFromTheProgramIniFile) {
  test::TempDir dir;
  IniFile ini(dir.file("p.ini"));
  G(4).SetScale(kF, 4, 1, 45, 55);
  // Round trip through an ini file in a temporary folder into a fresh window: visibility,
  // quantity, type and position must come back.
  window.SaveGauges(ini);
  TFrmGalva other;
  other.LoadGauges(ini);
  EXPECT_TRUE(other.Gauges[4]->Visible());
  EXPECT_FALSE(other.Gauges[0]->Visible());
  EXPECT_EQ(other.Gauges[4]->IdStrGrd, kF);
  EXPECT_EQ(other.Gauges[4]->Type, 1);
  // Gauge 3 ends the first row of the layout at x 676, and gauge 4 starts the second row at y 385.
  EXPECT_EQ(other.Gauges[3]->geometry(), QRect(676, 50, 224, 334));
  EXPECT_EQ(other.Gauges[4]->geometry(), QRect(1, 385, 224, 334));
}

}  // namespace
}  // namespace ovr
