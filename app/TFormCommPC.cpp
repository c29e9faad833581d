/*
 * Builds and runs the PC link dialog, where a type list chooses no link, optical, RS485 or
 * Ethernet, and only the group box of the chosen type is visible. The three settings objects are
 * the dialog's state. load snapshots them with the type index and fills the controls. After the
 * modal run, store either copies the controls back into the settings and saves them, or restores
 * the snapshot. Saving needs the INI object that LoadSettings creates. The search button builds a
 * short-lived link of the chosen type on these settings and runs a device search with it.
 */
#include "app/TFormCommPC.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "app/FormControls.h"
#include "app/FormFont.h"
#include "app/Forms.h"
#include "app/PortList.h"
#include "comm/ComPortList.h"
#include "comm/LinkTexts.h"
#include "comm/TCommEthernet.h"
#include "comm/TCommIR.h"
#include "comm/TCommRS485.h"
#include "controls/QtItemList.h"
#include "controls/TCSpinEditP.h"
#include "model/CommValues.h"
#include "model/ResString.h"
#include "platform/IniFile.h"
#include "platform/qt/QtText.h"

namespace ovr {

namespace {

// The link types of the list, in list order: string-table id and link type.
struct LinkKind {
  int id;
  int type;
};
// List order is the order of the entries here; GetCommType maps the selected string id back
// through this table, so 1 is optical, 2 RS485 and 3 Ethernet.
constexpr LinkKind kLinkKinds[] = {
    {kTextLinkNone, 0}, {kTextLinkEthernet, 3}, {kTextLinkRS485, 2}, {kTextLinkOptical, 1}};

// Texts with accented letters are written as UTF-8 literals and converted here.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// A label beside a field of the same row (22 pixels high), ending before the field.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int width = 155) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(x, y, width, 22);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

}  // namespace

TFormCommPC::TFormCommPC(QWidget* parent) : QDialog(parent) {
  setObjectName("FormCommPC");
  setWindowTitle("Configuration [PC]");
  ApplyFormFont(this);
  setFixedSize(323, 338);

  LTypeCommPC = AddLabel(this, "LTypeCommPC", "Type de communication ", 8, 12, 140);
  CBTypeCommPC = AddList(this, "CBTypeCommPC", QRect(150, 12, 165, 22));
  connect(CBTypeCommPC, &QComboBox::activated, this, [this] { CBTypeCommPCChange(); });

  // The three group boxes share one rectangle; CBTypeCommPCChange keeps only the one of the chosen
  // type visible.
  const QRect group(8, 44, 307, 246);
  const int label = 10, field = 168, width = 125;
  GBOptique = new QGroupBox("Communication optique", this);
  GBOptique->setObjectName("GBOptique");
  GBOptique->setGeometry(group);
  AddLabel(GBOptique, "LIrCommName", "Port Com", label, 26);
  CbIrCommName = AddList(GBOptique, "CbIrCommName", QRect(field, 26, width, 22));
  AddLabel(GBOptique, "LIrTimeout", "Time out (ms)", label, 56);
  CseIRTimeout = AddSpin(GBOptique, "CseIRTimeout", 1, 10000, 300, QRect(field, 56, width, 22));

  GBRS485 = new QGroupBox("Communication RS485", this);
  GBRS485->setObjectName("GBRS485");
  GBRS485->setGeometry(group);
  AddLabel(GBRS485, "LRs485CommName", "Port Com", label, 26);
  CbRS485CommPort = AddList(GBRS485, "CbRS485CommPort", QRect(field, 26, width, 22));
  AddLabel(GBRS485, "LRs485BaudRate", "Vitesse", label, 56);
  CbRS485BaudRate = AddList(GBRS485, "CbRS485BaudRate", QRect(field, 56, width, 22));
  AddLabel(GBRS485, "LRS485Parity", U("Parité"), label, 86);
  CbRS485Parity = AddList(GBRS485, "CbRS485Parity", QRect(field, 86, width, 22));
  AddLabel(GBRS485, "LRS485StopBits", "Nombre de stop bit", label, 116);
  CbRS485StopBits = AddList(GBRS485, "CbRS485StopBits", QRect(field, 116, width, 22));
  // The stop-bit list is fixed as "1" then "2"; UpdateControls selects index 1 for two stop bits,
  // and store reads the text back.
  CbRS485StopBits->addItems({"1", "2"});
  AddLabel(GBRS485, "LRs485TpsRetournement", "Temps de retournement (ms)", label, 146);
  CseRS485TpsRetournement =
      AddSpin(GBRS485, "CseRS485TpsRetournement", 0, 500, 50, QRect(field, 146, width, 22));
  // The turnaround moves in steps of 50 ms and cannot be typed.
  CseRS485TpsRetournement->SetIncrement(50);
  CseRS485TpsRetournement->SetEditorEnabled(false);
  AddLabel(GBRS485, "LRS485TimeOut", "Time out (ms)", label, 176);
  CseRS485TimeOut = AddSpin(GBRS485, "CseRS485TimeOut", 1, 10000, 300, QRect(field, 176, width, 22));
  AddLabel(GBRS485, "LRS485AdrEsc", "Adresse JBus", label, 206);
  CseRS485AdrEsc = AddSpin(GBRS485, "CseRS485AdrEsc", 1, 247, 1, QRect(field, 206, width, 22));

  GBEthernet = new QGroupBox("Communication ethernet", this);
  GBEthernet->setObjectName("GBEthernet");
  GBEthernet->setGeometry(group);
  AddLabel(GBEthernet, "LAdrIp", "Adresse IP", label, 26);
  EdAdrIp = new QLineEdit(GBEthernet);
  EdAdrIp->setObjectName("EdAdrIp");
  // Fifteen characters hold the longest dotted IPv4 address.
  EdAdrIp->setMaxLength(15);
  EdAdrIp->setGeometry(field, 26, width, 22);
  AddLabel(GBEthernet, "LPort", U("Port d'écoute"), label, 56);
  csePort = AddSpin(GBEthernet, "csePort", 0, 65535, 502, QRect(field, 56, width, 22));
  AddLabel(GBEthernet, "LIpTimeout", "Time out (ms)", label, 86);
  CseIpTimeout = AddSpin(GBEthernet, "CseIpTimeout", 1, 10000, 300, QRect(field, 86, width, 22));

  BitBtnValider = new QPushButton("Valider", this);
  BitBtnValider->setObjectName("BitBtnValider");
  BitBtnValider->setGeometry(8, 302, 95, 27);
  BitBtnValider->setDefault(true);
  connect(BitBtnValider, &QPushButton::clicked, this, &QDialog::accept);
  BitBtnScan = new QPushButton("Rechercher", this);
  BitBtnScan->setObjectName("BitBtnScan");
  BitBtnScan->setGeometry(114, 302, 95, 27);
  // Search and cancel never become the default button on focus, so Enter keeps pressing Valider.
  BitBtnScan->setAutoDefault(false);
  connect(BitBtnScan, &QPushButton::clicked, this, &TFormCommPC::BitBtnScanClick);
  BitBtnAnnuler = new QPushButton("Annuler", this);
  BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  BitBtnAnnuler->setGeometry(220, 302, 95, 27);
  BitBtnAnnuler->setAutoDefault(false);
  connect(BitBtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);

  // The controls show the settings from the first LoadSettings or Execute on; the type list is there at once.
  FillTypeList();
  CBTypeCommPCChange();
}

TFormCommPC::~TFormCommPC() = default;

// Refills the type list and keeps the selected type by its string id, not by its index; no
// selection, or an id no longer listed, falls back to the first entry. The blocker stops the
// refill from emitting signals.
void TFormCommPC::FillTypeList() {
  const QSignalBlocker block(CBTypeCommPC);
  const int current = CBTypeCommPC->currentIndex();
  const int selectedId = current >= 0 ? CBTypeCommPC->itemData(current).toInt() : kTextLinkNone;
  ComboBoxItemList types(*CBTypeCommPC);
  types.Clear();
  for (const LinkKind& k : kLinkKinds) AddResStringObject(types, k.id);
  const int again = IndexOfResId(types, selectedId);
  CBTypeCommPC->setCurrentIndex(again >= 0 ? again : 0);
}

// Rebuilds every list and writes each setting into its control. When PortLister is set it replaces
// the machine's serial-port list, and the same list feeds both port boxes.
void TFormCommPC::UpdateControls() {
  FillTypeList();
  std::vector<AnsiString> ports;
  if (PortLister) PortLister(ports); else GetComList(ports);
  FillPortList(*CbIrCommName, ports, ConfigIR.PortName);
  CseIRTimeout->SetValue(ConfigIR.Timeout);
  FillPortList(*CbRS485CommPort, ports, ConfigRS485.PortName);
  {
    const QSignalBlocker b1(CbRS485BaudRate), b2(CbRS485Parity), b3(CbRS485StopBits);
    ComboBoxItemList bauds(*CbRS485BaudRate);
    FillBaudRateList(bauds);
    CbRS485BaudRate->setCurrentIndex(IndexOfResId(bauds, BaudRateToId(ConfigRS485.BaudRate)));
    ComboBoxItemList parities(*CbRS485Parity);
    FillParityList(parities);
    CbRS485Parity->setCurrentIndex(IndexOfResId(parities, ParityCodeToId(ConfigRS485.Parity)));
    // Any stop-bit value other than 2 selects "1".
    CbRS485StopBits->setCurrentIndex(ConfigRS485.StopBits == 2 ? 1 : 0);
  }
  CseRS485AdrEsc->SetValue(ConfigRS485.AdrEsc);
  CseRS485TimeOut->SetValue(ConfigRS485.Timeout);
  CseRS485TpsRetournement->SetValue(ConfigRS485.TimeReverse);
  EdAdrIp->setText(ToQString(ConfigEthernet.IpAdr));
  csePort->SetValue(ConfigEthernet.Port);
  CseIpTimeout->SetValue(ConfigEthernet.Timeout);
}

// No selection, the first entry, or an id missing from kLinkKinds all give 0.
int TFormCommPC::GetCommType() const {
  const int index = CBTypeCommPC->currentIndex();
  if (index < 0) return 0;
  const int id = CBTypeCommPC->itemData(index).toInt();
  for (const LinkKind& k : kLinkKinds)
    if (k.id == id) return k.type;
  return 0;
}

// Returns null for type 0, so callers must check.
TConfigCommBase* TFormCommPC::GetCurrentConfig() {
  switch (GetCommType()) {
    case 1: return &ConfigIR;
    case 2: return &ConfigRS485;
    case 3: return &ConfigEthernet;
    default: return nullptr;
  }
}

// Ethernet counts as defined by a non-empty IP address, optical and RS485 by a non-empty port
// name; type 0 never does.
bool TFormCommPC::IsPortDefined() const {
  switch (GetCommType()) {
    case 1: return !ConfigIR.PortName.empty();
    case 2: return !ConfigRS485.PortName.empty();
    case 3: return !ConfigEthernet.IpAdr.empty();
    default: return false;
  }
}

void TFormCommPC::CBTypeCommPCChange() {
  const int type = GetCommType();
  GBEthernet->setVisible(type == 3);
  GBRS485->setVisible(type == 2);
  GBOptique->setVisible(type == 1);
  // A search needs a link type.
  BitBtnScan->setEnabled(type != 0);
}

void TFormCommPC::load(const ImageList* images) {
  images_ = images;
  // The snapshot is taken before the controls are refilled; it is what store restores on cancel.
  opened_.typeIndex = CBTypeCommPC->currentIndex();
  opened_.ir = ConfigIR;
  opened_.rs485 = ConfigRS485;
  opened_.ethernet = ConfigEthernet;
  UpdateControls();
  CBTypeCommPCChange();
}

void TFormCommPC::store(bool confirmed) {
  if (!confirmed) {
    // Exactly what the dialog opened with, also after a device search started from it.
    ConfigIR = opened_.ir;
    ConfigRS485 = opened_.rs485;
    ConfigEthernet = opened_.ethernet;
    CBTypeCommPC->setCurrentIndex(opened_.typeIndex);
    UpdateControls();
    CBTypeCommPCChange();
    return;
  }
  // With no selection the port name becomes empty rather than whatever text the box shows.
  auto selectedText = [](QComboBox* box) {
    return box->currentIndex() >= 0 ? ToAnsi(box->currentText()) : AnsiString();
  };
  ConfigIR.SetPortName(selectedText(CbIrCommName));
  ConfigIR.SetTimeout(CseIRTimeout->GetValue());

  ConfigRS485.SetPortName(selectedText(CbRS485CommPort));
  const int baud = CbRS485BaudRate->currentIndex();
  // No baud selection falls back to 9600; no parity selection passes id 0 to IdToParityCode.
  ConfigRS485.SetBaudRate(baud >= 0 ? IdToBaudRate(CbRS485BaudRate->itemData(baud).toInt()) : 9600);
  const int parity = CbRS485Parity->currentIndex();
  ConfigRS485.SetParity(IdToParityCode(parity >= 0 ? CbRS485Parity->itemData(parity).toInt() : 0));
  // Selecting "2" stores 2, and any other selection, "1" included, stores 0.
  ConfigRS485.SetStopBits(CbRS485StopBits->currentText() == "2" ? 2 : 0);
  // The spin range of 1 to 247 fits uint8_t.
  ConfigRS485.SetAdrEsc(static_cast<uint8_t>(CseRS485AdrEsc->GetValue()));
  ConfigRS485.SetTimeout(CseRS485TimeOut->GetValue());
  const int step = CseRS485TpsRetournement->Increment();
  const int turnaround = CseRS485TpsRetournement->GetValue();
  // The value is rounded down to the step. For example, 130 with a step of 50 stores 130 - 30 =
  // 100; a zero step keeps the value unchanged.
  ConfigRS485.SetTimeReverse(step > 0 ? turnaround - turnaround % step : turnaround);

  ConfigEthernet.SetIpAdr(ToAnsi(EdAdrIp->text()));
  ConfigEthernet.SetPort(csePort->GetValue());
  ConfigEthernet.SetTimeout(CseIpTimeout->GetValue());

  // Saved only once LoadSettings has created ownIni_; before that the confirmed values stay in
  // memory.
  if (ownIni_) SaveSettings(*ownIni_);
}

bool TFormCommPC::Execute(const ImageList* images) {
  load(images);
  const bool confirmed = exec() == QDialog::Accepted;
  store(confirmed);
  return confirmed;
}

void TFormCommPC::LoadSettings(IniFile& ini) {
  // The INI object is created on the first call only, on the same file name, for later saves from
  // store.
  if (!ownIni_) ownIni_ = std::make_unique<IniFile>(ini.FileName());
  UpdateControls();
  // The type list is refilled first so the bounds check sees the full list; a missing key keeps
  // the current index.
  const int index = ini.ReadInteger("Settings", "TypeCom", CBTypeCommPC->currentIndex());
  // An index outside the list (a damaged file) keeps the current type.
  if (index >= 0 && index < CBTypeCommPC->count()) CBTypeCommPC->setCurrentIndex(index);
  CBTypeCommPCChange();
  // The settings are read after the controls were filled, so the controls show them only from the
  // next UpdateControls.
  ConfigIR.LoadFromIni(ini);
  ConfigRS485.LoadFromIni(ini);
  ConfigEthernet.LoadFromIni(ini);
}

void TFormCommPC::SaveSettings(IniFile& ini) {
  // The type is stored as its list index, so the saved value depends on the order of kLinkKinds.
  ini.WriteInteger("Settings", "TypeCom", CBTypeCommPC->currentIndex());
  ConfigIR.SaveToIni(ini);
  ConfigRS485.SaveToIni(ini);
  ConfigEthernet.SaveToIni(ini);
}

// The link lives only for the search and works on this dialog's settings objects. It is released
// before the controls are refilled, so any change the search made to those settings shows in the
// controls; cancel still restores the snapshot.
void TFormCommPC::BitBtnScanClick() {
  std::unique_ptr<TCommBase> link;
  switch (GetCommType()) {
    case 3: link = std::make_unique<TCommEthernet>(&ConfigEthernet); break;
    case 2: link = std::make_unique<TCommRS485>(&ConfigRS485); break;
    case 1: link = std::make_unique<TCommIR>(&ConfigIR); break;
    default: return;
  }
  RunDeviceSearch(GetCommType(), link.get(), images_);
  link.reset();
  UpdateControls();
  BitBtnValider->setFocus();
}

}  // namespace ovr
