/*
 * Searches for devices on an optical, RS485 or Ethernet link and lets the user pick one, whose
 * settings are then copied into the link's settings. Execute runs load, which checks the search
 * kind against the link's settings object and lays out the matching parameter panel, then the
 * modal loop, then store. The scan button runs search_ synchronously with a UDP discovery and the
 * ARP service, on a request built from the controls; AddFound fills the table and found_ in step,
 * one settings object per row, while ProcessMessages keeps the window answering. Closing the
 * dialog sets StopRequested, and store checks the selection, assigns the chosen settings and
 * clears the list.
 */
#include "app/TFrmScan.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>

#include "app/FormControls.h"
#include "app/FormFont.h"
#include "app/PortList.h"
#include "comm/ComPortList.h"
#include "controls/TCSpinEditP.h"
#include "model/CommValues.h"
#include "model/DeviceModels.h"
#include "model/ResString.h"
#include "platform/IniFile.h"
#include "platform/qt/QtText.h"
#include "views/TDeviceStatusBar.h"

namespace ovr {

namespace {

// Fixed client size; the table fills whatever height the parameter panel leaves.
constexpr int kClientWidth = 712;
constexpr int kClientHeight = 598;
constexpr int kStatusHeight = 23;
constexpr int kParamsTop = 44;
constexpr int kOpticalParamsHeight = 28;
// The optical search shows only the port row (28 px); RS485 adds the group boxes (116 px).
constexpr int kRS485ParamsHeight = 116;
// Limits for the INI values that LoadSettings reads without any control.
constexpr int kMaxUdpDelayMs = 60000;
constexpr int kMaxRetryLimit = 100;
// The results that Execute and store return.
constexpr int kModalOk = 1, kModalCancel = 2;
const char* const kSection = "SCAN";

// One choice of a check list: its text, the value it sets and its INI key.
struct Choice {
  const char* text;
  int value;
  const char* key;
};
constexpr Choice kBaudChoices[] = {{"2400", 2400, "b2400"},   {"4800", 4800, "b4800"},
                                   {"9600", 9600, "b9600"},   {"19200", 19200, "b19200"},
                                   {"38400", 38400, "b38400"}, {"115200", 115200, "b115200"}};
// The parity choices carry their parity id; the sweep sets the parity byte of that id.
constexpr Choice kParityChoices[] = {{"Sans", 4060, "bNone"}, {"Impaire", 4061, "bOdd"}, {"Pair", 4062, "bEven"}};
// These values go into the request as bytes, unchanged.
constexpr Choice kStopBitChoices[] = {{"1", 0, "bOne"}, {"2", 2, "bTwo"}};

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

template <size_t N>
QListWidget* AddCheckList(QGroupBox* box, const char* name, const Choice (&choices)[N]) {
  auto* list = new QListWidget(box);
  list->setObjectName(name);
  // The list fills its group box inside an 8 px margin, below the 20 px title.
  list->setGeometry(8, 20, box->width() - 16, box->height() - 26);
  list->setFlow(QListView::TopToBottom);
  // Top-to-bottom flow with wrapping lays the choices in columns, so they fit the box without
  // scroll bars.
  list->setWrapping(true);
  list->setResizeMode(QListView::Adjust);
  list->setSelectionMode(QAbstractItemView::NoSelection);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (const Choice& c : choices) {
    auto* item = new QListWidgetItem(U(c.text), list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    // Every choice starts checked; LoadSettings then applies the saved state, with checked as
    // default.
    item->setCheckState(Qt::Checked);
  }
  return list;
}

// The row must exist: callers pass indexes below N, the count of items AddCheckList created.
bool Checked(const QListWidget* list, int row) { return list->item(row)->checkState() == Qt::Checked; }

void SetChecked(QListWidget* list, int row, bool checked) {
  list->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

template <class T, size_t N>
std::vector<T> CheckedValues(const QListWidget* list, const Choice (&choices)[N]) {
  std::vector<T> values;
  for (size_t i = 0; i < N; ++i)
    if (Checked(list, static_cast<int>(i))) values.push_back(static_cast<T>(choices[i].value));
  return values;
}

template <size_t N>
void LoadChecks(const IniFile& ini, QListWidget* list, const Choice (&choices)[N]) {
  for (size_t i = 0; i < N; ++i) SetChecked(list, static_cast<int>(i), ini.ReadBool(kSection, choices[i].key, true));
}

template <size_t N>
void SaveChecks(IniFile& ini, const QListWidget* list, const Choice (&choices)[N]) {
  for (size_t i = 0; i < N; ++i) ini.WriteBool(kSection, choices[i].key, Checked(list, static_cast<int>(i)));
}

}  // namespace

// search_ is built on the dialog itself, before the body creates any control.
TFrmScan::TFrmScan(QWidget* parent) : QDialog(parent), search_(*this) {
  setObjectName("FrmScan");
  setWindowTitle("Rechercher");
  ApplyFormFont(this);
  setFixedSize(kClientWidth, kClientHeight);

  BitBtnScan = AddButton(this, "BitBtnScan", "Rechercher", QRect(8, 8, 100, 27));
  connect(BitBtnScan, &QPushButton::clicked, this, &TFrmScan::BitBtnScanClick);
  BitBtnStop = AddButton(this, "BitBtnStop", U("Arrêter"), QRect(116, 8, 100, 27));
  // Stop is enabled only during a search, Valider only when a found row is selected.
  BitBtnStop->setEnabled(false);
  connect(BitBtnStop, &QPushButton::clicked, this, &TFrmScan::BitBtnStopClick);
  LIrTimeout = AddLabel(this, "LIrTimeout", "Time out (ms)", QRect(240, 10, 84, 22));
  // Range 1..10000, the same range Request clamps the timeout to.
  CseIRTimeout = AddSpin(this, "CseIRTimeout", 1, 10000, 300, QRect(326, 10, 80, 22));
  BitBtnValider = AddButton(this, "BitBtnValider", "Valider", QRect(500, 8, 100, 27));
  BitBtnValider->setDefault(true);
  BitBtnValider->setEnabled(false);
  connect(BitBtnValider, &QPushButton::clicked, this, &TFrmScan::BitBtnValiderClick);
  BitBtnAnnuler = AddButton(this, "BitBtnAnnuler", "Annuler", QRect(604, 8, 100, 27));
  connect(BitBtnAnnuler, &QPushButton::clicked, this, &TFrmScan::BitBtnAnnulerClick);

  PScanParamRS = new QWidget(this);
  PScanParamRS->setObjectName("PScanParamRS");
  PScanParamRS->setGeometry(0, kParamsTop, kClientWidth, kRS485ParamsHeight);
  LIrCommName = AddLabel(PScanParamRS, "LIrCommName", "Port Com", QRect(8, 3, 62, 22));
  cbCommPort = AddList(PScanParamRS, "cbCommPort", QRect(72, 3, 250, 22));
  connect(cbCommPort, &QComboBox::activated, this, &TFrmScan::cbCommPortChange);

  GBAdresses = AddGroup(PScanParamRS, "GBAdresses", "adresses esclaves", QRect(8, 30, 200, 84));
  STde = AddLabel(GBAdresses, "STde", "de", QRect(10, 36, 20, 22));
  CSEFirstAdress = AddSpin(GBAdresses, "CSEFirstAdress", 1, 255, 1, QRect(32, 36, 62, 22));
  STa = AddLabel(GBAdresses, "STa", U("à"), QRect(106, 36, 14, 22));
  // The last address stops at 247 while the first goes to 255; Request and LastAddress clamp with
  // the same bounds.
  CSELastAdress = AddSpin(GBAdresses, "CSELastAdress", 1, 247, 247, QRect(124, 36, 62, 22));
  GBBaudRate = AddGroup(PScanParamRS, "GBBaudRate", "Vitesse", QRect(216, 30, 206, 84));
  CLBBaudRate = AddCheckList(GBBaudRate, "CLBBaudRate", kBaudChoices);
  GBParity = AddGroup(PScanParamRS, "GBParity", U("Parité"), QRect(430, 30, 136, 84));
  CLBParity = AddCheckList(GBParity, "CLBParity", kParityChoices);
  GBStopBits = AddGroup(PScanParamRS, "GBStopBits", "Nb. stop bit", QRect(574, 30, 130, 84));
  CLBStopBit = AddCheckList(GBStopBits, "CLBStopBit", kStopBitChoices);

  ListNewApp = new QTableWidget(0, 2, this);
  ListNewApp->setObjectName("ListNewApp");
  ListNewApp->setHorizontalHeaderLabels({U("Appareil trouvé"), "Adresse"});
  ListNewApp->setColumnWidth(0, 250);
  ListNewApp->setColumnWidth(1, 380);
  ListNewApp->horizontalHeader()->setStretchLastSection(true);
  ListNewApp->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  ListNewApp->horizontalHeader()->setHighlightSections(false);
  ListNewApp->verticalHeader()->hide();
  ListNewApp->setShowGrid(true);
  ListNewApp->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListNewApp->setSelectionMode(QAbstractItemView::SingleSelection);
  ListNewApp->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListNewApp->setWordWrap(false);
  connect(ListNewApp, &QTableWidget::itemSelectionChanged, this, &TFrmScan::ListNewAppSelectItem);
  // A double-click goes through the same enabled check as the button.
  connect(ListNewApp, &QTableWidget::cellDoubleClicked, this, [this] { BitBtnValiderClick(); });

  StatusBar = new TDeviceStatusBar(this);
  StatusBar->setObjectName("StatusBar");
  StatusBar->setGeometry(0, kClientHeight - kStatusHeight, kClientWidth, kStatusHeight);
  StatusBar->SetTextPanelWidth(200);

  // Lays out for the default ScanType; load lays out again once the kind is known.
  LayOut();
  FormCreate();
}

TFrmScan::~TFrmScan() = default;

void TFrmScan::FormCreate() { FillPortList(AnsiString()); }

// PortLister, when set, replaces the system's COM port listing; the qualified name calls the
// namespace helper, not this member.
void TFrmScan::FillPortList(const AnsiString& selected) {
  std::vector<AnsiString> ports;
  if (PortLister)
    PortLister(ports);
  else
    GetComList(ports);
  ovr::FillPortList(*cbCommPort, ports, selected);
}

AnsiString TFrmScan::SelectedPort() const {
  // No current entry gives an empty port name.
  return cbCommPort->currentIndex() >= 0 ? ToAnsi(cbCommPort->currentText()) : AnsiString();
}

// Optical shows the port row, RS485 shows it with the groups, Ethernet hides the panel. For RS485,
// listTop = 44 + 116 + 8 = 168 and the table height is 598 - 23 - 8 - 168 = 399.
void TFrmScan::LayOut() {
  int listTop = kParamsTop;
  if (ScanType == stOptical || ScanType == stRS485) {
    const bool rs485 = ScanType == stRS485;
    PScanParamRS->setVisible(true);
    PScanParamRS->resize(kClientWidth, rs485 ? kRS485ParamsHeight : kOpticalParamsHeight);
    for (QGroupBox* box : {GBAdresses, GBBaudRate, GBParity, GBStopBits}) box->setVisible(rs485);
    listTop += PScanParamRS->height() + 8;
  } else {
    PScanParamRS->setVisible(false);
  }
  ListNewApp->setGeometry(8, listTop, kClientWidth - 16, kClientHeight - kStatusHeight - 8 - listTop);
}

bool TFrmScan::load(int scanType, TCommBase* link, const ImageList* images) {
  // The port list is refreshed at each opening, keeping the current port.
  FillPortList(SelectedPort());
  ScanType = scanType;
  ScanLink = link;
  ScanImages = images;
  StatusBar->SetImages(images);
  // An unknown kind fails here, with link and images already stored.
  if (scanType != stOptical && scanType != stRS485 && scanType != stEthernet) return false;
  // The link must point to a settings object of the search's kind.
  const TConfigCommBase* settings = link ? link->GetConfig() : nullptr;
  // Null settings fail all three casts.
  const bool kindFits = (scanType == stOptical && dynamic_cast<const TConfigCommIR*>(settings)) ||
                        (scanType == stRS485 && dynamic_cast<const TConfigCommRS485*>(settings)) ||
                        (scanType == stEthernet && dynamic_cast<const TConfigCommEthernet*>(settings));
  if (!kindFits) return false;
  LayOut();
  // Ethernet needs no COM port; the other kinds need a selected one.
  BitBtnScan->setEnabled(scanType == stEthernet || cbCommPort->currentIndex() >= 0);
  BitBtnStop->setEnabled(false);
  // Recomputes Valider for the table, which the last store left empty.
  ListNewAppSelectItem();
  return true;
}

// Any result other than 1 counts as cancel. OK falls back to cancel without target settings,
// without a selection, or with a row outside found_. Both outcomes clear the list, so the next
// opening starts empty.
int TFrmScan::store(int modalResult) {
  int result = modalResult == kModalOk ? kModalOk : kModalCancel;
  const int row = ListNewApp->currentRow();
  TConfigCommBase* target = ScanLink ? ScanLink->GetConfig() : nullptr;
  if (result == kModalOk && (!target || !ListNewApp->selectionModel()->hasSelection() || row < 0 ||
                             row >= static_cast<int>(found_.size()))) {
    result = kModalCancel;
  }
  if (result == kModalOk) {
    // The search has put the PC link settings back as they were: the row keeps their number of attempts.
    TConfigCommBase& chosen = *found_[static_cast<size_t>(row)];
    // The retry count goes into the chosen settings first, so the Assign below writes the link's
    // own value back.
    chosen.SetMaxRetry(target->MaxRetry);
    if (ScanType == stEthernet)
      static_cast<TConfigCommEthernet&>(*target).Assign(static_cast<TConfigCommEthernet&>(chosen));
    else if (ScanType == stRS485)
      static_cast<TConfigCommRS485&>(*target).Assign(static_cast<TConfigCommRS485&>(chosen));
    else
      static_cast<TConfigCommIR&>(*target).Assign(static_cast<TConfigCommIR&>(chosen));
  }
  ClearFound();
  return result;
}

int TFrmScan::Execute(int scanType, TCommBase* link, const ImageList* images) {
  // When load fails, the dialog is not shown and nothing changes.
  if (!load(scanType, link, images)) return kModalCancel;
  return store(exec());
}

// Accept, reject, Escape and the close box all end here, so any closing raises StopRequested.
void TFrmScan::done(int result) {
  StopRequested = true;
  QDialog::done(result);
}

void TFrmScan::BitBtnValiderClick() {
  // The double-click handler reaches this method even while the button is disabled, hence the
  // check.
  if (!BitBtnValider->isEnabled()) return;
  StopRequested = true;
  done(kModalOk);
}

void TFrmScan::BitBtnAnnulerClick() {
  StopRequested = true;
  done(kModalCancel);
}

void TFrmScan::ListNewAppSelectItem() {
  // Needs both a selection and a current row.
  BitBtnValider->setEnabled(ListNewApp->selectionModel()->hasSelection() && ListNewApp->currentRow() >= 0);
}

// During a search the button stays disabled: only the stop, the window's buttons and closing act then.
void TFrmScan::cbCommPortChange() { BitBtnScan->setEnabled(!search_.Running()); }

void TFrmScan::IdUDPServer1UDPRead(const AnsiString& sender) { search_.OnAnswer(sender); }

SearchRequest TFrmScan::Request() const {
  SearchRequest r;
  r.type = ScanType;
  // Control values are clamped again before they reach the search.
  r.timeoutMs = std::clamp(CseIRTimeout->GetValue(), 1, 10000);
  r.portName = SelectedPort();
  r.opticalMaxRetry = MaxRetry;
  r.firstAddress = std::clamp(CSEFirstAdress->GetValue(), 1, 255);
  r.baudRates = CheckedValues<int>(CLBBaudRate, kBaudChoices);
  // Parity ids are turned into parity codes for the request.
  for (const int id : CheckedValues<int>(CLBParity, kParityChoices)) r.parities.push_back(IdToParityCode(id));
  r.stopBits = CheckedValues<uint8_t>(CLBStopBit, kStopBitChoices);
  r.udpDelayMs = UDPDelay;
  r.probePort = ProbePort;
  return r;
}

int TFrmScan::LastAddress() { return std::clamp(CSELastAdress->GetValue(), 1, 247); }

void TFrmScan::BitBtnScanClick() {
  // ProcessMessages inside a search can deliver a second click; this returns at once then.
  if (!ScanLink || search_.Running()) return;
  BitBtnScan->setEnabled(false);
  BitBtnStop->setEnabled(true);
  StopRequested = false;
  ClearFound();
  // Lets the new button states and the cleared table show before the blocking search starts.
  ProcessMessages();
  // The buttons come back whatever ends the search (the settings object too, in the search itself).
  struct Buttons {
    TFrmScan& form;
    // Runs when the method leaves, however Run ends, exception included.
    ~Buttons() {
      form.BitBtnScan->setEnabled(true);
      form.BitBtnStop->setEnabled(false);
      form.search_.SetDiscovery(nullptr);
    }
  } buttons{*this};
  // UDP answers reach search_ through IdUDPServer1UDPRead.
  UdpDiscovery discovery(Network);
  search_.SetDiscovery(&discovery);
  discovery.OnAnswer = [this](const AnsiString& sender) { IdUDPServer1UDPRead(sender); };
  search_.SetArpService(&GetArpService());
  // Blocks until the search ends; the request is taken from the controls at the start, so later
  // edits do not affect it.
  search_.Run(*ScanLink, Request());
}

void TFrmScan::AddFound(const TBaseRegisterMap& ident, std::unique_ptr<TConfigCommBase> settings,
                        const AnsiString& probeText) {
  // Rows and found_ grow and are cleared together, so a table row's index is its settings' index
  // in found_.
  const int row = ListNewApp->rowCount();
  ListNewApp->insertRow(row);
  // The caption joins the device's model name from resources and its serial number.
  const AnsiString caption = LoadResString(ModelCodeToId(ident.ModelCode)) + " - " + ident.SerialNumber;
  ListNewApp->setItem(row, 0, new QTableWidgetItem(ToQString(caption)));
  ListNewApp->setItem(row, 1, new QTableWidgetItem(ToQString(probeText)));
  ListNewApp->setRowHeight(row, ListNewApp->fontMetrics().height() + 6);
  found_.push_back(std::move(settings));
}

void TFrmScan::ClearFound() {
  {
    // Signals are blocked so the selection handler does not run on a half-cleared table; it is
    // called once afterwards.
    const QSignalBlocker block(ListNewApp);
    ListNewApp->clearSelection();
    ListNewApp->setRowCount(0);
  }
  found_.clear();
  ListNewAppSelectItem();
}

// Null for a row outside found_.
const TConfigCommBase* TFrmScan::FoundSettings(int row) const {
  return row >= 0 && row < static_cast<int>(found_.size()) ? found_[static_cast<size_t>(row)].get() : nullptr;
}

void TFrmScan::SetStatus(int kind, TResultCode code) { StatusBar->SetStatus(kind, code); }

void TFrmScan::StepAnimation(int step) { StatusBar->StepAnimation(step); }

void TFrmScan::ShowProbe(const AnsiString& text) { StatusBar->SetExtraText(ToQString(text)); }

// Handles every pending event, clicks on Stop, Annuler or the close box included, while a search
// runs.
void TFrmScan::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void TFrmScan::LoadSettings(const IniFile& ini) {
  FillPortList(ini.ReadString(kSection, "CommPort", ""));
  CSEFirstAdress->SetValue(ini.ReadInteger(kSection, "FirstAdress", 1));
  // The default of 255 is above the spin's maximum of 247; LastAddress clamps to 247 anyway.
  CSELastAdress->SetValue(ini.ReadInteger(kSection, "LastAdress", 255));
  LoadChecks(ini, CLBBaudRate, kBaudChoices);
  LoadChecks(ini, CLBParity, kParityChoices);
  LoadChecks(ini, CLBStopBit, kStopBitChoices);
  CseIRTimeout->SetValue(ini.ReadInteger(kSection, "Timeout", 300));
  // A hand-edited value must not make the wait endless nor a probe repeat without end.
  UDPDelay = std::clamp(ini.ReadInteger(kSection, "UDPDelay", 1000), 0, kMaxUdpDelayMs);
  MaxRetry = std::clamp(ini.ReadInteger(kSection, "MaxRetry", 1), 0, kMaxRetryLimit);
}

// Writes the keys LoadSettings reads; UDPDelay and MaxRetry have no control and are written back
// as read.
void TFrmScan::SaveSettings(IniFile& ini) const {
  ini.WriteString(kSection, "CommPort", SelectedPort());
  ini.WriteInteger(kSection, "FirstAdress", CSEFirstAdress->GetValue());
  ini.WriteInteger(kSection, "LastAdress", CSELastAdress->GetValue());
  SaveChecks(ini, CLBBaudRate, kBaudChoices);
  SaveChecks(ini, CLBParity, kParityChoices);
  SaveChecks(ini, CLBStopBit, kStopBitChoices);
  ini.WriteInteger(kSection, "Timeout", CseIRTimeout->GetValue());
  ini.WriteInteger(kSection, "UDPDelay", UDPDelay);
  ini.WriteInteger(kSection, "MaxRetry", MaxRetry);
}

}  // namespace ovr
