/*
 * Runs the galvanometer window: a toolbar with the recording controls, and gauges laid out four
 * per row beneath it. Execute calls load, shows the dialog modally, then closes the link. The
 * first show schedules FormActivate, which opens the link and reads identity, parameters and
 * frequency limit. It builds the list of measurable quantities, shows only gauges bound to one,
 * and then starts the one-second poll or opens the setup dialog. Each tick reads the measure map,
 * feeds each visible gauge and, when a recording mode is chosen, appends a row to the log file.
 */
#include "views/TFrmGalva.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QShowEvent>
#include <QTimer>

#include "comm/RegisterMapWords.h"
#include "comm/TOvrel2.h"
#include "controls/FormFont.h"
#include "model/DeviceModels.h"
#include "model/Diagrams.h"
#include "model/Quantities.h"
#include "model/ResString.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/qt/QtText.h"
#include "resources/StatusKind.h"
#include "views/ButtonGlyphs.h"
#include "views/DeviceExchange.h"
#include "views/LogFileChoice.h"
#include "views/RecordingControls.h"
#include "views/QuantityValues.h"
#include "views/TDeviceStatusBar.h"
#include "views/TFrmGalvaSetup.h"
#include "views/TGalva.h"

namespace ovr {

namespace {

QPushButton* AddButton(QWidget* parent, const char* name, const QString& text, const QRect& where) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setGeometry(where);
  // A QPushButton in a QDialog is auto-default by default; turning that off keeps Enter from
  // clicking a toolbar button.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

TFrmGalva::TFrmGalva(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmGalva");
  setWindowTitle(QString::fromUtf8("Galvanomètre"));
  setFont(FormFont());
  resize(920, 760);
  setMinimumSize(920, 660);

  PTopInst = new QWidget(this);
  PTopInst->setObjectName("PTopInst");
  PTopInst->setGeometry(0, 0, 920, 49);
  StatusBar = new TDeviceStatusBar(PTopInst);
  StatusBar->setObjectName("StatusBar");
  StatusBar->setGeometry(8, 0, 489, 22);
  BitBtnRun = AddButton(PTopInst, "BitBtnRun", QString(), QRect(8, 24, 25, 25));
  BitBtnRun->setIcon(RunGlyph());
  BitBtnRun->setEnabled(false);
  // Shares the Run button's place and starts hidden.
  BitBtnRecord = AddButton(PTopInst, "BitBtnRecord", QString(), QRect(8, 24, 25, 25));
  BitBtnRecord->setIcon(RecordGlyph());
  BitBtnRecord->hide();
  BitBtnPause = AddButton(PTopInst, "BitBtnPause", QString(), QRect(32, 24, 25, 25));
  BitBtnPause->setIcon(PauseGlyph());
  cbModeEnreg = new QComboBox(PTopInst);
  cbModeEnreg->setObjectName("cbModeEnreg");
  cbModeEnreg->setGeometry(72, 24, 169, 22);
  for (const AnsiString& text : LogModeTexts()) cbModeEnreg->addItem(ToQString(text));
  cbModeEnreg->setCurrentIndex(kLogModeInactive);
  cbModeEnreg->setEnabled(false);
  BtnFileName = AddButton(PTopInst, "BtnFileName", "...", QRect(240, 24, 25, 22));
  BtnFileName->setEnabled(false);
  EdFileName = new QLineEdit(PTopInst);
  EdFileName->setObjectName("EdFileName");
  EdFileName->setGeometry(272, 24, 473, 22);
  EdFileName->setEnabled(false);
  BitBtnConfiguration = AddButton(PTopInst, "BitBtnConfiguration", "Configuration", QRect(504, 0, 160, 22));
  BitBtnClose = AddButton(PTopInst, "BitBtnClose", "Fermeture", QRect(672, 0, 160, 22));

  TimerInst = new QTimer(this);
  TimerInst->setObjectName("TimerInst");
  // The same slot is also called directly by StartTicking, so the first values do not wait a
  // second.
  TimerInst->setInterval(1000);

  for (int i = 0; i < kGauges; ++i) {
    auto* g = new TGalva(this);
    g->setObjectName(ToQString(GaugeName(i)));
    g->setProperty("tag", i);
    // Gauge i goes to column i % 4 and row i / 4 below the 49 px toolbar. For example, i = 5 lands
    // at x = w + 2 and y = h + 51, where w and h are the gauge size.
    g->move((i % 4) * (g->width() + 1) + 1, (i / 4) * (g->height() + 1) + 50);
    Gauges[static_cast<size_t>(i)] = g;
  }

  connect(TimerInst, &QTimer::timeout, this, &TFrmGalva::TimerInstTimer);
  connect(BitBtnRun, &QPushButton::clicked, this, &TFrmGalva::BitBtnRunClick);
  connect(BitBtnRecord, &QPushButton::clicked, this, &TFrmGalva::BitBtnRecordClick);
  connect(BitBtnPause, &QPushButton::clicked, this, &TFrmGalva::BitBtnPauseClick);
  connect(BitBtnClose, &QPushButton::clicked, this, &TFrmGalva::BitBtnCloseClick);
  connect(BitBtnConfiguration, &QPushButton::clicked, this, &TFrmGalva::BitBtnConfigurationClick);
  connect(cbModeEnreg, &QComboBox::activated, this, &TFrmGalva::cbModeEnregChange);
  connect(BtnFileName, &QPushButton::clicked, this, &TFrmGalva::BtnFileNameClick);
}

TFrmGalva::~TFrmGalva() = default;

// load resets the window's state, exec blocks until the dialog closes, and finish stops the poll
// and closes the link.
void TFrmGalva::Execute(TCommBase* link, TOvrel2* device, const ImageList* images) {
  load(link, device, images);
  exec();
  finish();
}

void TFrmGalva::load(TCommBase* link, TOvrel2* device, const ImageList* images) {
  // Stops any poll left running from a previous opening before the link and device are replaced.
  TimerInst->stop();
  Link = link;
  Device = device;
  StatusImages = images;
  StatusBar->SetImages(images);
  // The window keeps its log beside the program; the folder is made when it is missing.
  LogFolder = ovr::LogFolder();
  ForceDirectories(LogFolder);
  // Gauges stay hidden until activation decides which of them the device can measure.
  // FirstActivate makes the next show schedule that activation.
  HideGauges();
  LogError.clear();
  FirstActivate = true;
}

void TFrmGalva::finish() {
  TimerInst->stop();
  if (Link && Link->IsOpen()) Link->Close();
}

void TFrmGalva::LoadGauges(const IniFile& ini) {
  for (TGalva* g : Gauges) {
    g->LoadFromIni(ini);
    // This visibility is provisional; ShowMeasurableGauges narrows it after the device is read.
    g->setVisible(g->IdStrGrd != kIdUnknown);
  }
}

void TFrmGalva::SaveGauges(IniFile& ini) const {
  for (const TGalva* g : Gauges) g->SaveToIni(ini);
}

void TFrmGalva::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
  // Deferred with a zero timer so the window finishes showing before the blocking device reads
  // start.
  if (FirstActivate) QTimer::singleShot(0, this, &TFrmGalva::FormActivate);
}

void TFrmGalva::mouseDoubleClickEvent(QMouseEvent*) { FormShow(); }

void TFrmGalva::FormShow() {
  for (TGalva* g : Gauges)
    if (g->Visible()) g->Repaint();
}

// Escape and the title-bar close give result 2, while the Fermeture button gives 1, so the caller
// can tell them apart.
void TFrmGalva::reject() { done(2); }

void TFrmGalva::SetStatus(int kind, int code) { StatusBar->SetStatus(kind, code); }

void TFrmGalva::StepAnimation(int step) { StatusBar->StepAnimation(step); }

void TFrmGalva::ShowFileName() {
  EdFileName->setText(QString::fromStdString(IncludeTrailingPathDelimiter(LogFolder) + LogFileName));
}

void TFrmGalva::HideGauges() {
  for (TGalva* g : Gauges) g->setVisible(false);
}

int TFrmGalva::ShowMeasurableGauges() {
  int shown = 0;
  for (TGalva* g : Gauges) {
    // A gauge counts as measurable only when its quantity sits at an index above 0 in
    // QuantityList; index 0 is treated like an absent quantity.
    const bool measurable = g->IdStrGrd != kIdUnknown && IndexOfResId(QuantityList, g->IdStrGrd) > 0;
    g->setVisible(measurable);
    if (measurable) {
      g->Repaint();
      ++shown;
    }
  }
  return shown;
}

void TFrmGalva::FormActivate() {
  if (!FirstActivate) return;
  TimerInst->stop();
  const TResultCode r = ReadDevice();
  if (r != rc::Ok) {
    // A failed activation leaves the gauges hidden and the poll off.
    HideGauges();
    SetStatus(skError, r);
  } else if (ShowMeasurableGauges() > 0) {
    StartTicking();
  } else {
    // With no measurable gauge, the setup dialog opens so that gauges can be bound.
    BitBtnConfigurationClick();
  }
  FirstActivate = false;
}

TResultCode TFrmGalva::ReadDevice() {
  // The exchange scope spans all of the reads, so TimerInstTimer drops any tick that falls due
  // meanwhile.
  const DeviceExchange exchange;
  // The identity is cleared first, so a failed read leaves no stale model, diagram or serial
  // number.
  DeviceModel = 0;
  DeviceDiagram = 0;
  DeviceNumber.clear();
  if (!Link || !Device) {
    SetStatus(skReading, 0);
    return rc::PortUndefined;
  }
  TResultCode r = Link->Open();
  SetStatus(skReading, 0);
  // Each read runs only after the previous one succeeded. The identity read must come first
  // because model and serial number name the log file, and the firmware version, with the diagram,
  // shapes the quantity list.
  if (r == rc::Ok) {
    StepAnimation(AnimStep++);
    r = Device->IdentMap.Read(*Link);
  }
  if (r == rc::Ok) {
    DeviceModel = ModelCodeToId(Device->IdentMap.ModelCode);
    DeviceNumber = Device->IdentMap.SerialNumber;
    LogFileName = DefaultLogFileName(LoadResString(DeviceModel), DeviceNumber);
    ShowFileName();
    StepAnimation(AnimStep++);
    r = Device->ParamMap.Read(*Link);
  }
  if (r == rc::Ok) {
    DeviceDiagram = DiagramCodeToId(Device->ParamMap.DiagramCode);
    FillQuantityList(QuantityList, DeviceDiagram, FormatVersionWord(Device->IdentMap.FirmwareVersion));
    StepAnimation(AnimStep++);
    r = Device->FreqLimitMap.Read(*Link);
    // FreqLimitCode keeps its old value when this read fails.
    if (r == rc::Ok) FreqLimitCode = Device->FreqLimitMap.LimitCode;
  }
  return r;
}

void TFrmGalva::TimerInstTimer() {
  // A tick that falls due while another one runs (a TCP reconnection processes events) is dropped.
  if (ticking_ || DeviceExchange::Running() || !Link || !Device) return;
  // ticking_ is set for the length of this tick and cleared when the scope ends.
  const BusyScope ticking(ticking_);
  // After a failed tick the error status stays on screen until a read succeeds.
  if (LastTickResult == rc::Ok) SetStatus(skReading, 0);
  StepAnimation(AnimStep++);
  TResultCode r;
  {
    const DeviceExchange exchange;
    r = Device->MesureMap.Read(*Link);
  }
  if (r == rc::Ok)
    for (TGalva* g : Gauges) {
      if (!g->Visible()) continue;
      const MeasuredValue m = GetMeasuredValue(Device->MesureMap, g->IdStrGrd);
      // Quantities the measure map does not provide leave the gauge at its last value.
      // Power-factor-like quantities go in with their quadrant.
      if (!m.Known) continue;
      if (g->QuantityKind.PowerFactorLike)
        g->SetQuadValue(TValeurQuadrant(m.Quadrant, m.Value));
      else
        g->SetValue(m.Value);
    }
  // The log row is written whatever the read result, with the measure map as it stands.
  if (cbModeEnreg->currentIndex() > kLogModeInactive) WriteLogRow();
  SetStatus(r == rc::Ok ? skOK : skError, r);
  // A log write error replaces the status text until a write succeeds.
  if (!LogError.isEmpty()) {
    SetStatus(skError, 0);
    StatusBar->SetText(LogError);
  }
  LastTickResult = r;
}

// Header and rows both use this list, so columns follow the visible gauges in gauge order.
std::vector<LoggedQuantity> TFrmGalva::LoggedQuantities() const {
  std::vector<LoggedQuantity> logged;
  for (const TGalva* g : Gauges)
    if (g->Visible()) logged.push_back({g->IdStrGrd, LoadResString(g->IdStrGrd)});
  return logged;
}

AnsiString TFrmGalva::LogHeader(const std::vector<LoggedQuantity>& logged) const {
  const LogIdentity identity{LoadResString(DeviceModel), DeviceNumber, LoadResString(DeviceDiagram)};
  return LogHeaderBlock(LogModeSeparator(cbModeEnreg->currentIndex()), identity, logged);
}

void TFrmGalva::WriteLogRow() {
  const TTextSeparator sep = LogModeSeparator(cbModeEnreg->currentIndex());
  // Clock, when set, replaces the system time for the row's timestamp.
  const TDateTime now = Clock ? Clock() : Now();
  const std::vector<LoggedQuantity> logged = LoggedQuantities();
  const std::string path = EdFileName->text().toStdString();
  const AnsiString header = LogHeader(logged);
  // A restart into a file whose last header block is this recording's own adds rows only; any other existing
  // file gets this recording's header block first, so that no row goes under another header.
  if (HeaderCheck.DueFor(path, header)) HeaderNeeded = LogFileHeaderDue(path, header, sep);
  const AnsiString row = LogRow(sep, FormatDateTime("", now), logged, Device->MesureMap);
  std::string error;
  // On success any earlier error is cleared; on failure the message is kept for TimerInstTimer to
  // show.
  if (AppendLogRow(path, HeaderNeeded, header, row, error))
    LogError.clear();
  else
    LogError = ToQString(LogWriteErrorText(error));
}

void TFrmGalva::StartPolling(QPushButton* clicked) {
  Recording().Started(clicked);
  StartTicking();
}

void TFrmGalva::StartTicking() {
  // Expect is called on HeaderCheck before each start, whose first tick runs at once.
  HeaderCheck.Expect();
  BitBtnPause->setEnabled(true);
  TimerInst->start();
  TimerInstTimer();
}

RecordingControls TFrmGalva::Recording() const {
  return {BitBtnRun, BitBtnRecord, BitBtnPause, cbModeEnreg, BtnFileName, EdFileName};
}

void TFrmGalva::BitBtnRunClick() { StartPolling(BitBtnRun); }

void TFrmGalva::BitBtnRecordClick() { StartPolling(BitBtnRecord); }

void TFrmGalva::BitBtnPauseClick() {
  // Pausing stops the poll; the recording controls are updated for the paused state.
  Recording().Paused();
  TimerInst->stop();
}

void TFrmGalva::BitBtnCloseClick() { done(1); }

void TFrmGalva::BitBtnConfigurationClick() {
  if (!Setup || !Device) return;
  // When Setup->Execute returns false, the gauges and the poll stay as they were.
  if (!Setup->Execute(QuantityList, Gauges, &Device->ParamMap, FreqLimitCode)) return;
  if (ShowMeasurableGauges() > 0) {
    // The timer is stopped before StartTicking restarts it; with no measurable gauge left, the
    // poll stays off.
    TimerInst->stop();
    StartTicking();
  } else {
    TimerInst->stop();
  }
}

void TFrmGalva::cbModeEnregChange() {
  Recording().ModeChosen();
  // The file name is adapted to the chosen mode, then shown with the log folder.
  LogFileName = LogFileNameForMode(LogFileName, cbModeEnreg->currentIndex());
  ShowFileName();
}

void TFrmGalva::BtnFileNameClick() { ChooseLogFileFor(EdFileName, cbModeEnreg, LogFolder, LogFileName, this); }

}  // namespace ovr
