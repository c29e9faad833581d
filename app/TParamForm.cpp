/*
 * Builds the metrology dialog and moves a TStrParam record through it. load fills the lists from
 * the model, firmware and limitation, sets limits before values and runs the diagram handler
 * without warnings. The user's list choices run CBTypeCablageChange and CBSchBranchementClick,
 * which refill lists, show or hide the ratio rows and clamp the VT secondary again. Valider checks
 * the VT and CT primaries for VT-and-current diagrams, and store writes every field back only when
 * confirmed. The wiring picture sits to the right of the panel and is shown by widening the
 * dialog.
 */
#include "app/TParamForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/DisplayPictures.h"
#include "app/DisplayRules.h"
#include "app/DialogButtons.h"
#include "app/FormFields.h"
#include "app/FormFont.h"
#include "app/Forms.h"
#include "app/ParamRules.h"
#include "app/TFrmImgApp.h"
#include "app/TImage.h"
#include "controls/QtItemList.h"
#include "controls/TCSpinEditP.h"
#include "model/DeviceModels.h"
#include "model/Diagrams.h"
#include "model/TStrParam.h"
#include "platform/qt/MessageBoxService.h"
#include "platform/qt/QtText.h"

namespace ovr {

namespace {

constexpr int kNarrowWidth = 368;  // without the wiring picture
constexpr int kWideWidth = 697;    // with it
constexpr int kHeight = 326;
constexpr ResId kTextOutOfLimit = 50000;  // " : valeur hors limite corrigée !"

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Every ratio spin sits in column 172 on the given row and starts at its minimum.
TCSpinEditP* AddSpin(QWidget* parent, const char* name, int min, int max, int y) {
  TCSpinEditP* spin = AddFieldSpin(parent, name, min, max, min, QRect(172, y, 120, 22));
  // A value typed above the maximum is brought back to it at once.
  QObject::connect(spin, &SpinEditBase::OnChange, spin, [spin] {
    if (spin->GetValue() > spin->MaxValue()) spin->SetValue(spin->MaxValue());
  });
  return spin;
}

}  // namespace

TParamForm::TParamForm(QWidget* parent) : QDialog(parent) {
  setObjectName("ParamForm");
  setWindowTitle(U("Métrologie"));
  ApplyFormFont(this);
  setFixedSize(kNarrowWidth, kHeight);

  auto* panel = new QWidget(this);
  panel->setObjectName("PanelParam");
  panel->setGeometry(0, 0, kNarrowWidth, kHeight);
  LTypeCablage = AddFieldLabel(panel, "LTypeCablage", U("Type de câblage"), QRect(10, 12, 160, 22));
  CBTypeCablage = AddFieldList(panel, "CBTypeCablage", QRect(172, 12, 186, 22));
  connect(CBTypeCablage, &QComboBox::activated, this, [this] { CBTypeCablageChange(); });
  LSchBranchement = AddFieldLabel(panel, "LSchBranchement", U("Schéma de branchement"), QRect(10, 42, 160, 22));
  CBSchBranchement = AddFieldList(panel, "CBSchBranchement", QRect(172, 42, 186, 22));
  connect(CBSchBranchement, &QComboBox::activated, this, [this] { CBSchBranchementClick(); });
  LTPPrimaire = AddFieldLabel(panel, "LTPPrimaire", "TP primaire", QRect(10, 72, 160, 22));
  // The maxima given here for the VT and CT primaries are replaced in load from the firmware; the
  // VT secondary's maximum is replaced from the diagram.
  CSETPPrim = AddSpin(panel, "CSETPPrim", 100, 650000, 72);
  LTPSecondaire = AddFieldLabel(panel, "LTPSecondaire", "TP secondaire", QRect(10, 102, 160, 22));
  CSETPSec = AddSpin(panel, "CSETPSec", 100, 480, 102);
  CkBRc3 = new QCheckBox(panel);
  CkBRc3->setObjectName("CkBRc3");
  // The check box's text is the square-root sign, drawn in a larger font than the form's.
  QFont symbol = font();
  symbol.setPixelSize(21);
  CkBRc3->setFont(symbol);
  CkBRc3->setText(QString::fromUtf8("\u221A3"));
  CkBRc3->setGeometry(300, 100, 60, 26);
  LTCPrimaire = AddFieldLabel(panel, "LTCPrimaire", "TC primaire", QRect(10, 132, 160, 22));
  CSETCPrim = AddSpin(panel, "CSETCPrim", 1, 25000, 132);
  LTCSecondaire = AddFieldLabel(panel, "LTCSecondaire", "TC secondaire", QRect(10, 162, 160, 22));
  CSETCSec = AddSpin(panel, "CSETCSec", 1, 5, 162);
  LFrqReseau = AddFieldLabel(panel, "LFrqReseau", U("Fréquence réseau"), QRect(10, 192, 160, 22));
  CBFrqReseau = AddFieldList(panel, "CBFrqReseau", QRect(172, 192, 186, 22));
  CBFrqReseau->setFixedWidth(120);

  BitBtnInfoSch = new QPushButton(U(" Schéma"), panel);
  BitBtnInfoSch->setObjectName("BitBtnInfoSch");
  BitBtnInfoSch->setIcon(QIcon(QPixmap::fromImage(DrawSchemaGlyph())));
  BitBtnInfoSch->setGeometry(172, 230, 120, 27);
  // Kept from becoming the dialog's default button, so Enter does not toggle the picture.
  BitBtnInfoSch->setAutoDefault(false);
  connect(BitBtnInfoSch, &QPushButton::clicked, this, &TParamForm::BitBtnInfoSchClick);

  BitBtnValider = AddValiderButton(panel, QRect(10, 290, 95, 27));
  connect(BitBtnValider, &QPushButton::clicked, this, &TParamForm::BitBtnValiderClick);
  BitBtnAnnuler = AddAnnulerButton(this, panel, QRect(263, 290, 95, 27));

  ImgSchema = new TImage(this);
  ImgSchema->setObjectName("ImgSchema");
  ImgSchema->SetProportional(true);
  // Placed just right of the 368-pixel panel; 368 + 325 = 693 fits inside the 697-pixel wide
  // dialog.
  ImgSchema->setGeometry(kNarrowWidth, 0, 325, 325);
  ImgSchema->hide();
  connect(ImgSchema, &TImage::clicked, this, &TParamForm::ImgSchemaClick);

  // Tab order runs through the fields from top to bottom, then the three buttons.
  setTabOrder(CBTypeCablage, CBSchBranchement);
  setTabOrder(CBSchBranchement, CSETPPrim);
  setTabOrder(CSETPPrim, CSETPSec);
  setTabOrder(CSETPSec, CkBRc3);
  setTabOrder(CkBRc3, CSETCPrim);
  setTabOrder(CSETCPrim, CSETCSec);
  setTabOrder(CSETCSec, CBFrqReseau);
  setTabOrder(CBFrqReseau, BitBtnInfoSch);
  setTabOrder(BitBtnInfoSch, BitBtnValider);
  setTabOrder(BitBtnValider, BitBtnAnnuler);
}

DiagramId TParamForm::SelectedDiagram() const {
  const int i = CBSchBranchement->currentIndex();
  // The diagram id is the item's data, not its position; no selection gives kIdUnknown.
  return i >= 0 ? CBSchBranchement->itemData(i).toInt() : kIdUnknown;
}

void TParamForm::load(TStrParam* param, ModelId model, const AnsiString& firmware, uint8_t limitation) {
  param_ = param;
  model_ = model;
  firmware_ = firmware;
  {
    // Blocked so that refilling and selecting do not run the list handlers.
    const QSignalBlocker b1(CBTypeCablage), b2(CBSchBranchement);
    ComboBoxItemList networks(*CBTypeCablage);
    FillNetworkTypeList(networks, model, firmware);
    // The list position is the type's offset from kNetworkMono (store and Valider add it back); an
    // offset outside the list leaves no selection.
    const int network = param->TypeCablage() - kNetworkMono;
    CBTypeCablage->setCurrentIndex(network >= 0 && network < CBTypeCablage->count() ? network : -1);
    ComboBoxItemList diagrams(*CBSchBranchement);
    // The diagrams depend on the network type just selected, which is -1 when none is.
    FillDiagramList(diagrams, model, CBTypeCablage->currentIndex());
    CBSchBranchement->setCurrentIndex(GetDiagramListIndex(param->SchBranchement(), model));
  }
  // The limits first, then the record's values (each held in its limits without a word), then the diagram's
  // rules: the clamp of the VT secondary never acts on a value left from the previous opening.
  UpdateTPSecMax();
  CSETPPrim->SetMaxValue(VtPrimaryMax(firmware));
  CSETCPrim->SetMaxValue(CtPrimaryMax(firmware));
  CSETPPrim->SetValue(param->TPPrimaire());
  CSETPSec->SetValue(param->TPSecondaire());
  CSETCPrim->SetValue(param->TCPrimaire());
  CSETCSec->SetValue(param->TCSecondaire());
  CBSchBranchementClick(false);
  // Set after the diagram handler, which disables the box for a diagram without the root-three
  // option.
  CkBRc3->setChecked(param->FlagRc3());

  {
    const QSignalBlocker block(CBFrqReseau);
    ComboBoxItemList frequencies(*CBFrqReseau);
    frequencies.Clear();
    // Only the frequencies the limitation allows are offered.
    for (FrequencyId id : FrequenciesOfLimitation(limitation)) AddResStringObject(frequencies, id);
    const int index = IndexOfResId(frequencies, param->FrqReseau());
    // The record's frequency if it is offered, else the first offered one, else none, which
    // UpdateValider then turns into a disabled Valider.
    CBFrqReseau->setCurrentIndex(index >= 0 ? index : (CBFrqReseau->count() > 0 ? 0 : -1));
  }
  UpdateValider();
}

// A new network type refills the diagrams and selects the first, then runs the diagram handler
// with its warning on.
void TParamForm::CBTypeCablageChange() {
  {
    const QSignalBlocker block(CBSchBranchement);
    ComboBoxItemList diagrams(*CBSchBranchement);
    FillDiagramList(diagrams, model_, CBTypeCablage->currentIndex());
    CBSchBranchement->setCurrentIndex(0);
  }
  CBSchBranchementClick();
}

void TParamForm::CBSchBranchementClick(bool warn) {
  const DiagramId diagram = SelectedDiagram();
  // Only root-three diagrams allow the flag; any other diagram unchecks it, so store writes false.
  const bool rootThree = IsRootThreeDiagram(diagram);
  CkBRc3->setEnabled(rootThree);
  if (!rootThree) CkBRc3->setChecked(false);
  // The picture changes only when a diagram is selected and the picture source exists; a diagram
  // without a picture blanks it.
  if (CBSchBranchement->currentIndex() >= 0 && FrmImgApp) {
    const QImage* picture = FrmImgApp->GetSchemaPicture(diagram);
    ImgSchema->SetPicture(picture ? *picture : QImage());
  }

  // Which ratio rows show, and the VT labels, follow the diagram's input kind and network type.
  const RatioLines lines = RatioLinesOf(GetDiagramInputKind(diagram), GetNetworkTypeOfDiagram(diagram));
  for (QWidget* w : {static_cast<QWidget*>(LTPPrimaire), static_cast<QWidget*>(CSETPPrim)})
    w->setVisible(lines.vtPrimary);
  for (QWidget* w : {static_cast<QWidget*>(LTPSecondaire), static_cast<QWidget*>(CSETPSec)})
    w->setVisible(lines.vtSecondary);
  for (QWidget* w : {static_cast<QWidget*>(LTCPrimaire), static_cast<QWidget*>(CSETCPrim),
                     static_cast<QWidget*>(LTCSecondaire), static_cast<QWidget*>(CSETCSec)})
    w->setVisible(lines.ct);
  LTPSecondaire->setText(ToQString(lines.vtSecondaryLabel));
  LTPPrimaire->setText(ToQString(lines.vtPrimaryLabel));

  UpdateTPSecMax();
  // The new diagram may lower the maximum; a value above it is lowered, and the user is told only
  // when warn is set.
  if (CSETPSec->GetValue() > CSETPSec->MaxValue()) {
    CSETPSec->SetValue(CSETPSec->MaxValue());
    if (warn)
      ShowMessageBox(ToAnsi(LTPSecondaire->text()) + LoadResString(kTextOutOfLimit), LoadResString(40), mbOK,
                     MsgIcon::Warning, this);
  }
  UpdateValider();
}

// The VT secondary's maximum depends on the diagram alone.
void TParamForm::UpdateTPSecMax() { CSETPSec->SetMaxValue(VtSecondaryMax(SelectedDiagram())); }

void TParamForm::UpdateValider() {
  // No diagram, or no frequency to write (a frequency limitation the program does not know): nothing to confirm.
  BitBtnValider->setEnabled(SelectedDiagram() != kIdUnknown && CBFrqReseau->currentIndex() >= 0);
}

void TParamForm::BitBtnValiderClick() {
  const DiagramId diagram = SelectedDiagram();
  // Same condition as UpdateValider: with no diagram or no frequency, nothing closes.
  if (diagram == kIdUnknown || CBFrqReseau->currentIndex() < 0) return;
  // Only diagrams with VT and current inputs have both primaries checked; RatioCheck gives 0 when
  // they pass, else the message shown, and the dialog then stays open.
  if (GetDiagramInputKind(diagram) == InputVtAndCurrent) {
    // The inverse of the index mapping in load.
    const NetworkTypeId network = kNetworkMono + CBTypeCablage->currentIndex();
    const ResId message = RatioCheck(firmware_, network, CSETPPrim->GetValue(), CSETCPrim->GetValue());
    if (message != 0) {
      ShowMessageBox(LoadResString(message), LoadResString(17), mbOK, MsgIcon::Warning, this);
      return;
    }
  }
  accept();
}

void TParamForm::BitBtnInfoSchClick() {
  // The button toggles: a visible picture is hidden, just as a click on it would do.
  if (!ImgSchema->isHidden()) {
    ImgSchemaClick();
    return;
  }
  // Widened so that the picture to the right of the panel shows; focus goes back to the diagram
  // list.
  setFixedSize(kWideWidth, kHeight);
  ImgSchema->show();
  CBSchBranchement->setFocus();
}

void TParamForm::ImgSchemaClick() {
  setFixedSize(kNarrowWidth, kHeight);
  ImgSchema->hide();
}

void TParamForm::store(bool confirmed) {
  // Cancelled, or never loaded: the record is left as it was.
  if (!confirmed || !param_) return;
  // With no network type selected the record keeps its old one; the four ratios are always
  // written.
  if (CBTypeCablage->currentIndex() >= 0) param_->SetTypeCablage(kNetworkMono + CBTypeCablage->currentIndex());
  param_->SetTPPrimaire(CSETPPrim->GetValue());
  param_->SetTPSecondaire(CSETPSec->GetValue());
  param_->SetTCPrimaire(CSETCPrim->GetValue());
  param_->SetTCSecondaire(CSETCSec->GetValue());
  if (CBFrqReseau->currentIndex() >= 0) param_->SetFrqReseau(CBFrqReseau->currentData().toInt());
  ComboBoxItemList diagrams(*CBSchBranchement);
  // The diagram id is read from the list's item at the selected index.
  param_->SetSchBranchement(ResIdAt(diagrams, CBSchBranchement->currentIndex()));
  param_->SetFlagRc3(CkBRc3->isChecked());
}

bool TParamForm::Execute(TStrParam* param, ModelId model, const AnsiString& firmware, uint8_t limitation) {
  load(param, model, firmware, limitation);
  // load runs before the modal loop and store after it, so a cancel leaves the record untouched.
  const bool confirmed = exec() == QDialog::Accepted;
  store(confirmed);
  return confirmed;
}

}  // namespace ovr
