/*
 * Edits the model and the output range of a TStrDescription. load fills the read-only facts and
 * both lists under signal blockers. It then runs CBModelChange with the form as sender, so the
 * texts that depend on the model refresh while the device facts stay. When the user picks a model,
 * the list is the sender and those facts are cleared. store writes every field back, only after
 * confirmation with a model selected.
 */
#include "app/TDescForm.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/DisplayRules.h"
#include "app/DialogButtons.h"
#include "app/FormControls.h"
#include "app/FormFont.h"
#include "controls/QtItemList.h"
#include "model/DeviceModels.h"
#include "model/OutputValues.h"
#include "model/TStrDescription.h"
#include "platform/NumberText.h"
#include "platform/qt/QtText.h"

namespace ovr {

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// A read-only text of 100 x 20 pixels with a flat border.
QLabel* AddText(QWidget* parent, const char* name, int y) {
  return AddStaticText(parent, name, QRect(160, y, 100, 20));
}

ModelId SelectedModel(const QComboBox* box) {
  const int i = box->currentIndex();
  // The model id is kept as the item's data, not as its position. No selection gives model 0.
  return i >= 0 ? box->itemData(i).toInt() : 0;
}

}  // namespace

TDescForm::TDescForm(QWidget* parent) : QDialog(parent) {
  setObjectName("DescForm");
  setWindowTitle("Description");
  ApplyFormFont(this);
  setFixedSize(270, 340);

  AddLabel(this, "LModel", U("Identifiant matériel"), QRect(10, 16, 140, 20));
  CBModel = AddList(this, "CBModel", QRect(160, 15, 100, 22));
  connect(CBModel, &QComboBox::activated, this, [this] { CBModelChange(CBModel); });
  AddLabel(this, "LNumAppareil", U("Numéro d'appareil"), QRect(10, 52, 140, 20));
  STNumeroAppareil = AddText(this, "STNumeroAppareil", 52);
  AddLabel(this, "LTypeCarteAlim", "Carte Alimentation", QRect(10, 88, 140, 20));
  STCarteAlim = AddText(this, "STCarteAlim", 88);
  AddLabel(this, "LVersionFirmware", "Version Firmware", QRect(10, 124, 140, 20));
  STVersionFirmware = AddText(this, "STVersionFirmware", 124);
  AddLabel(this, "LTypeCarteComm", "Carte COM", QRect(10, 160, 140, 20));
  STTypeCarteComm = AddText(this, "STTypeCarteComm", 160);
  AddLabel(this, "LTypeOutput", "Type de sortie(s)", QRect(10, 196, 140, 20));
  CBOutputType = AddList(this, "CBOutputType", QRect(160, 195, 100, 22));
  AddLabel(this, "LNumbOutput", "Nombre de sorties", QRect(10, 232, 140, 20));
  STNumbOutput = AddText(this, "STNumbOutput", 232);

  BitBtnValider = AddValiderButton(this, QRect(10, 300, 95, 27));
  connect(BitBtnValider, &QPushButton::clicked, this, &QDialog::accept);
  BitBtnAnnuler = AddAnnulerButton(this, this, QRect(165, 300, 95, 27));
}

void TDescForm::load(TStrDescription* desc) {
  desc_ = desc;
  STNumeroAppareil->setText(ToQString(desc->NumeroAppareil()));
  const PowerSupplyId supply = desc->CarteAlim();
  // Only the two supply ids tested here are kept. Any other value shows no text and is stored back
  // as 0.
  supplyTag_ = (supply == kSupplyAcDc || supply == kSupplyDc) ? supply : 0;
  STCarteAlim->setText(supplyTag_ ? ToQString(LoadResString(supplyTag_)) : QString());
  STVersionFirmware->setText(ToQString(desc->VersionFirmware()));
  {
    const QSignalBlocker b1(CBModel), b2(CBOutputType);
    ComboBoxItemList models(*CBModel);
    FillModelList(models);
    CBModel->setCurrentIndex(IndexOfResId(models, desc->Model()));
    ComboBoxItemList ranges(*CBOutputType);
    FillOutputRangeList(ranges);
    // Range positions count from kOutputRange1mA. A type outside the list selects nothing.
    const int range = desc->OutputType() - kOutputRange1mA;
    CBOutputType->setCurrentIndex(range >= 0 && range < CBOutputType->count() ? range : -1);
  }
  CBModelChange(this);
}

void TDescForm::CBModelChange(QObject* sender) {
  // A model the list does not hold (from a damaged file) selects nothing: no outputs, no card, and nothing
  // to confirm until the user picks a model.
  const ModelId model = SelectedModel(CBModel);
  // Valider stays disabled while no model is selected. store checks the same condition again.
  BitBtnValider->setEnabled(CBModel->currentIndex() >= 0);
  const int outputs = GetModelOutputCount(model);
  STNumbOutput->setText(ToQString(IntToStr(outputs)));
  CBOutputType->setEnabled(outputs > 0);
  {
    const QSignalBlocker block(CBOutputType);
    // A model without outputs clears the range. A model with outputs and no range selected starts
    // at the kOutputRange20mA entry, whose position is kOutputRange20mA - kOutputRange1mA.
    if (outputs == 0)
      CBOutputType->setCurrentIndex(-1);
    else if (CBOutputType->currentIndex() < 0)
      CBOutputType->setCurrentIndex(kOutputRange20mA - kOutputRange1mA);
  }
  STTypeCarteComm->setText(ToQString(LoadResString(CommCardTextId(GetModelCommCard(model)))));
  if (sender != this) {
    STNumeroAppareil->clear();
    STCarteAlim->clear();
    STVersionFirmware->clear();
    // supplyTag_ is reset together with the supply text, so store writes 0 for the supply after a
    // model change.
    supplyTag_ = 0;
  }
}

void TDescForm::store(bool confirmed) {
  if (!confirmed || !desc_ || CBModel->currentIndex() < 0) return;
  desc_->SetModel(SelectedModel(CBModel));
  const int range = CBOutputType->currentIndex();
  // No range selected, as for a model without outputs, is stored as kOutputRangeNone.
  desc_->SetOutputType(range >= 0 ? kOutputRange1mA + range : kOutputRangeNone);
  desc_->SetCarteAlim(supplyTag_);
  // The number and the firmware come back from the labels, so after a model change they are
  // written empty.
  desc_->SetNumeroAppareil(ToAnsi(STNumeroAppareil->text()));
  desc_->SetVersionFirmware(ToAnsi(STVersionFirmware->text()));
}

bool TDescForm::Execute(TStrDescription* desc) {
  load(desc);
  const bool confirmed = exec() == QDialog::Accepted;
  store(confirmed);
  return confirmed;
}

}  // namespace ovr
