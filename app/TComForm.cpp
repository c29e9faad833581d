/*
 * Edits the device card settings of a TStrComm. The RS485 and Ethernet groups share one rectangle,
 * and load shows only the group that matches TypeComm. Execute runs load, then the modal loop,
 * then store. On confirmation store writes back the visible group only, reaching the object
 * through comm_, which load keeps. List positions map to values by fixed offsets: kBaud2400 for
 * speed, kParityNone for parity, and the stop-bit index taken as it is.
 */
#include "app/TComForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/DialogButtons.h"
#include "app/FormFields.h"
#include "app/FormFont.h"
#include "controls/QtItemList.h"
#include "controls/TCSpinEditP.h"
#include "model/CommValues.h"
#include "model/TStrComm.h"
#include "platform/qt/QtText.h"

namespace ovr {

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

QLineEdit* AddEdit(QWidget* parent, const char* name, int y) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(172, y, 113, 22);
  return edit;
}

// Selects the position, or nothing when the position is outside the list.
void Select(QComboBox* box, int index) { box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1); }

}  // namespace

TComForm::TComForm(QWidget* parent) : QDialog(parent) {
  setObjectName("ComForm");
  setWindowTitle("Communication Produit");
  ApplyFormFont(this);
  setFixedSize(305, 236);

  auto* panel = new QWidget(this);
  panel->setObjectName("PConfComm");
  panel->setGeometry(0, 0, 305, 190);
  // Both groups take this same rectangle. Only one is ever made visible, so the overlap does no
  // harm.
  const QRect group(8, 8, 289, 178);
  GBComm485 = new QGroupBox("RS485", panel);
  GBComm485->setObjectName("GBComm485");
  GBComm485->setGeometry(group);
  AddFieldLabel(GBComm485, "LAdrersse485", "Adresse JBus", QRect(10, 22, 160, 22));
  CSEAdresse485 = AddFieldSpin(GBComm485, "CSEAdresse485", 1, 247, 1, QRect(172, 22, 113, 22));
  AddFieldLabel(GBComm485, "LVitesse485", "Vitesse (Bds)", QRect(10, 52, 160, 22));
  CBVitesse485 = AddFieldList(GBComm485, "CBVitesse485", QRect(172, 52, 113, 22));
  AddFieldLabel(GBComm485, "LParite485", U("Parité"), QRect(10, 82, 160, 22));
  CBParite485 = AddFieldList(GBComm485, "CBParite485", QRect(172, 82, 113, 22));
  AddFieldLabel(GBComm485, "LStopBit485", "Bit de stop", QRect(10, 112, 160, 22));
  CBStopBit485 = AddFieldList(GBComm485, "CBStopBit485", QRect(172, 112, 113, 22));
  // The list holds "1" then "2", so position 0 stands for NumbStopBit 0; load selects by that
  // value and store writes the position back unchanged.
  CBStopBit485->addItems({"1", "2"});
  AddFieldLabel(GBComm485, "LTpsReponse485", "Temps de retournement (ms)", QRect(10, 142, 160, 22));
  CSETpsReponse485 = AddFieldSpin(GBComm485, "CSETpsReponse485", 0, 500, 100, QRect(172, 142, 113, 22));
  // The turnaround moves in steps of 50, and store also rounds the value down to a multiple of
  // this step.
  CSETpsReponse485->SetIncrement(50);
  CSETpsReponse485->SetEditorEnabled(false);

  GBCommEthernet = new QGroupBox("Ethernet", panel);
  GBCommEthernet->setObjectName("GBCommEthernet");
  GBCommEthernet->setGeometry(group);
  AddFieldLabel(GBCommEthernet, "LEIPAdresse", "Adresse IP", QRect(10, 22, 160, 22));
  EIPAdresse = AddEdit(GBCommEthernet, "EIPAdresse", 22);
  AddFieldLabel(GBCommEthernet, "LMasque", "Masque", QRect(10, 52, 160, 22));
  EMasque = AddEdit(GBCommEthernet, "EMasque", 52);
  AddFieldLabel(GBCommEthernet, "LPasserelleAdresse", "Adresse Passerelle", QRect(10, 82, 160, 22));
  EPasserelleAdresse = AddEdit(GBCommEthernet, "EPasserelleAdresse", 82);
  AddFieldLabel(GBCommEthernet, "LEthernetPort", U("Port d'écoute"), QRect(10, 112, 160, 22));
  CSEEthernetPort = AddFieldSpin(GBCommEthernet, "CSEEthernetPort", 0, 32767, 100, QRect(172, 112, 113, 22));

  BitBtnValider = AddValiderButton(this, QRect(8, 200, 95, 27));
  connect(BitBtnValider, &QPushButton::clicked, this, &QDialog::accept);
  BitBtnAnnuler = AddAnnulerButton(this, this, QRect(202, 200, 95, 27));
}

void TComForm::load(TStrComm* comm) {
  comm_ = comm;
  // Only the group of the card type is shown. With any other type, both stay hidden and store
  // writes nothing.
  GBComm485->setVisible(comm->TypeComm() == kCommCardRS485);
  GBCommEthernet->setVisible(comm->TypeComm() == kCommCardEthernet);
  // isHidden rather than isVisible, because the dialog is not shown yet and isVisible would be
  // false for both groups.
  if (!GBComm485->isHidden()) {
    const TStrCommRS485& r = comm->RS485;
    CSEAdresse485->SetValue(r.Adresse());
    // The speed and parity lists are refilled on every load. A position is the value minus its
    // base: kBaud2400 + 2 selects the third entry. A value below the base gives a negative
    // position, which Select turns into no selection.
    ComboBoxItemList bauds(*CBVitesse485);
    FillBaudRateList(bauds);
    Select(CBVitesse485, r.Vitesse() - kBaud2400);
    ComboBoxItemList parities(*CBParite485);
    FillParityList(parities);
    Select(CBParite485, r.Parite() - kParityNone);
    Select(CBStopBit485, r.NumbStopBit());
    CSETpsReponse485->SetValue(r.TpsReponse());
  }
  if (!GBCommEthernet->isHidden()) {
    const TStrCommEthernet& e = comm->Ethernet;
    EIPAdresse->setText(ToQString(e.AdrIP()));
    EMasque->setText(ToQString(e.Masque()));
    EPasserelleAdresse->setText(ToQString(e.AdrPass()));
    CSEEthernetPort->SetValue(e.PortEcoute());
  }
}

void TComForm::store(bool confirmed) {
  // Nothing is written after a cancel, or when load has not set comm_.
  if (!confirmed || !comm_) return;
  if (!GBComm485->isHidden()) {
    TStrCommRS485& r = comm_->RS485;
    r.SetAdresse(CSEAdresse485->GetValue());
    // A list without a selection (a value the list does not hold) leaves its field as it was.
    if (CBVitesse485->currentIndex() >= 0) r.SetVitesse(kBaud2400 + CBVitesse485->currentIndex());
    if (CBParite485->currentIndex() >= 0) r.SetParite(kParityNone + CBParite485->currentIndex());
    if (CBStopBit485->currentIndex() >= 0) r.SetNumbStopBit(CBStopBit485->currentIndex());
    // The device takes the turnaround in whole steps.
    const int step = CSETpsReponse485->Increment();
    const int turnaround = CSETpsReponse485->GetValue();
    // Rounds down to a whole step: with a step of 50, 130 is stored as 100. A zero step stores the
    // value as it is.
    r.SetTpsReponse(step > 0 ? turnaround / step * step : turnaround);
  } else if (!GBCommEthernet->isHidden()) {
    TStrCommEthernet& e = comm_->Ethernet;
    e.SetAdrIP(ToAnsi(EIPAdresse->text()));
    e.SetMasque(ToAnsi(EMasque->text()));
    e.SetAdrPass(ToAnsi(EPasserelleAdresse->text()));
    e.SetPortEcoute(CSEEthernetPort->GetValue());
  }
}

// Returns the confirmation. The TStrComm changes only when it is true.
bool TComForm::Execute(TStrComm* comm) {
  load(comm);
  const bool confirmed = exec() == QDialog::Accepted;
  store(confirmed);
  return confirmed;
}

}  // namespace ovr
