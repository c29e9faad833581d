/*
 * Shows the instantaneous measurements of the quantities measurable on the device's diagram, one
 * table row each, refreshed once a second and optionally appended to a log file. Execute runs
 * load, which resets the state and reads the log settings, then the modal loop, then finish, which
 * stops the timer and closes the link. The first show schedules FormActivate. It reads the
 * identity and parameter blocks through ReadDevice to build the quantity list and table, then
 * starts the timer. Each tick reads the measurement block, fills the value and unit columns and,
 * in a recording mode, writes a log row whose header is decided through HeaderCheck and
 * HeaderNeeded.
 */
#include "views/TFrmInst.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "comm/RegisterMapWords.h"
#include "comm/TOvrel2.h"
#include "controls/TStringGridList.h"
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
#include "views/InstValues.h"
#include "views/LogFileChoice.h"
#include "views/RecordingControls.h"
#include "views/TDeviceStatusBar.h"
#include "controls/FormFont.h"

namespace ovr {

namespace {

constexpr int kTopPanelHeight = 49;
constexpr int kGlyphButtonSize = 25;
constexpr int kLineTop = 24;         // the second line of the top panel

// A combo box at least `width` wide and as wide as its longest text needs.
int FittedWidth(QComboBox* box, int width) {
  box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return std::max(width, box->sizeHint().width());
}

constexpr int kValueColumn = 1;

}  // namespace

// Clock defaults to the system time and timestamps each log row.
TFrmInst::TFrmInst(QWidget* parent) : QDialog(parent), Clock([] { return Now(); }) {
  setObjectName("FrmInst");
  setWindowTitle(ToQString("Mesures instantan\xE9" "es"));
  setFont(FormFont());
  resize(757, 510);
  setMinimumSize(400, 300);
  setSizeGripEnabled(true);

  PTopInst = new QWidget(this);
  PTopInst->setObjectName("PTopInst");
  PTopInst->setFixedHeight(kTopPanelHeight);

  cbTypeAffiche = new QComboBox(PTopInst);
  cbTypeAffiche->setObjectName("cbTypeAffiche");
  cbTypeAffiche->addItem("Affichage normal");
  cbTypeAffiche->addItem(ToQString("Affichage haute r\xE9solution"));
  cbTypeAffiche->setGeometry(1, 1, FittedWidth(cbTypeAffiche, 170), 21);

  StatusBar = new TDeviceStatusBar(PTopInst);
  StatusBar->setObjectName("StatusBar");
  // The status bar starts 6 pixels right of the fitted display-type list.
  StatusBar->setGeometry(cbTypeAffiche->geometry().right() + 6, 0, 489, 22);

  BitBtnClose = new QPushButton("Fermeture", PTopInst);
  BitBtnClose->setObjectName("BitBtnClose");
  BitBtnClose->setAutoDefault(false);

  BitBtnRun = new QPushButton(PTopInst);
  BitBtnRun->setObjectName("BitBtnRun");
  BitBtnRun->setIcon(RunGlyph());
  BitBtnRun->setToolTip(ToQString("D\xE9marrer"));
  BitBtnRecord = new QPushButton(PTopInst);
  BitBtnRecord->setObjectName("BitBtnRecord");
  BitBtnRecord->setIcon(RecordGlyph());
  BitBtnRecord->setToolTip("Enregistrer");
  // Record sits exactly over Run and starts hidden; RecordingControls decides which one shows.
  BitBtnRecord->hide();
  BitBtnPause = new QPushButton(PTopInst);
  BitBtnPause->setObjectName("BitBtnPause");
  BitBtnPause->setIcon(PauseGlyph());
  BitBtnPause->setToolTip(ToQString("Arr\xEAter"));
  BitBtnRun->setGeometry(8, kLineTop - 1, kGlyphButtonSize, kGlyphButtonSize);
  BitBtnRecord->setGeometry(8, kLineTop - 1, kGlyphButtonSize, kGlyphButtonSize);
  BitBtnPause->setGeometry(38, kLineTop - 1, kGlyphButtonSize, kGlyphButtonSize);
  // The three glyph buttons stay disabled until a first device read succeeds.
  for (QPushButton* b : {BitBtnRun, BitBtnRecord, BitBtnPause}) {
    b->setAutoDefault(false);
    b->setEnabled(false);
  }

  cbModeEnreg = new QComboBox(PTopInst);
  cbModeEnreg->setObjectName("cbModeEnreg");
  for (const AnsiString& text : LogModeTexts()) cbModeEnreg->addItem(ToQString(text));
  cbModeEnreg->setGeometry(72, kLineTop, FittedWidth(cbModeEnreg, 169), 22);
  cbModeEnreg->setEnabled(false);

  BtnFileName = new QPushButton("...", PTopInst);
  BtnFileName->setObjectName("BtnFileName");
  BtnFileName->setGeometry(cbModeEnreg->geometry().right() + 4, kLineTop, 25, 22);
  BtnFileName->setAutoDefault(false);
  BtnFileName->setEnabled(false);

  EdFileName = new QLineEdit(PTopInst);
  EdFileName->setObjectName("EdFileName");
  EdFileName->setGeometry(BtnFileName->geometry().right() + 4, kLineTop, 473, 22);
  EdFileName->setEnabled(false);

  StringGridList1 = new TStringGridList(this);
  StringGridList1->setObjectName("StringGridList1");
  StringGridList1->SetColCount(3);
  StringGridList1->SetFixedRows(1);
  StringGridList1->SetFixedCols(0);
  StringGridList1->SetBackEvenColor(0xFFF0F0);
  StringGridList1->setShowGrid(true);
  StringGridList1->setFocusPolicy(Qt::NoFocus);
  // The table only shows values: a click selects nothing.
  StringGridList1->setSelectionMode(QAbstractItemView::NoSelection);
  // The value column is drawn by hand so that decimal separators line up.
  StringGridList1->SetOnDrawCell([this](QPainter& canvas, int col, int row, const QRect& rect, GridCellState) {
    DrawValueCell(canvas, col, row, rect);
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(PTopInst);
  layout->addWidget(StringGridList1, 1);

  TimerInst = new QTimer(this);
  TimerInst->setObjectName("TimerInst");
  TimerInst->setInterval(1000);
  connect(TimerInst, &QTimer::timeout, this, &TFrmInst::TimerInstTimer);

  connect(BitBtnClose, &QPushButton::clicked, this, &TFrmInst::BitBtnCloseClick);
  connect(BitBtnRun, &QPushButton::clicked, this, &TFrmInst::BitBtnRunClick);
  connect(BitBtnRecord, &QPushButton::clicked, this, &TFrmInst::BitBtnRecordClick);
  connect(BitBtnPause, &QPushButton::clicked, this, &TFrmInst::BitBtnPauseClick);
  connect(cbModeEnreg, &QComboBox::activated, this, &TFrmInst::cbModeEnregChange);
  connect(BtnFileName, &QPushButton::clicked, this, &TFrmInst::BtnFileNameClick);

  // The width of the decimal separator and five digits in the table's font.
  DecimalColumnWidth = QFontMetrics(StringGridList1->font())
                           .horizontalAdvance(ToQString(DecimalColumnText(GetFormatSettings().DecimalSeparator)));
  // Sizing runs once before the first show, because no resize event has arrived yet.
  PTopInstResize();
  FormResize();
}

TFrmInst::~TFrmInst() = default;

void TFrmInst::Execute(TCommBase* link, TOvrel2* device, const ImageList* images) {
  load(link, device, images);
  exec();
  finish();
}

void TFrmInst::load(TCommBase* link, TOvrel2* device, const ImageList* images) {
  PTopInstResize();
  BitBtnPause->setEnabled(false);
  BitBtnRun->setEnabled(false);
  BitBtnRecord->setEnabled(false);
  {
    // The log settings are read again at every opening, so changes made between openings take
    // effect.
    IniFile ini(AppIniPath());
    Settings = ReadLogSettings(ini);
  }
  Link = link;
  Device = device;
  StatusImages = images;
  StatusBar->SetImages(images);
  AnimStep = 0;
  SetStatus(skNone, 0);
  LogError.clear();
  // The first log row after this opening gets the header check.
  HeaderCheck.Expect();
  FirstActivate = true;
  {
    const QSignalBlocker quiet(cbModeEnreg);
    cbModeEnreg->setCurrentIndex(kLogModeInactive);
  }
  LogFolder = ovr::LogFolder();
  // The log folder is created if it does not exist.
  ForceDirectories(LogFolder);
  LogFileName.clear();
  ShowFileName();
  TimerInst->stop();
  QuantityList.clear();
  // Until the device is read, the table shows only its caption row and one empty row.
  StringGridList1->SetRowCount(2);
  StringGridList1->SetCells(0, 0, ToQString(LoadResString(61)));
  StringGridList1->SetCells(1, 0, ToQString(LoadResString(62)));
  StringGridList1->SetCells(2, 0, ToQString(LoadResString(63)));
  for (int col = 0; col < 3; ++col) StringGridList1->SetCells(col, 1, QString());
}

void TFrmInst::finish() {
  TimerInst->stop();
  // The link is closed only if it is open, so an opening whose Open failed closes nothing.
  if (Link && Link->IsOpen()) Link->Close();
}

void TFrmInst::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The device read is posted to run after the show event is handled, and only for the opening's
  // first show.
  if (FirstActivate) QTimer::singleShot(0, this, &TFrmInst::FormActivate);
}

void TFrmInst::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PTopInstResize();
  FormResize();
}

void TFrmInst::SetStatus(int kind, int code) { StatusBar->SetStatus(kind, code); }

void TFrmInst::StepAnimation(int step) { StatusBar->StepAnimation(step); }

void TFrmInst::ShowFileName() {
  EdFileName->setText(QString::fromStdString(IncludeTrailingPathDelimiter(LogFolder) + LogFileName));
}

void TFrmInst::FormActivate() {
  // Later activations only repaint the status bar.
  if (!FirstActivate) {
    StatusBar->repaint();
    return;
  }
  const TResultCode r = ReadDevice();
  // The first-read flag is cleared whatever the result, so a failed read is not retried and the
  // window stays without polling.
  FirstActivate = false;
  if (r == rc::Ok) {
    BitBtnPause->setEnabled(true);
    TimerInst->start();
    TimerInstTimer();
  } else {
    TimerInst->stop();
    SetStatus(skError, r);
  }
  StatusBar->repaint();
}

TResultCode TFrmInst::ReadDevice() {
  // The exchange scope lets a tick that arrives during this read see DeviceExchange::Running() and
  // skip itself.
  const DeviceExchange exchange;
  DeviceModel = 0;
  DeviceDiagram = 0;
  DeviceNumber.clear();
  repaint();
  // Without a link the read ends at once with PortUndefined.
  TResultCode r = Link ? Link->Open() : rc::PortUndefined;
  SetStatus(skReading, 0);
  if (r == rc::Ok) {
    StepAnimation(AnimStep++);
    r = Device->IdentMap.Read(*Link);
  }
  if (r == rc::Ok) {
    DeviceModel = ModelCodeToId(Device->IdentMap.ModelCode);
    DeviceNumber = Device->IdentMap.SerialNumber;
    // The log file name is built from the model name and serial number as soon as the identity
    // block is read.
    LogFileName = AnsiToUtf8(DefaultLogFileName(LoadResString(DeviceModel), DeviceNumber));
    ShowFileName();
    StepAnimation(AnimStep++);
    r = Device->ParamMap.Read(*Link);
  }
  if (r != rc::Ok) return r;
  DeviceDiagram = DiagramCodeToId(Device->ParamMap.DiagramCode);
  VectorItemList items;
  FillQuantityList(items, DeviceDiagram, FormatVersionWord(Device->IdentMap.FirmwareVersion));
  QuantityList.clear();
  // Entries with an unknown id are left out, and the table gets one row per quantity plus the
  // caption row, for example 13 rows for 12 quantities.
  for (int i = 0; i < items.Count(); ++i)
    if (items.ObjectAt(i) != kIdUnknown) QuantityList.push_back({items.ObjectAt(i), items.TextAt(i)});
  StringGridList1->SetRowCount(static_cast<int>(QuantityList.size()) + 1);
  for (size_t k = 0; k < QuantityList.size(); ++k) {
    const int row = static_cast<int>(k) + 1;
    StringGridList1->SetCells(0, row, ToQString(QuantityList[k].Name));
    StringGridList1->SetCells(1, row, QString());
    StringGridList1->SetCells(2, row, QString());
  }
  return rc::Ok;
}

void TFrmInst::TimerInstTimer() {
  // A tick never runs inside another exchange (a TCP connection pumps messages while it waits): it is skipped.
  if (ticking_ || DeviceExchange::Running() || !Device) return;
  // ticking_ guards the tick against running again inside itself while it is still active.
  const BusyScope ticking(ticking_);
  {
    const DeviceExchange exchange;
    SetStatus(skReading, 0);
    StepAnimation(AnimStep++);
    const TResultCode r = Link ? Device->MesureMap.Read(*Link) : rc::PortUndefined;
    const bool highResolution = cbTypeAffiche->currentIndex() == 1;
    for (size_t k = 0; k < QuantityList.size(); ++k) {
      const int row = static_cast<int>(k) + 1;
      // After a failed read each cell gets the default InstCellTexts instead of stale values.
      const InstCellTexts texts =
          r == rc::Ok ? InstCellTextsOf(Device->MesureMap, QuantityList[k].Id, highResolution) : InstCellTexts{};
      StringGridList1->SetCells(1, row, ToQString(texts.Value));
      StringGridList1->SetCells(2, row, ToQString(texts.Unit));
    }
    if (cbModeEnreg->currentIndex() > kLogModeInactive) WriteLogRow();
    if (r != rc::Ok)
      SetStatus(skError, r);
    else
      SetStatus(skOK, 0);
    // A row that could not be written stays reported until one is written again.
    if (!LogError.isEmpty()) {
      // A log error replaces the OK or error status just set, including its text.
      SetStatus(skError, 0);
      StatusBar->SetText(LogError);
    }
  }
}

AnsiString TFrmInst::LogHeader() const {
  const LogIdentity identity{LoadResString(DeviceModel), DeviceNumber, LoadResString(DeviceDiagram)};
  // The header depends on the mode's separator, the device's model, serial number and diagram, and
  // the quantity list.
  return LogHeaderBlock(LogModeSeparator(cbModeEnreg->currentIndex()), identity, QuantityList);
}

void TFrmInst::WriteLogRow() {
  const TTextSeparator sep = LogModeSeparator(cbModeEnreg->currentIndex());
  // The path comes from the edit box, so the file written is the one shown there.
  const std::string path = EdFileName->text().toStdString();
  const AnsiString header = LogHeader();
  // The first row after a start, an opening or a chosen mode, and a row into another file, have the header
  // check: with LogMultiMark a header block goes first whatever the file holds; without it, only when the file's
  // last header block is not this recording's own, so that rows never go under another recording's header.
  if (HeaderCheck.DueFor(path, header)) HeaderNeeded = Settings.MultiMark || LogFileHeaderDue(path, header, sep);
  // Each row is stamped by Clock in the date format from the log settings.
  const AnsiString row = LogRow(sep, FormatDateTime(Settings.DateFormat, Clock()), QuantityList, Device->MesureMap);
  std::string error;
  // The header flag holds from the last header check until the next one, and a successful write
  // clears the reported error.
  if (AppendLogRow(path, HeaderNeeded, header, row, error))
    LogError.clear();
  else
    LogError = ToQString(LogWriteErrorText(error));
}

void TFrmInst::DrawValueCell(QPainter& canvas, int col, int row, const QRect& rect) {
  // Only the value column's data rows are drawn here; this handler draws nothing for caption rows
  // or other columns.
  if (col != kValueColumn || row < StringGridList1->FixedRows()) return;
  const QString text = StringGridList1->Cells(col, row);
  const QString integerPart = ToQString(IntegerPartOf(ToAnsi(text), GetFormatSettings().DecimalSeparator));
  // The left edge is placed from the cell's right edge, the width of the integer part and
  // DecimalColumnWidth, so every separator lands at the same x.
  const int x = DecimalAlignedLeft(rect.right() + 1, canvas.fontMetrics().horizontalAdvance(integerPart),
                                   DecimalColumnWidth);
  // The background is filled with the painter's brush before the text is drawn.
  canvas.fillRect(rect, canvas.brush());
  canvas.drawText(QRect(x, rect.top() + 2, rect.right() + 1 - x, rect.height() - 2),
                  Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void TFrmInst::StartPolling(QPushButton* clicked) {
  // The controls are switched to their running state and the next log row gets the header check;
  // the immediate tick shows values without waiting one second.
  Recording().Started(clicked);
  HeaderCheck.Expect();
  TimerInst->start();
  TimerInstTimer();
}

// A fresh RecordingControls over the same six controls is built at each call.
RecordingControls TFrmInst::Recording() const {
  return {BitBtnRun, BitBtnRecord, BitBtnPause, cbModeEnreg, BtnFileName, EdFileName};
}

void TFrmInst::BitBtnRunClick() { StartPolling(BitBtnRun); }

void TFrmInst::BitBtnRecordClick() { StartPolling(BitBtnRecord); }

void TFrmInst::BitBtnPauseClick() {
  Recording().Paused();
  TimerInst->stop();
}

// Result 1 ends the modal loop, and Execute then runs finish.
void TFrmInst::BitBtnCloseClick() { done(1); }

void TFrmInst::cbModeEnregChange() {
  Recording().ModeChosen();
  HeaderCheck.Expect();
  // The log file name is adjusted to the chosen mode, then shown.
  LogFileName = LogFileNameForMode(LogFileName, cbModeEnreg->currentIndex());
  ShowFileName();
}

// The chooser updates the edit box, folder and name together.
void TFrmInst::BtnFileNameClick() { ChooseLogFileFor(EdFileName, cbModeEnreg, LogFolder, LogFileName, this); }

void TFrmInst::FormResize() {
  StringGridList1->setColumnWidth(0, 120);
  // The value column takes what is left of the window width less 240 pixels, for example 517 at
  // width 757, and never less than 1.
  StringGridList1->setColumnWidth(1, std::max(width() - 240, 1));
  StringGridList1->setColumnWidth(2, 80);
}

void TFrmInst::PTopInstResize() {
  const int w = PTopInst->width();
  // The file name box stretches to 2 pixels from the panel's edge, and the status bar stops 75
  // pixels earlier to leave room for Close; each keeps a 20-pixel minimum.
  EdFileName->setFixedWidth(std::max(w - 2 - EdFileName->x(), 20));
  StatusBar->setFixedWidth(std::max(w - 2 - StatusBar->x() - 75, 20));
  BitBtnClose->setGeometry(w - 76, 0, 75, 22);
}

}  // namespace ovr
