/*
 * Edits one output channel record: quantity, transfer function, measuring range with unit prefixes
 * or inductive/capacitive quadrant, output range, overshoot margins and accuracy class, whose
 * entry also sets the response time. load copies the context, fills the lists and sets each value
 * quietly, then runs one final range check. Afterwards every user change funnels into
 * CSEFEtendueMesureMinChange, which turns the three range points into values, rebuilds the class
 * list, checks the ranges, colours out-of-class fields, fills the alert panel and enables or
 * disables Valider. min_, knee_, max_, doubleSlope_, scalable_ and powerFactor_ carry that state
 * between handlers, and store writes back only after Valider.
 */
#include "app/TVoieForm.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

#include "app/AlertPicture.h"
#include "app/DialogButtons.h"
#include "app/FormControls.h"
#include "app/FormFont.h"
#include "app/TImage.h"
#include "controls/QtItemList.h"
#include "controls/TCSpinEditFloat.h"
#include "model/EditorClasses.h"
#include "model/OutputEditorRules.h"
#include "model/OutputValues.h"
#include "model/Quantities.h"
#include "model/TStrVoieX.h"
#include "platform/qt/QtText.h"

namespace ovr {
namespace {

constexpr ResId kTextMeasureGroup = 12;  // "Etendue de mesure (%0)"
constexpr ResId kTextOutputGroup = 13;   // "Etendue de sortie (%0)"
constexpr ResId kTextChannel = 14;       // "Voie %0"
constexpr int kClassListRow = 37;        // top of the class controls in their group
// With two slopes the class list moves right to this column and the first slope's class text shows
// at kClassListLeftSingle; with one slope the list takes that column and the text is hidden.
constexpr int kClassListLeftDouble = 132;
constexpr int kClassListLeftSingle = 8;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Sets a spin edit's value without running its change handler.
void SetQuietly(TCSpinEditFloat* spin, double value) {
  const QSignalBlocker block(spin);
  spin->SetValue(value);
}

// Red for an out-of-class value, else the control's normal colour (window colour of a list, button face of a
// static text).
void SetAlertColour(QWidget* widget, bool alert) {
  // Recorded as a property so that IsAlertColoured can tell the state without comparing palettes.
  widget->setProperty("alertColour", alert);
  if (!alert) {
    // A default-constructed palette gives back the application's colours for every role.
    widget->setPalette(QPalette());
    return;
  }
  QPalette red = widget->palette();
  // Setting all three roles covers whichever background each kind of control paints.
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) red.setColor(role, Qt::red);
  widget->setPalette(red);
}

void SelectIndex(QComboBox* box, int index) {
  const QSignalBlocker block(box);
  // An index outside the list selects the first item instead of none.
  box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
}

// The items of one list (texts and ids) copied into another.
void CopyItems(const QComboBox* from, QComboBox* to) {
  const QSignalBlocker block(to);
  to->clear();
  // Each copy keeps the item data, which QuadrantValue reads from whichever list it is given.
  for (int i = 0; i < from->count(); ++i) to->addItem(from->itemText(i), from->itemData(i));
}

}  // namespace

TVoieForm::TVoieForm(QWidget* parent) : QDialog(parent) {
  setObjectName("VoieForm");
  ApplyFormFont(this);
  BuildControls();
}

TVoieForm::~TVoieForm() = default;

void TVoieForm::BuildControls() {
  setFixedSize(506, 324);

  LGrandeur = AddLabel(this, "LGrandeur", "Grandeur", QRect(8, 5, 160, 15));
  CBGrandeur = AddList(this, "CBGrandeur", QRect(8, 21, 160, 22));
  CBGrandeur->setMaxVisibleItems(20);
  LFctTransfert = AddLabel(this, "LFctTransfert", "Fonction de transfert", QRect(176, 5, 150, 15));
  CBFctTransfert = AddList(this, "CBFctTransfert", QRect(176, 21, 150, 22));
  LTpsReponse = AddLabel(this, "LTpsReponse", U("Temps de réponse"), QRect(334, 5, 164, 15));
  STTpsReponse = AddStaticText(this, "STTpsReponse", QRect(334, 21, 164, 22));

  // Measuring range: minimum, knee and maximum, each with its unit prefix or quadrant.
  GBEtendueMesure = AddGroup(this, "GBEtendueMesure", "Etendue de mesure", QRect(8, 48, 250, 96));
  // Tops of the minimum, knee and maximum rows, shared by both range groups.
  const int rows[] = {20, 44, 68};
  LEtendueMesureMin = AddLabel(GBEtendueMesure, "LEtendueMesureMin", "min", QRect(10, rows[0], 28, 22));
  LEtendueMesureCass = AddLabel(GBEtendueMesure, "LEtendueMesureCass", "cas", QRect(10, rows[1], 28, 22));
  LEtendueMesureMax = AddLabel(GBEtendueMesure, "LEtendueMesureMax", "max", QRect(10, rows[2], 28, 22));
  // Row by row, so that the tab order goes from each value to its unit.
  CSEFEtendueMesureMin = AddFloatSpin(GBEtendueMesure, "CSEFEtendueMesureMin", QRect(40, rows[0], 140, 22));
  CBEtendueMesureMinQuad = AddList(GBEtendueMesure, "CBEtendueMesureMinQuad", QRect(186, rows[0], 57, 22));
  CSEFEtendueMesureCass = AddFloatSpin(GBEtendueMesure, "CSEFEtendueMesureCass", QRect(40, rows[1], 140, 22));
  CBEtendueMesureCassQuad = AddList(GBEtendueMesure, "CBEtendueMesureCassQuad", QRect(186, rows[1], 57, 22));
  CSEFEtendueMesureMax = AddFloatSpin(GBEtendueMesure, "CSEFEtendueMesureMax", QRect(40, rows[2], 140, 22));
  CBEtendueMesureMaxQuad = AddList(GBEtendueMesure, "CBEtendueMesureMaxQuad", QRect(186, rows[2], 57, 22));

  // Output range: the output value at the same three points.
  GBEtendueSortie = AddGroup(this, "GBEtendueSortie", "Etendue de sortie (mA)", QRect(266, 48, 232, 96));
  LMinOut = AddLabel(GBEtendueSortie, "LMinOut", "min", QRect(10, rows[0], 28, 22));
  LCassOut = AddLabel(GBEtendueSortie, "LCassOut", "cas", QRect(10, rows[1], 28, 22));
  LMaxOut = AddLabel(GBEtendueSortie, "LMaxOut", "max", QRect(10, rows[2], 28, 22));
  CSEFMinOut = AddFloatSpin(GBEtendueSortie, "CSEFMinOut", QRect(40, rows[0], 140, 22));
  CSEFCassOut = AddFloatSpin(GBEtendueSortie, "CSEFCassOut", QRect(40, rows[1], 140, 22));
  CSEFMaxOut = AddFloatSpin(GBEtendueSortie, "CSEFMaxOut", QRect(40, rows[2], 140, 22));
  // Output values step by thousandths.
  for (TCSpinEditFloat* spin : {CSEFMinOut, CSEFCassOut, CSEFMaxOut}) {
    spin->SetIncrement(0.001);
    spin->SetPrecision(3);
  }

  GBDepassement = AddGroup(this, "GBDepassement", U("Dépassement (%)"), QRect(8, 148, 170, 66));
  AddLabel(GBDepassement, "LDepassementMin", "min", QRect(10, 22, 60, 14));
  AddLabel(GBDepassement, "LDepassementMax", "max", QRect(90, 22, 60, 14));
  cseDepassementMin = AddFloatSpin(GBDepassement, "cseDepassementMin", QRect(10, kClassListRow, 70, 22));
  cseDepassementMax = AddFloatSpin(GBDepassement, "cseDepassementMax", QRect(90, kClassListRow, 70, 22));
  // Overshoot margins are whole percentages from 0 to 20.
  for (TCSpinEditFloat* spin : {cseDepassementMin, cseDepassementMax}) {
    spin->SetMinValue(0);
    spin->SetMaxValue(20);
    spin->SetIncrement(1);
    spin->SetRoundValue(1);
    spin->SetPrecision(0);
  }

  GBClasse = AddGroup(this, "GBClasse", "Classe (%)", QRect(186, 148, 312, 66));
  LPente1 = AddLabel(GBClasse, "LPente1", "min - max", QRect(kClassListLeftSingle, 22, 110, 14));
  STClassePentemincas =
      AddStaticText(GBClasse, "STClassePentemincas", QRect(kClassListLeftSingle, kClassListRow, 110, 22));
  LPente2 = AddLabel(GBClasse, "LPente2", "cas - max", QRect(kClassListLeftDouble, 22, 110, 14));
  // The classes are chosen, never typed, so that the response time written always comes from a class.
  CBClasse = AddList(GBClasse, "CBClasse", QRect(kClassListLeftSingle, kClassListRow, 110, 22));

  // Shows the nominal transfer formula of the selected quantity and the diagram.
  PLFctNominal = AddStaticText(this, "PLFctNominal", QRect(8, 218, 490, 22));

  // The alert panel holds the picture and the centred alert lines; it is shown only when
  // GetRangeAlerts asks for it.
  pAlerteCassure = new QFrame(this);
  pAlerteCassure->setObjectName("pAlerteCassure");
  pAlerteCassure->setGeometry(8, 244, 490, 48);
  pAlerteCassure->setFrameStyle(QFrame::Panel | QFrame::Raised);
  ImgAlerte = new TImage(pAlerteCassure);
  ImgAlerte->setObjectName("ImgAlerte");
  ImgAlerte->setGeometry(6, 8, 32, 32);
  ImgAlerte->SetPicture(DrawAlertPicture(32));
  MAlerteCas = new QTextEdit(pAlerteCassure);
  MAlerteCas->setObjectName("MAlerteCas");
  MAlerteCas->setGeometry(42, 2, 444, 44);
  MAlerteCas->setReadOnly(true);
  MAlerteCas->setFrameStyle(QFrame::NoFrame);
  MAlerteCas->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  MAlerteCas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  MAlerteCas->document()->setDocumentMargin(1);
  // The alert text takes no focus, so tabbing skips it.
  MAlerteCas->setFocusPolicy(Qt::NoFocus);
  pAlerteCassure->hide();

  BitBtnValider = AddValiderButton(this, QRect(318, 296, 86, 24));
  BitBtnAnnuler = AddAnnulerButton(this, this, QRect(412, 296, 86, 24));
  BitBtnAnnuler->setFocus();

  // Only the user's changes run the handlers; the form runs them itself where it changes a control.
  connect(CBGrandeur, &QComboBox::activated, this, [this] { CBGrandeurChange(CBGrandeur); });
  connect(CBFctTransfert, &QComboBox::activated, this, [this] { FctTransfertChange(); });
  connect(CBEtendueMesureMinQuad, &QComboBox::activated, this, [this] { CBEtendueMesureMinQuadChange(); });
  connect(CBEtendueMesureCassQuad, &QComboBox::activated, this, [this] { CBEtendueMesureCassQuadChange(); });
  connect(CBEtendueMesureMaxQuad, &QComboBox::activated, this, [this] { CBEtendueMesureMaxQuadChange(); });
  connect(CBClasse, &QComboBox::activated, this, [this] { CBClasseChange(); });
  // All three range values run the same full check, whichever of them changed.
  for (TCSpinEditFloat* spin : {CSEFEtendueMesureMin, CSEFEtendueMesureCass, CSEFEtendueMesureMax})
    connect(spin, &TCSpinEditFloat::OnChange, this, [this] { CSEFEtendueMesureMinChange(); });
  connect(CSEFMinOut, &TCSpinEditFloat::OnChange, this, [this] { CSEFMinOutChange(); });
  connect(CSEFCassOut, &TCSpinEditFloat::OnChange, this, [this] { CSEFCassOutChange(); });
  connect(CSEFMaxOut, &TCSpinEditFloat::OnChange, this, [this] { CSEFMaxOutChange(); });
  connect(BitBtnValider, &QPushButton::clicked, this, &TVoieForm::BitBtnValiderClick);
}

void TVoieForm::EnableEditors() {
  // Turns on the editors that CBGrandeurChange disables, except the class list and the first-slope
  // text.
  for (QWidget* w : std::initializer_list<QWidget*>{
           CBFctTransfert, CSEFEtendueMesureMin, CSEFEtendueMesureCass, CSEFEtendueMesureMax, CBEtendueMesureMinQuad,
           CBEtendueMesureCassQuad, CBEtendueMesureMaxQuad, CSEFMinOut, CSEFCassOut, CSEFMaxOut, cseDepassementMin,
           cseDepassementMax})
    w->setEnabled(true);
}

bool TVoieForm::Execute(TStrVoieX* record, DiagramId diagram, FrequencyId frequency, OutputRangeId outputType,
                        int channel, const AnsiString& firmware, int vtPrimary, int vtSecondary, int ctPrimary) {
  // load, then the modal loop, then store with its result: a cancel leaves the record as it was.
  load(record, diagram, frequency, outputType, channel, firmware, vtPrimary, vtSecondary, ctPrimary);
  const bool confirmed = exec() == QDialog::Accepted;
  store(confirmed);
  return confirmed;
}

void TVoieForm::load(TStrVoieX* record, DiagramId diagram, FrequencyId frequency, OutputRangeId outputType,
                     int channel, const AnsiString& firmware, int vtPrimary, int vtSecondary, int ctPrimary) {
  // The context is stored first, because the handlers run below read the frequency, diagram and
  // ratios.
  frequency_ = frequency;
  firmware_ = firmware;
  vtPrimary_ = vtPrimary;
  vtSecondary_ = vtSecondary;
  ctPrimary_ = ctPrimary;
  // The output type fixes the reference span and margin that the checks use, and the symmetric
  // bounds of the output spins.
  const OutputScale scale = GetOutputScale(outputType);
  referenceSpan_ = scale.referenceSpan;
  margin_ = scale.margin;
  setWindowTitle(ToQString(FormatResString(kTextChannel, {'d'}, {channel})));
  diagram_ = diagram;
  record_ = record;
  for (TCSpinEditFloat* spin : {CSEFMinOut, CSEFCassOut, CSEFMaxOut}) {
    spin->SetMinValue(-scale.fullScale);
    spin->SetMaxValue(scale.fullScale);
  }
  // Set quietly so that no check runs before the range values are loaded.
  SetQuietly(cseDepassementMin, record->DepassementMin());
  SetQuietly(cseDepassementMax, record->DepassementMax());

  {
    const QSignalBlocker block(CBGrandeur);
    ComboBoxItemList quantities(*CBGrandeur);
    FillQuantityList(quantities, diagram, firmware);
    // The record's quantity, or the first item when it is not offered.
    SelectIndex(CBGrandeur, IndexOfResId(quantities, record->Grandeur()));
  }
  // Sender this: a refill of the unit lists leaves them unselected rather than on the first item,
  // and the record's units are selected below.
  CBGrandeurChange(this);
  GBEtendueSortie->setTitle(ToQString(FormatResString(kTextOutputGroup, {'S'}, {GetOutputUnitText(outputType)})));

  {
    const QSignalBlocker block(CBFctTransfert);
    ComboBoxItemList functions(*CBFctTransfert);
    FillTransferFunctionList(functions);
    // A transfer function outside the list (a damaged file) shows the first one rather than none.
    SelectIndex(CBFctTransfert, record->FctTransfert() - kTransferLinear);
  }
  // Sets doubleSlope_ before the unit selections and the class list, which depend on it.
  FctTransfertChange();

  // Each unit selection runs its handler, so the value set below gets that unit's precision,
  // increment and rounding.
  SelectIndex(CBEtendueMesureMinQuad, record->EtendueMesureMinQuad());
  CBEtendueMesureMinQuadChange();
  SelectIndex(CBEtendueMesureCassQuad, record->EtendueMesureCassQuad());
  CBEtendueMesureCassQuadChange();
  SelectIndex(CBEtendueMesureMaxQuad, record->EtendueMesureMaxQuad());
  CBEtendueMesureMaxQuadChange();

  // Values come last, after their bounds and precisions are set.
  SetQuietly(CSEFEtendueMesureMin, record->EtendueMesureMin());
  SetQuietly(CSEFEtendueMesureCass, record->EtendueMesureCass());
  SetQuietly(CSEFEtendueMesureMax, record->EtendueMesureMax());
  SetQuietly(CSEFMinOut, record->EtendueSortieMin());
  SetQuietly(CSEFCassOut, record->EtendueSortieCass());
  SetQuietly(CSEFMaxOut, record->EtendueSortieMax());

  // The class list was built by the checks above; the record's response time picks the entry for
  // this frequency.
  if (CBClasse->count() > 0) {
    const QSignalBlocker block(CBClasse);
    CBClasse->setCurrentIndex(GetResponseTimeIndex(record->TpsReponse(), frequency));
  }
  // Alert colours and the formula are cleared; the final check below sets them again for the
  // loaded values.
  SetAlertColour(CBClasse, false);
  SetAlertColour(STClassePentemincas, false);
  PLFctNominal->clear();

  CSEFEtendueMesureMinChange();
}

void TVoieForm::store(bool confirmed) {
  // Cancelled, or never loaded: nothing is written.
  if (!confirmed || !record_) return;
  TStrVoieX& v = *record_;
  v.SetGrandeur(SelectedQuantity());
  // The response time written is the id of the selected class at this frequency.
  v.SetTpsReponse(GetResponseTimeId(CBClasse->currentIndex(), frequency_));
  // With no transfer function selected, the linear one is written.
  v.SetFctTransfert(CBFctTransfert->currentIndex() >= 0 ? CBFctTransfert->currentData().toInt() : kTransferLinear);
  v.SetEtendueMesureMin(static_cast<float>(CSEFEtendueMesureMin->Value()));
  v.SetEtendueMesureCass(static_cast<float>(CSEFEtendueMesureCass->Value()));
  v.SetEtendueMesureMax(static_cast<float>(CSEFEtendueMesureMax->Value()));
  // Unit choices are stored as list positions.
  v.SetEtendueMesureMinQuad(CBEtendueMesureMinQuad->currentIndex());
  v.SetEtendueMesureCassQuad(CBEtendueMesureCassQuad->currentIndex());
  v.SetEtendueMesureMaxQuad(CBEtendueMesureMaxQuad->currentIndex());
  v.SetEtendueSortieMin(static_cast<float>(CSEFMinOut->Value()));
  v.SetEtendueSortieCass(static_cast<float>(CSEFCassOut->Value()));
  v.SetEtendueSortieMax(static_cast<float>(CSEFMaxOut->Value()));
  CSEFMinOutChange();
  CSEFMaxOutChange();
  // Overshoot margins are written as whole numbers, truncated.
  v.SetDepassementMin(static_cast<int32_t>(cseDepassementMin->Value()));
  v.SetDepassementMax(static_cast<int32_t>(cseDepassementMax->Value()));
}

QuantityId TVoieForm::SelectedQuantity() const {
  const int index = CBGrandeur->currentIndex();
  // The quantity id is the item's data; no selection gives kIdUnknown.
  return index >= 0 ? CBGrandeur->itemData(index).toInt() : kIdUnknown;
}

void TVoieForm::CBGrandeurChange(QObject* sender) {
  // Item 0 counts as no quantity: only a later item enables the editors.
  const bool chosen = CBGrandeur->currentIndex() > 0;
  for (QWidget* w : std::initializer_list<QWidget*>{
           CBFctTransfert, CSEFEtendueMesureMin, CSEFEtendueMesureCass, CSEFEtendueMesureMax, CBEtendueMesureMinQuad,
           CBEtendueMesureCassQuad, CBEtendueMesureMaxQuad, CSEFMinOut, CSEFCassOut, CSEFMaxOut, cseDepassementMin,
           cseDepassementMax, CBClasse, STClassePentemincas})
    w->setEnabled(chosen);
  const QuantityId quantity = SelectedQuantity();
  GBEtendueMesure->setTitle(
      ToQString(FormatResString(kTextMeasureGroup, {'S'}, {LoadResString(GetQuantityUnitId(quantity))})));

  // With no quantity there are no alerts, no classes and no units, and Valider stays on.
  if (!chosen) {
    BitBtnValider->setEnabled(true);
    pAlerteCassure->hide();
    SetAlertColour(CBClasse, false);
    CBClasse->clear();
    SetAlertColour(STClassePentemincas, false);
    STClassePentemincas->clear();
    PLFctNominal->clear();
    // Without a quantity there is no unit to choose, and the response time reads as the one Valider writes.
    scalable_ = powerFactor_ = false;
    for (QComboBox* units : {CBEtendueMesureMinQuad, CBEtendueMesureCassQuad, CBEtendueMesureMaxQuad}) units->hide();
    STTpsReponse->setText(ToQString(LoadResString(GetResponseTimeId(CBClasse->currentIndex(), frequency_))));
    return;
  }

  // New bounds for the quantity, with the old value put back inside them quietly.
  for (TCSpinEditFloat* spin : {CSEFEtendueMesureMin, CSEFEtendueMesureCass, CSEFEtendueMesureMax}) {
    const double value = spin->Value();
    spin->SetMinValue(GetQuantityMin(quantity));
    spin->SetMaxValue(GetQuantityMax(quantity));
    SetQuietly(spin, value);
  }
  const QuantityKind kind = GetQuantityKind(quantity);
  scalable_ = kind.Scalable;
  powerFactor_ = kind.PowerFactorLike;
  RefillUnitLists(sender);
  // Unit lists show only for scalable or power-factor quantities; the knee's list also needs two
  // slopes.
  const bool withUnits = scalable_ || powerFactor_;
  CBEtendueMesureMinQuad->setVisible(withUnits);
  CBEtendueMesureMaxQuad->setVisible(withUnits);
  CBEtendueMesureCassQuad->setVisible(withUnits && doubleSlope_);
  // Each unit handler resets its value's precision for the new quantity and reruns the check.
  CBEtendueMesureMinQuadChange();
  CBEtendueMesureCassQuadChange();
  CBEtendueMesureMaxQuadChange();
}

// Fills the minimum's unit list, then copies it to the knee and maximum lists, so the three always
// hold the same items.
void TVoieForm::RefillUnitLists(QObject* sender) {
  QComboBox* minimum = CBEtendueMesureMinQuad;
  {
    const QSignalBlocker block(minimum);
    ComboBoxItemList items(*minimum);
    if (powerFactor_) {
      // The lists keep their items, and so their selections, while the kind of quantity stays the same.
      if (CBEtendueMesureMaxQuad->count() == 2) return;
      items.Clear();
      AddResStringObject(items, kTextInductive);
      AddResStringObject(items, kTextCapacitive);
    } else if (scalable_) {
      // Four items means the prefix entries are already there.
      if (CBEtendueMesureMaxQuad->count() == 4) return;
      items.Clear();
      for (UnitPrefix p = kPrefixNone; p <= kPrefixGiga; ++p) AddResStringObject(items, PrefixTextId(p));
    } else {
      // Other quantities get a single item, refilled each time.
      minimum->clear();
      minimum->addItem(ToQString(LoadResString(kTextPrefixFirst)));
    }
  }
  CopyItems(minimum, CBEtendueMesureCassQuad);
  CopyItems(minimum, CBEtendueMesureMaxQuad);
  // A refill the user caused starts from the first item; the form's own refill selects from the record.
  const int index = sender == this ? -1 : 0;
  for (QComboBox* units : {CBEtendueMesureMinQuad, CBEtendueMesureCassQuad, CBEtendueMesureMaxQuad}) {
    const QSignalBlocker block(units);
    units->setCurrentIndex(index);
  }
}

void TVoieForm::FctTransfertChange() {
  // The third transfer function (index 2) is the double slope, which shows the knee rows.
  doubleSlope_ = CBFctTransfert->currentIndex() == 2;
  for (QWidget* w : std::initializer_list<QWidget*>{CSEFEtendueMesureCass, CSEFCassOut, LEtendueMesureCass, LCassOut})
    w->setVisible(doubleSlope_);
  // The knee's unit list also needs a quantity with units.
  CBEtendueMesureCassQuad->setVisible(doubleSlope_ && (scalable_ || powerFactor_));
  // Runs before the class layout below, with doubleSlope_ already updated.
  CSEFEtendueMesureMinChange();
  const AnsiString first = LoadResString(kTextRangeMin) + " - ";
  if (doubleSlope_) {
    // Two slopes: the class list moves right of the first slope's class text, the second label
    // shows, and the first label names the minimum-to-knee slope.
    CBClasse->move(kClassListLeftDouble, kClassListRow);
    STClassePentemincas->show();
    LPente2->show();
    LPente1->setText(ToQString(first + LoadResString(kTextRangeKnee)));
  } else {
    CBClasse->move(kClassListLeftSingle, kClassListRow);
    STClassePentemincas->hide();
    LPente2->hide();
    LPente1->setText(ToQString(first + LoadResString(kTextRangeMax)));
  }
}

void TVoieForm::CBEtendueMesureMinQuadChange() { UnitListChange(CSEFEtendueMesureMin, CBEtendueMesureMinQuad); }
void TVoieForm::CBEtendueMesureCassQuadChange() { UnitListChange(CSEFEtendueMesureCass, CBEtendueMesureCassQuad); }
void TVoieForm::CBEtendueMesureMaxQuadChange() { UnitListChange(CSEFEtendueMesureMax, CBEtendueMesureMaxQuad); }

// Any unit change adapts its value's precision, then reruns the full check.
void TVoieForm::UnitListChange(TCSpinEditFloat* spin, QComboBox* units) {
  SetRangePrecision(spin, units, SelectedQuantity());
  CSEFEtendueMesureMinChange();
}

void TVoieForm::SetRangePrecision(TCSpinEditFloat* spin, QComboBox* units, QuantityId quantity) {
  // Blocked while the precision, increment and rounding change; the value is then put back so that
  // it is shown with them.
  const QSignalBlocker block(spin);
  const double value = spin->Value();
  const RangeEntry entry = GetRangeEntry(quantity, units->currentIndex());
  spin->SetPrecision(entry.precision);
  spin->SetIncrement(entry.increment);
  spin->SetRoundValue(entry.roundValue);
  spin->SetValue(value);
}

double TVoieForm::QuadrantValue(const TCSpinEditFloat* spin, const QComboBox* units) const {
  // Capacitive only when the selected item's id is the capacitive text; an empty selection counts
  // as not capacitive.
  const bool capacitive = units->currentIndex() >= 0 && units->currentData().toInt() == kTextCapacitive;
  return RangePointValue(QuantityKind{false, true}, spin->Value(), units->currentIndex(), capacitive);
}

double TVoieForm::RangePoint(const TCSpinEditFloat* spin, const QComboBox* units) const {
  // Power-factor points go through QuadrantValue; the others pass the unit index together with the
  // scalable flag.
  if (powerFactor_) return QuadrantValue(spin, units);
  return RangePointValue(QuantityKind{scalable_, false}, spin->Value(), units->currentIndex(), false);
}

void TVoieForm::CSEFEtendueMesureMinChange() {
  // Starts from no alert and Valider on; without a quantity it stops there.
  BitBtnValider->setEnabled(true);
  pAlerteCassure->hide();
  MAlerteCas->clear();
  if (CBGrandeur->currentIndex() <= 0) return;

  min_ = RangePoint(CSEFEtendueMesureMin, CBEtendueMesureMinQuad);
  knee_ = RangePoint(CSEFEtendueMesureCass, CBEtendueMesureCassQuad);
  max_ = RangePoint(CSEFEtendueMesureMax, CBEtendueMesureMaxQuad);
  // Classes are built from the raw points, before CheckRanges can adjust the knee and the maximum.
  ComputeClasses(min_, max_, knee_);

  RangeFacts facts;
  facts.doubleSlope = doubleSlope_;
  facts.powerFactor = powerFactor_;
  facts.min = min_;
  facts.knee = knee_;
  facts.max = max_;
  facts.outMin = CSEFMinOut->Value();
  facts.outKnee = CSEFCassOut->Value();
  facts.outMax = CSEFMaxOut->Value();
  facts.margin = margin_;
  const RangeVerdict verdict = CheckRanges(facts);
  // The verdict may replace the knee and the maximum; the new values are kept for the class
  // handlers.
  knee_ = verdict.knee;
  max_ = verdict.max;

  // Both colour flags come from ComputeClasses and CBClasseChange, which ran above.
  SetAlertColour(STClassePentemincas, !firstSlopeInClass_);
  SetAlertColour(CBClasse, !mainInClass_);
  const RangeAlerts alerts = GetRangeAlerts(verdict, doubleSlope_, margin_, mainInClass_, firstSlopeInClass_);
  ShowAlerts(alerts.lines);
  // The alerts decide whether Valider can close the dialog and whether the panel shows.
  BitBtnValider->setEnabled(alerts.validerEnabled);
  pAlerteCassure->setVisible(alerts.panelShown);
}

void TVoieForm::ShowAlerts(const std::vector<AnsiString>& lines) {
  QStringList texts;
  for (const AnsiString& line : lines) texts << ToQString(line);
  // One alert per line, all centred.
  MAlerteCas->setPlainText(texts.join('\n'));
  QTextCursor all(MAlerteCas->document());
  all.select(QTextCursor::Document);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  all.mergeBlockFormat(centred);
}

void TVoieForm::CSEFMinOutChange() { OutputChange(); }
void TVoieForm::CSEFCassOutChange() { OutputChange(); }
void TVoieForm::CSEFMaxOutChange() { OutputChange(); }

void TVoieForm::OutputChange() {
  CSEFEtendueMesureMinChange();
  // Classes are rebuilt after the check so that they use the knee and maximum the verdict kept.
  ComputeClasses(min_, max_, knee_);
}

void TVoieForm::ComputeClasses(double minimum, double maximum, double knee) {
  // The index before the rebuild is kept when it still exists, else the third entry is chosen.
  const int noted = CBClasse->currentIndex();
  const QSignalBlocker block(CBClasse);
  CBClasse->clear();
  const MainClasses classes = ComputeMainClasses(ClassFacts(minimum, maximum, knee));
  mainInClass_ = classes.inClass;
  for (float value : classes.classes) CBClasse->addItem(ToQString(EditorClassText(value)));
  if (CBClasse->count() > 0) CBClasse->setCurrentIndex(noted >= 0 && noted < CBClasse->count() ? noted : 2);
  // Refreshes the response time and the first slope's class for the selection.
  CBClasseChange();
  ShowNominalFormula();
}

// Every input of the class computation: quantity, diagram, frequency, ratios, slope count,
// reference span and both ranges.
EditorClassFacts TVoieForm::ClassFacts(double minimum, double maximum, double knee) const {
  EditorClassFacts facts;
  facts.quantity = SelectedQuantity();
  facts.diagram = diagram_;
  facts.frequency = frequency_;
  facts.vtPrimary = vtPrimary_;
  facts.vtSecondary = vtSecondary_;
  facts.ctPrimary = ctPrimary_;
  facts.doubleSlope = doubleSlope_;
  facts.referenceSpan = referenceSpan_;
  facts.min = minimum;
  facts.knee = knee;
  facts.max = maximum;
  facts.outMin = CSEFMinOut->Value();
  facts.outKnee = CSEFCassOut->Value();
  facts.outMax = CSEFMaxOut->Value();
  return facts;
}

void TVoieForm::CBClasseChange() {
  const int index = CBClasse->currentIndex();
  // The response time follows the class entry and the frequency.
  STTpsReponse->setText(ToQString(LoadResString(GetResponseTimeId(index, frequency_))));
  // With one slope, the first-slope class is never in alert.
  firstSlopeInClass_ = true;
  if (!doubleSlope_) return;
  const FirstSlopeClassResult first = ComputeFirstSlopeClass(ClassFacts(min_, max_, knee_), index);
  firstSlopeInClass_ = first.inClass;
  // When the computation gives no value, the text is left empty.
  STClassePentemincas->setText(first.value ? ToQString(EditorClassText(*first.value)) : QString());
}

void TVoieForm::ShowNominalFormula() {
  PLFctNominal->setText(ToQString(NominalFormulaText(SelectedQuantity(), diagram_)));
}

void TVoieForm::BitBtnValiderClick() {
  // A text typed outside its bounds is brought into them (a text inside them stays as typed), and the ranges
  // are checked again on what will be written.
  for (TCSpinEditFloat* spin : {CSEFEtendueMesureMin, CSEFEtendueMesureCass, CSEFEtendueMesureMax, CSEFMinOut,
                                CSEFCassOut, CSEFMaxOut, cseDepassementMin, cseDepassementMax}) {
    const double value = spin->Value();
    if (spin->CheckValue(value) != value) SetQuietly(spin, value);
  }
  // Reruns the checks on the corrected values; alerts that disable Valider keep the dialog open.
  OutputChange();
  if (BitBtnValider->isEnabled()) accept();
}

// Reads the flag that SetAlertColour stores.
bool TVoieForm::IsAlertColoured(const QWidget* widget) { return widget->property("alertColour").toBool(); }

}  // namespace ovr
