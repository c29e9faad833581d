/*
 * Builds the output forcing dialog and drives its exchanges with the device. The constructor
 * builds one group per output under the command row. load clears and disables every group and
 * hides it, and the first show schedules FormActivate. FormActivate reads the identification,
 * card, status and per-channel records through ReadDevice, then shows the groups the model has and
 * enables those whose hardware code is known. After that, a box click or a value change on a
 * forced output calls ApplyForcing, which opens the link, forces or releases the output and closes
 * the link again. The timer runs only while a box is checked and then reads the forcing state
 * again. finish releases each shown output and reports the failures.
 */
#include "views/TDiagForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "comm/DeviceRecordMapping.h"
#include "comm/TOvrel2.h"
#include "controls/FormFont.h"
#include "controls/TCSpinEditFloat.h"
#include "model/DeviceModels.h"
#include "model/ResString.h"
#include "platform/qt/MessageBoxService.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowPlacement.h"
#include "resources/StatusKind.h"
#include "views/ButtonGlyphs.h"
#include "views/DeviceExchange.h"
#include "views/OutputForcing.h"
#include "views/TDeviceStatusBar.h"

namespace ovr {

namespace {

constexpr ResId kTextOutputLabel = 68;       // "Sortie (%0)"
constexpr ResId kTextReleaseFailed = 69002;  // outputs that could not be released
constexpr ResId kTextChannel = 14;           // "Voie %0"
constexpr ResId kCaptionError = 41;
// The side, in pixels, of the warning glyph and of the label that holds it.
constexpr int kWarningSize = 32;

// A sunken, framed label used as a read-only field, 19 pixels high, at least width wide.
QLabel* StaticText(QWidget* parent, const char* name, int width) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setMinimumWidth(width);
  label->setFixedHeight(19);
  return label;
}

// For example Numbered("gbVoie", 2) gives "gbVoie2".
QString Numbered(const char* name, int n) { return QString(name) + QString::number(n); }

}  // namespace

TDiagForm::TDiagForm(QWidget* parent) : QDialog(parent) {
  setObjectName("DiagForm");
  setWindowTitle("Sortie produit");
  setFont(FormFont());

  pCmdDiagOut = new QWidget(this);
  pCmdDiagOut->setObjectName("pCmdDiagOut");
  StatusBar1 = new TDeviceStatusBar(pCmdDiagOut);
  StatusBar1->setFixedSize(382, 23);
  BitBtnExit = new QPushButton("Fermeture", pCmdDiagOut);
  BitBtnExit->setObjectName("BitBtnExit");
  BitBtnExit->setDefault(true);
  auto* top = new QHBoxLayout(pCmdDiagOut);
  top->setContentsMargins(4, 4, 4, 4);
  top->addWidget(StatusBar1);
  top->addStretch(1);
  top->addWidget(BitBtnExit);

  PDiagOut = new QWidget(this);
  PDiagOut->setObjectName("PDiagOut");
  auto* groups = new QVBoxLayout(PDiagOut);
  groups->setContentsMargins(4, 0, 4, 4);
  // The groups are built for outputs 1 to kOutputs in order, so index n-1 of every control array
  // holds output n.
  for (int n = 1; n <= kOutputs; ++n) groups->addWidget(BuildOutputGroup(n));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // the dialog takes the size of the groups shown
  layout->addWidget(pCmdDiagOut);
  layout->addWidget(PDiagOut);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  // kRefreshMs is 10000, so each tick comes 10 s after the last; the timer is not started here.
  Timer1->setInterval(kRefreshMs);
  connect(Timer1, &QTimer::timeout, this, &TDiagForm::Timer1Timer);
  connect(BitBtnExit, &QPushButton::clicked, this, &TDiagForm::BitBtnExitClick);
}

TDiagForm::~TDiagForm() = default;

QGroupBox* TDiagForm::BuildOutputGroup(int n) {
  // n is 1-based and must lie in 1..kOutputs; i is its index in the arrays.
  const size_t i = static_cast<size_t>(n - 1);
  auto* group = new QGroupBox(QString("Voie %1").arg(n), PDiagOut);
  group->setObjectName(Numbered("gbVoie", n));
  // SetOutputRange reads this index back from the spin field's parent to find the output's label
  // and range.
  group->setProperty("tag", n - 1);
  gbVoie[i] = group;

  LGrd[i] = new QLabel("Grandeur", group);
  LGrd[i]->setObjectName(Numbered("LGrd", n));
  STGrd[i] = StaticText(group, "", 130);
  STGrd[i]->setObjectName(Numbered("STGrd", n));
  lFct[i] = new QLabel("Fonction de transfert", group);
  lFct[i]->setObjectName(Numbered("lFct", n));
  stFct[i] = StaticText(group, "", 130);
  stFct[i]->setObjectName(Numbered("stFct", n));

  gbMes[i] = new QGroupBox("Mesure", group);
  gbMes[i]->setObjectName(Numbered("gbMes", n));
  stVal[i] = StaticText(gbMes[i], "", 100);
  stVal[i]->setObjectName(Numbered("stVal", n));
  stVal[i]->setFixedWidth(100);
  stVal[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  stQuad[i] = StaticText(gbMes[i], "", 50);
  stQuad[i]->setObjectName(Numbered("stQuad", n));
  stQuad[i]->setFixedWidth(50);
  auto* measure = new QHBoxLayout(gbMes[i]);
  measure->setContentsMargins(6, 2, 6, 4);
  measure->addWidget(stVal[i]);
  measure->addWidget(stQuad[i]);

  lOut[i] = new QLabel("Sortie (mA)", group);
  lOut[i]->setObjectName(Numbered("lOut", n));
  CSEFOut[i] = new TCSpinEditFloat(group);
  CSEFOut[i]->setObjectName(Numbered("CSEFOut", n));
  CSEFOut[i]->SetIncrement(0.001);
  CSEFOut[i]->SetPrecision(3);
  CSEFOut[i]->setFixedWidth(90);
  cbVoie[i] = new QCheckBox("Forcer la sortie", group);
  cbVoie[i]->setObjectName(Numbered("cbVoie", n));
  Image[i] = new QLabel(group);
  Image[i]->setObjectName(Numbered("Image", n));
  Image[i]->setFixedSize(kWarningSize, kWarningSize);
  // Hidden until FormActivate shows it for an output whose hardware code is unknown.
  Image[i]->setPixmap(WarningGlyph(kWarningSize).pixmap(kWarningSize, kWarningSize));
  Image[i]->hide();

  auto* grid = new QGridLayout(group);
  grid->setContentsMargins(8, 6, 8, 6);
  grid->setHorizontalSpacing(8);
  grid->addWidget(LGrd[i], 0, 0);
  grid->addWidget(STGrd[i], 0, 1);
  grid->addWidget(lFct[i], 1, 0);
  grid->addWidget(stFct[i], 1, 1);
  grid->addWidget(gbMes[i], 0, 2, 2, 1);
  grid->addWidget(lOut[i], 0, 3);
  grid->addWidget(CSEFOut[i], 0, 4);
  grid->addWidget(cbVoie[i], 1, 3, 1, 2);
  // The glyph spans both rows of column 5; the column's minimum width keeps room for it while it
  // is hidden.
  grid->addWidget(Image[i], 0, 5, 2, 1, Qt::AlignCenter);
  grid->setColumnMinimumWidth(5, kWarningSize);

  // n is captured by value, so each handler gets its own output number 1..4; the handlers subtract
  // one.
  connect(cbVoie[i], &QCheckBox::clicked, this, [this, n] { cbVoieClick(n); });
  connect(CSEFOut[i], &TCSpinEditFloat::OnChange, this, [this, n] { CSEFOutChange(n); });
  return group;
}

void TDiagForm::Execute(TCommBase* link, TOvrel2* device, const ImageList* images) {
  load(link, device, images);
  exec();
  finish();
}

// Unlike TDeviceViewForm::load, this does not open the link: the reads happen in FormActivate.
void TDiagForm::load(TCommBase* link, TOvrel2* device, const ImageList* images) {
  FirstActivate = true;
  Link = link;
  Device = device;
  StatusImages = images;
  StatusBar1->SetImages(images);
  for (size_t i = 0; i < kOutputs; ++i) {
    STGrd[i]->clear();
    stFct[i]->clear();
    stVal[i]->clear();
  }
  Timer1->stop();
  for (size_t i = 0; i < kOutputs; ++i) {
    CSEFOut[i]->setEnabled(false);
    cbVoie[i]->setEnabled(false);
  }
  // Every group stays hidden until the device says how many outputs it has. While none is shown,
  // finish releases nothing and SetOutputRange sets no range.
  for (size_t i = kOutputs; i-- > 0;) gbVoie[i]->hide();
}

void TDiagForm::finish() {
  // Every output shown is released; one that may still be forced is reported.
  AnsiString failures;
  for (int channel = 0; channel < kOutputs; ++channel) {
    // Outputs whose group is hidden are neither released nor reported.
    if (!gbVoie[static_cast<size_t>(channel)]->isVisibleTo(this)) continue;
    // With the box unchecked, ApplyForcing takes the release branch.
    cbVoie[static_cast<size_t>(channel)]->setChecked(false);
    // ApplyForcing returns Ok without an exchange while FirstActivate is still set (the device was
    // never read) or a refresh runs.
    const TResultCode r = ApplyForcing(channel);
    // A failure counts only after the first activation. Each failure adds a line made of a tab,
    // the channel text for channel + 1, " : " and the result's text.
    if (r != rc::Ok && !FirstActivate)
      failures += "\r\n\t" + FormatResString(kTextChannel, {'d'}, {channel + 1}) + " : " + ResultText(r);
  }
  Timer1->stop();
  if (Link && Link->IsOpen()) Link->Close();
  // The box appears only when at least one release failed, after the link is closed.
  if (!failures.empty())
    ShowMessageBox(LoadResString(kTextReleaseFailed) + failures, LoadResString(kCaptionError), mbOK, MsgIcon::Error,
                   this);
}

void TDiagForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first show of an opening schedules the reads; the zero delay lets the show be handled
  // first.
  if (FirstActivate) QTimer::singleShot(0, this, &TDiagForm::FormActivate);
}

void TDiagForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The dialog takes the size of the output groups it shows (none until the device is known): at each new size
  // it stands centred on the main window again, so that it does not grow off the screen.
  if (!event->spontaneous() && isVisible()) CentreOnParent(*this);
}

void TDiagForm::SetStatus(int kind, int code) { StatusBar1->SetStatus(kind, code); }

void TDiagForm::StepAnimation(int step) { StatusBar1->StepAnimation(step); }

// For example, if r is Ok and Close fails, the result of Close is returned; if r is already an
// error, it is kept.
TResultCode TDiagForm::CloseLink(TResultCode r) {
  if (Link && Link->IsOpen()) {
    const TResultCode closed = Link->Close();
    if (r == rc::Ok) r = closed;
  }
  return r;
}

void TDiagForm::ShowResult(TResultCode r) {
  if (r == rc::Ok)
    SetStatus(skOK, 0);
  else
    SetStatus(skError, r);
}

void TDiagForm::RunTimerWhenForced() {
  bool forced = false;
  // The timer stops when no box is checked. When some box is checked it starts only if stopped, so
  // a running timer keeps its current interval.
  for (QCheckBox* box : cbVoie) forced = forced || box->isChecked();
  if (!forced)
    Timer1->stop();
  else if (!Timer1->isActive())
    Timer1->start();
}

double TDiagForm::OutputValue(int channel) const {
  const double value = CSEFOut[static_cast<size_t>(channel)]->Value();
  const std::optional<OutputHardwareRange>& range = outputRange_[static_cast<size_t>(channel)];
  // When the hardware code was unknown there is no range, and the raw field value is returned.
  return range ? ClampToOutputRange(value, *range) : value;
}

void TDiagForm::FormActivate() {
  if (!FirstActivate) return;
  // ReadDevice leaves the link open; its result is carried to CloseLink below.
  TResultCode r = ReadDevice();
  // If the identification read failed, OutputCount is 0 and every group stays hidden.
  for (size_t i = 0; i < kOutputs; ++i) gbVoie[i]->setVisible(OutputCount > static_cast<int>(i));
  for (size_t i = 0; i < kOutputs; ++i) {
    // For an unknown hardware code the warning shows, and the box and value field stay disabled.
    Image[i]->setVisible(!OutputKnown[i]);
    cbVoie[i]->setEnabled(OutputKnown[i]);
    CSEFOut[i]->setEnabled(OutputKnown[i]);
    gbMes[i]->setEnabled(MeasureValid[i]);
  }
  adjustSize();  // the size of the groups shown, now
  // Cleared before ShowEquivalentMeasure and later ApplyForcing calls, which both do nothing while
  // it is set.
  FirstActivate = false;
  for (int channel = 0; channel < kOutputs; ++channel) ShowEquivalentMeasure(channel);
  // Starts the refresh if the device reported an output already forced.
  RunTimerWhenForced();
  // A close error replaces the result only when the reads succeeded.
  r = CloseLink(r);
  ShowResult(r);
  StatusBar1->repaint();
}

// Reads identification, card and status in order, each only when the step before succeeded. It
// then reads every channel record, going on past a failing channel, so r ends as the code of the
// last failure. The link is left open for the caller to close.
TResultCode TDiagForm::ReadDevice() {
  // Held for the whole read, so DeviceExchange::Running reports an exchange to other windows
  // meanwhile.
  const DeviceExchange exchange;
  // Repaints at once so that the dialog is drawn before the blocking reads.
  repaint();
  AnimStep = 0;
  TResultCode r = Link ? Link->Open() : rc::PortUndefined;
  if (r == rc::Ok) {
    SetStatus(skReading, 0);
    StepAnimation(AnimStep++);
    r = Device->IdentMap.Read(*Link);
  }
  // Reset whatever the identification read gave, so a failed read leaves no outputs and no valid
  // channel.
  DeviceModel = 0;
  OutputCount = 0;
  OutputKnown.fill(false);
  outputRange_.fill(std::nullopt);
  MeasureValid.fill(false);
  OutputQuantity.fill(kIdUnknown);
  if (r == rc::Ok) {
    DeviceModel = ModelCodeToId(Device->IdentMap.ModelCode);
    OutputCount = GetModelOutputCount(DeviceModel);
    StepAnimation(AnimStep++);
    r = Device->CarteMap.Read(*Link);
    // Made visible here, before SetOutputRange, which skips groups that are not visible.
    for (size_t i = 0; i < kOutputs; ++i) gbVoie[i]->setVisible(OutputCount > static_cast<int>(i));
  }
  if (r == rc::Ok) {
    // OutputCount is bounded by kOutputs so the arrays are not overrun.
    for (int n = 0; n < OutputCount && n < kOutputs; ++n)
      OutputKnown[static_cast<size_t>(n)] =
          SetOutputRange(CSEFOut[static_cast<size_t>(n)], Device->CarteMap.OutputCardCode[static_cast<size_t>(n)]);
    StepAnimation(AnimStep++);
    r = Device->StatusMap.Read(*Link);
  }
  if (r == rc::Ok) {
    for (size_t i = 0; i < kOutputs; ++i) {
      // Values and boxes are set for all kOutputs channels, hidden ones included. setChecked does
      // not emit clicked, and if SetValue emits OnChange the handlers do nothing while
      // FirstActivate is set.
      CSEFOut[i]->SetValue(Device->StatusMap.ForcedValue[i]);
      cbVoie[i]->setChecked(Device->StatusMap.Forced[i]);
    }
    for (int n = 0; n < OutputCount && n < kOutputs; ++n) {
      const size_t i = static_cast<size_t>(n);
      StepAnimation(AnimStep++);
      const TResultCode rn = Device->VoieMap[i].Read(*Link);
      // A failing channel loses its texts and its measure, and the loop goes on with the next
      // channel.
      if (rn != rc::Ok) {
        STGrd[i]->clear();
        stFct[i]->clear();
        MeasureValid[i] = false;
        r = rn;
        continue;
      }
      OutputQuantity[i] = QuantityCodeToId(Device->VoieMap[i].QuantityCode);
      // An unknown quantity leaves the measure group disabled.
      MeasureValid[i] = OutputQuantity[i] != kIdUnknown;
      OutputKind[i] = GetQuantityKind(OutputQuantity[i]);
      STGrd[i]->setText(ToQString(LoadResString(OutputQuantity[i])));
      stQuad[i]->clear();
      // A transfer code the device should not hold reads as linear.
      stFct[i]->setText(
          ToQString(LoadResString(TransferCodeToId(Device->VoieMap[i].TransferCode).value_or(kTransferLinear))));
    }
  }
  return r;
}

bool TDiagForm::SetOutputRange(TCSpinEditFloat* spin, uint16_t code) {
  // Disabled here; FormActivate enables it again from OutputKnown.
  spin->setEnabled(false);
  QWidget* group = spin->parentWidget();
  // With no parent, or a hidden group, false is returned and the stored range is left as it was.
  if (!group || !group->isVisibleTo(this)) return false;
  const int tag = group->property("tag").toInt();
  lOut[static_cast<size_t>(tag)]->clear();
  const std::optional<OutputHardwareRange> range = OutputRangeOfCode(code);
  outputRange_[static_cast<size_t>(tag)] = range;
  // For an unknown code the range is cleared, the label stays empty and false is returned.
  if (!range) return false;
  spin->SetMinValue(range->Min);
  spin->SetMaxValue(range->Max);
  lOut[static_cast<size_t>(tag)]->setText(
      ToQString(FormatResString(kTextOutputLabel, {'S'}, {LoadResString(range->UnitTextId)})));
  return true;
}

void TDiagForm::ShowEquivalentMeasure(int channel) {
  // Nothing happens before the first read or for a channel outside 0..kOutputs-1.
  if (FirstActivate || channel < 0 || channel >= kOutputs) return;
  const size_t i = static_cast<size_t>(channel);
  stVal[i]->clear();
  stQuad[i]->clear();
  // The fields stay empty for a channel beyond the count, with unknown hardware or with an invalid
  // measure.
  if (channel >= OutputCount || !OutputKnown[i] || !MeasureValid[i] || !Device) return;
  const EquivalentMeasure m = EquivalentMeasureOf(Device->VoieMap[i], OutputQuantity[i], OutputValue(channel));
  stVal[i]->setText(ToQString(m.Value));
  stQuad[i]->setText(ToQString(m.Unit));
}

TResultCode TDiagForm::ApplyForcing(int channel) {
  // Ok is returned with no exchange before the first read, during a refresh, for a bad channel or
  // with no device.
  if (FirstActivate || RefreshBusy || channel < 0 || channel >= kOutputs || !Device) return rc::Ok;
  const DeviceExchange exchange;
  const size_t i = static_cast<size_t>(channel);
  TResultCode r = Link ? Link->Open() : rc::PortUndefined;
  // A checked box forces the clamped value and stops the timer first; RunTimerWhenForced then
  // restarts it, so the next refresh comes a full 10 s after the write. An unchecked box releases
  // the output.
  if (r == rc::Ok && cbVoie[i]->isChecked()) {
    Timer1->stop();
    SetStatus(skWriting, 0);
    StepAnimation(AnimStep++);
    // The value sent is held in what the output's hardware can give.
    r = Device->ForceOutput(channel, *Link, static_cast<float>(OutputValue(channel)));
  } else if (r == rc::Ok) {
    r = Device->ReleaseOutput(channel, *Link);
  }
  RunTimerWhenForced();
  r = CloseLink(r);
  ShowResult(r);
  return r;
}

// The output number 1..4 becomes the channel 0..3.
void TDiagForm::cbVoieClick(int output) { ApplyForcing(output - 1); }

void TDiagForm::CSEFOutChange(int output) {
  ShowEquivalentMeasure(output - 1);
  // For an output that is not forced, only the measure text changes and nothing is sent.
  if (cbVoie[static_cast<size_t>(output - 1)]->isChecked()) ApplyForcing(output - 1);
}

void TDiagForm::Timer1Timer() {
  // The refresh never runs inside another exchange (a TCP connection pumps messages while it waits).
  if (RefreshBusy || DeviceExchange::Running() || !Device) return;
  const DeviceExchange exchange;
  // While RefreshBusy is set, ApplyForcing returns without an exchange; it is released however the
  // refresh ends.
  const BusyScope busy(RefreshBusy);
  TResultCode r = Link ? Link->Open() : rc::PortUndefined;
  if (r == rc::Ok) {
    StepAnimation(AnimStep++);
    r = Device->StatusMap.Read(*Link);
  }
  if (r == rc::Ok)
    for (size_t i = 0; i < kOutputs; ++i) cbVoie[i]->setChecked(Device->StatusMap.Forced[i]);
  RunTimerWhenForced();
  r = CloseLink(r);
  ShowResult(r);
}

void TDiagForm::BitBtnExitClick() { done(1); }

}  // namespace ovr
