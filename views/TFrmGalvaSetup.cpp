/*
 * Builds and runs the set-up dialog for the eight gauges, laid out as eight group boxes in a
 * four-by-two grid. Each row holds a quantity list, an indicator list, a unit-coefficient list,
 * two scale-end spin edits with quadrant lists, and a colour panel. load copies the gauges into
 * the rows. QuantityChanged fits a row's controls to its quantity's kind and records that kind in
 * GaugeKinds, and store writes the rows back only after Valider. cseDebEch1Change re-checks the
 * Valider rule after each quantity or spin change, and Open and Save share one folder and swap the
 * proposed file names.
 */
#include "views/TFrmGalvaSetup.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "comm/ConfigRegisterMaps.h"
#include "controls/FormFont.h"
#include "controls/HexIniFile.h"
#include "controls/QtItemList.h"
#include "controls/TCSpinEditFloat.h"
#include "model/ResString.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/qt/ColorDialogService.h"
#include "platform/qt/FileDialogService.h"
#include "platform/qt/QtText.h"
#include "views/TFrmGalvaSetupRules.h"
#include "views/TGalva.h"

namespace ovr {

namespace {

// Accented captions are written as UTF-8 literals and must be read as such, or the accents come
// out wrong.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

constexpr int kFieldWidth = 130;
constexpr int kHalfWidth = 65;

// Every list the dialog builds is a combo box 22 pixels high.
QComboBox* AddList(QWidget* parent, const QString& name, int x, int y, int width) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setGeometry(x, y, width, 22);
  return box;
}

// These step, rounding and three-decimal settings are only a start; QuantityChanged replaces them
// for each quantity.
TCSpinEditFloat* AddSpin(QWidget* parent, const QString& name, int x, int y) {
  auto* spin = new TCSpinEditFloat(parent);
  spin->setObjectName(name);
  spin->setGeometry(x, y, kFieldWidth, 22);
  spin->SetIncrement(1.0);
  spin->SetRoundValue(0.001);
  spin->SetPrecision(3);
  return spin;
}

// Signals are blocked while the list is cleared and refilled, so no handler runs on the half-built
// list; each entry is a resource string with its id as object.
void Fill(QComboBox* box, std::initializer_list<ResId> ids) {
  const QSignalBlocker block(box);
  box->clear();
  ComboBoxItemList items(*box);
  for (ResId id : ids) AddResStringObject(items, id);
}

// An index outside the list, for example 5 in a two-entry list, clears the selection instead of
// failing; no change signal is sent.
void Select(QComboBox* box, int index) {
  const QSignalBlocker block(box);
  box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

}  // namespace

TFrmGalvaSetup::TFrmGalvaSetup(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmGalvaSetup");
  setWindowTitle(U("Configuration des galvanomètres"));
  setFont(FormFont());
  setFixedSize(998, 422);
  // The rows are built before the buttons, so BitBtnValider is still null while any spin edit
  // reports a change here; cseDebEch1Change checks for that.
  for (int i = 0; i < kRows; ++i) BuildRow(i);

  auto button = [this](const char* name, const QString& text, int left) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setGeometry(left, 379, 100, 30);
    b->setAutoDefault(false);
    return b;
  };
  BitBtnValider = button("BitBtnValider", "&Valider", 75);
  BitBtnValider->setDefault(true);
  BitBtnAnnuler = button("BitBtnAnnuler", "&Annuler", 325);
  BitBtnSave = button("BitBtnSave", "&Enregistrer", 575);
  BitBtnOpen = button("BitBtnOpen", "&Ouvrir", 825);
  // Only result 1 counts as validated in Execute, so Annuler and any other way of closing leave
  // the gauges untouched.
  connect(BitBtnValider, &QPushButton::clicked, this, [this] { done(1); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(2); });
  connect(BitBtnSave, &QPushButton::clicked, this, [this] { BitBtnSaveClick(); });
  connect(BitBtnOpen, &QPushButton::clicked, this, [this] { BitBtnOpenClick(); });

  // Both file dialogs start in the application folder until a file is chosen.
  openFolder_ = saveFolder_ = AppFolder();
}

void TFrmGalvaSetup::BuildRow(int i) {
  Row& r = Rows[static_cast<size_t>(i)];
  const QString n = QString::number(i + 1);
  r.gbGalva = new QGroupBox(U("Galvanomètre ") + n, this);
  r.gbGalva->setObjectName("gbGalva" + n);
  // Row i goes to column i % 4 and line i / 4, for example row 5 at x 250, y 184.
  r.gbGalva->setGeometry((i % 4) * 250, (i / 4) * 184, 250, 185);
  r.gbGalva->setProperty("tag", i);
  QFont bold = FormFont();
  bold.setBold(true);
  r.gbGalva->setFont(bold);
  // The row's controls sit on a transparent panel covering the group box that has the normal font: they take it
  // when built, none needs a font of its own (a combo box changing its font builds its drop-down list at once).
  // The weight is set explicitly, or the panel would inherit the caption's bold like every unset font property.
  QFont normal = FormFont();
  normal.setWeight(QFont::Normal);
  auto* box = new QWidget(r.gbGalva);
  box->setGeometry(0, 0, 250, 185);
  box->setFont(normal);

  r.cbGrandeur = AddList(box, "cbGrandeur" + n, 8, 16, kFieldWidth);
  // Only a user choice arrives through activated, and it passes false so the quantity's default
  // scale is applied; filling the list in code does not come here.
  connect(r.cbGrandeur, &QComboBox::activated, this, [this, i] { QuantityChanged(i, false); });
  r.cbIndicateur = AddList(box, "cbIndicateur" + n, 8, 40, kFieldWidth);
  r.cbCoefUnit = AddList(box, "cbCoefUnit" + n, 8, 64, kFieldWidth);
  r.cseDebEch = AddSpin(box, "cseDebEch" + n, 8, 88);
  r.cbQuadDebEch = AddList(box, "cbQuadDebEch" + n, 73, 88, kHalfWidth);
  r.cseFinEch = AddSpin(box, "cseFinEch" + n, 8, 112);
  r.cbQuadFinEch = AddList(box, "cbQuadFinEch" + n, 73, 112, kHalfWidth);
  // Either scale end changing can make the two ends equal, so both re-check Valider.
  for (TCSpinEditFloat* spin : {r.cseDebEch, r.cseFinEch})
    connect(spin, &TCSpinEditFloat::OnChange, this, [this] { cseDebEch1Change(); });

  r.pColor = new QFrame(box);
  r.pColor->setObjectName("pColor" + n);
  r.pColor->setGeometry(8, 136, 105, 25);
  r.pColor->setFrameShape(QFrame::Panel);
  r.pColor->setFrameShadow(QFrame::Sunken);
  r.pColor->setAutoFillBackground(true);
  // The event filter makes a click on the colour panel act like its "..." button.
  r.pColor->installEventFilter(this);
  r.bColor = new QPushButton("...", box);
  r.bColor->setObjectName("bColor" + n);
  r.bColor->setGeometry(113, 136, 25, 25);
  r.bColor->setAutoDefault(false);
  connect(r.bColor, &QPushButton::clicked, this, [this, i] { pColor1Click(i); });
  // The panel starts with the Row's initial colour until load or Open sets the gauge's own.
  SetRowColor(i, r.color);

  const char* labels[] = {"Grandeur", "Indicateur", "Coefficient d'unité", "Début d'échelle", "Fin d'échelle",
                          "Couleur indicateur"};
  const int tops[] = {16, 40, 64, 88, 112, 136};
  for (int k = 0; k < 6; ++k) {
    auto* label = new QLabel(U(labels[k]), box);
    label->setGeometry(148, tops[k], 100, k == 5 ? 25 : 22);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
}

void TFrmGalvaSetup::SetRowColor(int row, TColor color) {
  Row& r = Rows[static_cast<size_t>(row)];
  r.color = color;
  QPalette palette = r.pColor->palette();
  palette.setColor(QPalette::Window, ResolveColor(color, this->palette()));
  // The stored colour may not be a plain RGB value, so it is resolved against the dialog's palette
  // before painting.
  r.pColor->setPalette(palette);
}

QuantityId TFrmGalvaSetup::RowQuantity(int row) const {
  QComboBox* box = Rows[static_cast<size_t>(row)].cbGrandeur;
  ComboBoxItemList items(*box);
  const ResId id = ResIdAt(items, box->currentIndex());
  // A list position whose entry carries no id (0), or no selection, is reported as kIdUnknown.
  return id == 0 ? kIdUnknown : id;
}

bool TFrmGalvaSetup::eventFilter(QObject* watched, QEvent* event) {
  // A press on an enabled colour panel opens the colour dialog and is consumed; on a disabled
  // panel it falls through, so no dialog opens.
  if (event->type() == QEvent::MouseButtonPress)
    for (int i = 0; i < kRows; ++i)
      if (watched == Rows[static_cast<size_t>(i)].pColor && Rows[static_cast<size_t>(i)].pColor->isEnabled()) {
        pColor1Click(i);
        return true;
      }
  return QDialog::eventFilter(watched, event);
}

bool TFrmGalvaSetup::Execute(const ItemList& quantities, const GaugeSet& gauges,
                             const TParamRegisterMap* paramImage, int32_t freqLimitCode) {
  load(quantities, gauges, paramImage, freqLimitCode);
  const bool validated = exec() == 1;
  if (validated) store(gauges);
  return validated;
}

void TFrmGalvaSetup::load(const ItemList& quantities, const GaugeSet& gauges, const TParamRegisterMap* paramImage,
                          int32_t freqLimitCode) {
  // Focus goes to the first row's quantity list at each opening.
  Rows[0].cbGrandeur->setFocus();
  ParamImage = paramImage;
  FreqLimitCode = freqLimitCode;
  for (int i = 0; i < kRows; ++i) {
    Row& r = Rows[static_cast<size_t>(i)];
    const TGalva& g = *gauges[static_cast<size_t>(i)];
    {
      const QSignalBlocker block(r.cbGrandeur);
      r.cbGrandeur->clear();
      ComboBoxItemList items(*r.cbGrandeur);
      for (int k = 0; k < quantities.Count(); ++k) items.Add(quantities.TextAt(k), quantities.ObjectAt(k));
      // When the gauge's quantity is not in the list the index is -1, and QuantityChanged then
      // selects the first entry.
      r.cbGrandeur->setCurrentIndex(IndexOfResId(items, g.IdStrGrd));
    }
    // Passing true keeps the gauge's own scale instead of the defaults; the call also updates
    // GaugeKinds[i], which the branch below reads.
    QuantityChanged(i, true);
    // The four lists are refilled at each opening, then selected from the gauge, so a stored index
    // beyond the list leaves nothing selected.
    Fill(r.cbIndicateur, {74, 73});
    Fill(r.cbCoefUnit,
         {75, PrefixLetterId(kPrefixKilo), PrefixLetterId(kPrefixMega), PrefixLetterId(kPrefixGiga), 76});
    Fill(r.cbQuadDebEch, {kTextInductive, kTextCapacitive});
    Fill(r.cbQuadFinEch, {kTextInductive, kTextCapacitive});
    SetRowColor(i, g.MarkColor);
    Select(r.cbIndicateur, g.Type);
    Select(r.cbCoefUnit, g.UnitCoef);
    // Power-factor-like rows take their ends and quadrants from QuadLeft and QuadRight; all others
    // take LeftExtrem and RightExtrem.
    if (GaugeKinds[static_cast<size_t>(i)].PowerFactorLike) {
      Select(r.cbQuadDebEch, g.QuadLeft.Quadrant);
      Select(r.cbQuadFinEch, g.QuadRight.Quadrant);
      r.cseDebEch->SetValue(g.QuadLeft.Value);
      r.cseFinEch->SetValue(g.QuadRight.Value);
    } else {
      r.cseDebEch->SetValue(g.LeftExtrem);
      r.cseFinEch->SetValue(g.RightExtrem);
    }
  }
  // Valider is evaluated once all eight rows are filled.
  cseDebEch1Change();
}

void TFrmGalvaSetup::store(const GaugeSet& gauges) {
  for (int i = 0; i < kRows; ++i) {
    Row& r = Rows[static_cast<size_t>(i)];
    TGalva& g = *gauges[static_cast<size_t>(i)];
    g.MarkColor = r.color;
    const QuantityId id = RowQuantity(i);
    // The kind comes from the quantity now selected, not from GaugeKinds.
    const bool pf = GetQuantityKind(id).PowerFactorLike;
    // Circle dials always get the needle.
    if (IsDegreeQuantity(id) || pf) Select(r.cbIndicateur, kIndicatorNeedle);
    // Current indices go to the gauge as int8_t, so an empty selection is stored as -1.
    const auto coef = static_cast<int8_t>(r.cbCoefUnit->currentIndex());
    const auto type = static_cast<int8_t>(r.cbIndicateur->currentIndex());
    if (pf)
      g.SetScaleQuad(id, coef, type, TValeurQuadrant(r.cbQuadDebEch->currentIndex(), r.cseDebEch->Value()),
                     TValeurQuadrant(r.cbQuadFinEch->currentIndex(), r.cseFinEch->Value()));
    else
      g.SetScale(id, coef, type, r.cseDebEch->Value(), r.cseFinEch->Value());
  }
}

void TFrmGalvaSetup::QuantityChanged(int row, bool fromDialog) {
  Row& r = Rows[static_cast<size_t>(row)];
  // With nothing selected the row falls back to the first entry, position 0.
  if (r.cbGrandeur->currentIndex() < 0) Select(r.cbGrandeur, 0);
  const QuantityId id = RowQuantity(row);
  const QuantityKind kind = GetQuantityKind(id);
  GaugeKinds[static_cast<size_t>(row)] = kind;
  // Only a known quantity that is neither a degree quantity nor power-factor-like can have its
  // indicator and scale edited; the unit coefficient also needs a scalable kind.
  const bool editable = id != kIdUnknown && !IsDegreeQuantity(id) && !kind.PowerFactorLike;

  r.cbQuadDebEch->setVisible(kind.PowerFactorLike);
  r.cbQuadFinEch->setVisible(kind.PowerFactorLike);
  // For a power-factor-like quantity the spin edits shrink to 65 pixels to leave room for the
  // quadrant list beside them at x 73.
  const int spinWidth = kind.PowerFactorLike ? kHalfWidth : kFieldWidth;
  r.cseDebEch->resize(spinWidth, r.cseDebEch->height());
  r.cseFinEch->resize(spinWidth, r.cseFinEch->height());

  r.cbIndicateur->setEnabled(editable);
  r.cbCoefUnit->setEnabled(editable && kind.Scalable);
  for (QWidget* w : {static_cast<QWidget*>(r.cseDebEch), static_cast<QWidget*>(r.cbQuadDebEch),
                     static_cast<QWidget*>(r.cseFinEch), static_cast<QWidget*>(r.cbQuadFinEch)})
    w->setEnabled(editable);
  // The colour stays disabled only at position 0.
  const bool chosen = r.cbGrandeur->currentIndex() != 0;
  r.pColor->setEnabled(chosen);
  r.bColor->setEnabled(chosen);

  // The quantity's decimal count is reduced by one for the scale, for example 3 becomes precision
  // 2; 0 stays 0.
  int d = GetQuantityDecimals(id);
  if (d >= 1) --d;
  for (TCSpinEditFloat* spin : {r.cseDebEch, r.cseFinEch}) {
    spin->SetIncrement(DecimalStep(d));
    spin->SetRoundValue(DecimalStep(d));
    spin->SetPrecision(d);
    // The bounds are set before ApplyDefaults, which reads them back for the default scale.
    spin->SetMinValue(GetQuantityMin(id));
    spin->SetMaxValue(GetQuantityMax(id));
  }
  // Defaults apply only to a user's choice or a file opened, never to load.
  if (!fromDialog) ApplyDefaults(row, id);
  cseDebEch1Change();
}

void TFrmGalvaSetup::ApplyDefaults(int row, QuantityId id) {
  Row& r = Rows[static_cast<size_t>(row)];
  if (GetQuantityKind(id).PowerFactorLike) {
    // One full turn from power factor 1 inductive.
    r.cseDebEch->SetValue(1.0);
    r.cseFinEch->SetValue(1.0);
    Select(r.cbQuadDebEch, kQuadrantInductive);
    Select(r.cbQuadFinEch, kQuadrantCapacitive);
    return;
  }
  // Without a parameter image both primaries are 0, so a scale built from them comes out 0 to 0
  // and Valider is disabled until it is changed.
  const uint32_t vt = ParamImage ? ParamImage->VtPrimary : 0;
  const uint32_t ct = ParamImage ? ParamImage->CtPrimary : 0;
  // The spin edits' bounds, just set by QuantityChanged, are the fallback ends.
  const ScaleEnds ends = DefaultGaugeScale(id, vt, ct, FreqLimitCode, r.cseDebEch->MinValue(), r.cseDebEch->MaxValue());
  r.cseDebEch->SetValue(ends.start);
  r.cseFinEch->SetValue(ends.end);
}

void TFrmGalvaSetup::cseDebEch1Change() {
  std::array<SetupRowFacts, kRows> facts;
  for (int i = 0; i < kRows; ++i) {
    const Row& r = Rows[static_cast<size_t>(i)];
    // The rule sees each row's list position, its recorded kind and its two spin values.
    facts[static_cast<size_t>(i)] = {r.cbGrandeur->currentIndex(), GaugeKinds[static_cast<size_t>(i)].PowerFactorLike,
                                     r.cseDebEch->Value(), r.cseFinEch->Value()};
  }
  if (BitBtnValider) BitBtnValider->setEnabled(ValiderEnabled(facts));
}

void TFrmGalvaSetup::pColor1Click(int row) {
  const TColor color = Rows[static_cast<size_t>(row)].color;
  // The colour dialog opens on the row's current colour; when it is cancelled the colour stays
  // unchanged.
  const std::optional<QColor> chosen = RunColorDialog(ResolveColor(color, palette()), this);
  if (chosen) SetRowColor(row, QColorToColor(*chosen));
}

GaugeScaleKeys TFrmGalvaSetup::RowKeys(int row) const {
  const Row& r = Rows[static_cast<size_t>(row)];
  GaugeScaleKeys keys;
  keys.UnitCoef = static_cast<int8_t>(r.cbCoefUnit->currentIndex());
  keys.Type = static_cast<int8_t>(r.cbIndicateur->currentIndex());
  keys.LeftExtrem = r.cseDebEch->Value();
  keys.RightExtrem = r.cseFinEch->Value();
  // The quadrant indices are taken even for rows that do not show the quadrant lists.
  keys.QuadLeftExtrem = r.cbQuadDebEch->currentIndex();
  keys.QuadRightExtrem = r.cbQuadFinEch->currentIndex();
  return keys;
}

void TFrmGalvaSetup::BitBtnOpenClick() {
  FileDialogRequest request;
  // The open dialog starts at the last folder and name, and only an existing file can be chosen.
  request.folder = QString::fromStdString(openFolder_);
  request.fileName = QString::fromStdString(openName_);
  request.filter = "Tous (*)";
  request.mustExist = true;
  const std::optional<QString> chosen = RunFileDialog(request, this);
  if (!chosen) return;
  const std::string path = chosen->toStdString();
  // Opening moves both dialogs to the file's folder and proposes the opened name for the next
  // Save.
  openFolder_ = saveFolder_ = ExtractFilePath(path);
  saveName_ = ExtractFileName(path);

  const IniFile ini(path);
  for (int i = 0; i < kRows; ++i) {
    Row& r = Rows[static_cast<size_t>(i)];
    const AnsiString section = GaugeName(i);
    {
      ComboBoxItemList items(*r.cbGrandeur);
      // A file without IdStrGrd keeps the row's current quantity; an id missing from the list
      // selects the first entry.
      const int at = IndexOfResId(items, ini.ReadInteger(section, "IdStrGrd", RowQuantity(i)));
      Select(r.cbGrandeur, at < 0 ? 0 : at);
    }
    // The default scale is applied first, and RowKeys then passes those defaults in as the
    // starting keys before the file's keys are read.
    QuantityChanged(i, false);
    const QuantityId id = RowQuantity(i);
    GaugeScaleKeys keys = RowKeys(i);
    ReadGaugeScaleKeys(ini, section, id, keys);
    Select(r.cbCoefUnit, keys.UnitCoef);
    Select(r.cbIndicateur, keys.Type);
    r.cseDebEch->SetValue(keys.LeftExtrem);
    r.cseFinEch->SetValue(keys.RightExtrem);
    // Quadrants are taken from the file only for power-factor-like quantities.
    if (GetQuantityKind(id).PowerFactorLike) {
      Select(r.cbQuadDebEch, keys.QuadLeftExtrem);
      Select(r.cbQuadFinEch, keys.QuadRightExtrem);
    }
    // MarkColor is read as hex, with the row's current colour both as the value when the key is
    // missing and as the fallback given to CheckGaugeColor.
    SetRowColor(i, CheckGaugeColor(ReadHexInteger(&ini, section, "MarkColor", r.color), r.color));
  }
  cseDebEch1Change();
}

void TFrmGalvaSetup::BitBtnSaveClick() {
  FileDialogRequest request;
  // Unlike Open, saving does not require the file to exist already.
  request.save = true;
  request.folder = QString::fromStdString(saveFolder_);
  request.fileName = QString::fromStdString(saveName_);
  request.filter = "Tous (*)";
  const std::optional<QString> chosen = RunFileDialog(request, this);
  if (!chosen) return;
  const std::string path = chosen->toStdString();
  openFolder_ = saveFolder_ = ExtractFilePath(path);
  // The saved name becomes the one proposed by the next Open.
  openName_ = ExtractFileName(path);

  IniFile ini(path);
  for (int i = 0; i < kRows; ++i) {
    const AnsiString section = GaugeName(i);
    const QuantityId id = RowQuantity(i);
    // Every row is written, including those whose quantity is unknown.
    ini.WriteInteger(section, "IdStrGrd", id);
    WriteGaugeScaleKeys(ini, section, id, RowKeys(i));
    WriteHexInteger(&ini, section, "MarkColor", Rows[static_cast<size_t>(i)].color);
  }
}

}  // namespace ovr
