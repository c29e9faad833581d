/*
 * Builds and runs the phasor window. The constructor lays out the name, value and angle labels in
 * their group boxes, the type combo and a paint box whose OnPaint calls PBFresnelPaint.
 * LoadSettings and SaveSettings carry the label colours, the diagram id and the chosen type
 * through the "Fresnel" INI section. The first activation reads the parameter map to learn the
 * device's wiring diagram, refills the type list and polls at once. Each poll copies magnitudes,
 * angles and cos phi into members and only asks for a repaint. Painting writes and shows or hides
 * the labels, then draws the vectors, so label texts change only when the paint box repaints.
 */
#include "views/TFrmFresnel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "comm/TCommBase.h"
#include "comm/TOvrel2.h"
#include "controls/FormFont.h"
#include "controls/QtItemList.h"
#include "model/Diagrams.h"
#include "platform/IniFile.h"
#include "platform/qt/ColorDialogService.h"
#include "platform/qt/QtText.h"
#include "resources/StatusKind.h"
#include "views/PhasorPainter.h"
#include "views/TPaintBox.h"

namespace ovr {

namespace {

// Client size handed to the TDeviceViewForm base; the phasor area is a square kAreaSize wide,
// placed at x 232 so that it fits inside this width.
constexpr int kClientWidth = 629;
constexpr int kClientHeight = 458;
constexpr int kAreaSize = 396;
constexpr int kValueFontSize = 17;
constexpr char kSection[] = "Fresnel";

// The colour keys of the six name labels (LVP1..LVP3, LVS1..LVS3) and their defaults (0x00BBGGRR).
struct ColorKey {
  const char* key;
  TColor def;
};
constexpr ColorKey kColorKeys[6] = {{"V1Color", 0xC800}, {"V2Color", 0xFFFF},   {"V3Color", 0xC8},
                                    {"I1Color", 0xFFFF00}, {"I2Color", 0x80FF}, {"I3Color", 0x8000FF}};

// Builds a 1-based object name, for example N("LVP", 0) gives "LVP1".
QString N(const char* base, int k) { return QString::fromLatin1(base) + QString::number(k + 1); }

// Creates a label owned by its Qt parent, so the window deletes it; the font comes from FormFont
// at the given size.
QLabel* Label(QWidget* parent, const QString& name, const QString& text, const QRect& where, int fontSize) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(where);
  l->setFont(FormFont(fontSize));
  return l;
}

QGroupBox* Group(QWidget* parent, const char* name, const QRect& where) {
  auto* g = new QGroupBox(parent);
  g->setObjectName(name);
  g->setGeometry(where);
  return g;
}

QString Text(ResId id) { return ToQString(LoadResString(id)); }

}  // namespace

// The label's WindowText colour is the one saved to the INI file and the one DrawVectors uses for
// that vector, so the label palette is the only store of the vector colours.
TColor LabelFontColor(const QLabel* label) { return QColorToColor(label->palette().color(QPalette::WindowText)); }

void SetLabelFontColor(QLabel* label, TColor color) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, ColorToQColor(color));
  label->setPalette(palette);
}

TFrmFresnel::TFrmFresnel(QWidget* parent)
    : TDeviceViewForm(parent, "FrmFresnel", "Fresnel", kClientWidth, kClientHeight) {
  PFresnel = new QWidget(this);
  PFresnel->setObjectName("PFresnel");
  PFresnel->setGeometry(0, 25, kClientWidth, 432);

  GBVarPrim = Group(PFresnel, "GBVarPrim", QRect(8, 0, 209, 73));
  GBPHIPrim = Group(PFresnel, "GBPHIPrim", QRect(8, 72, 209, 90));
  CBVarSec = Group(PFresnel, "CBVarSec", QRect(8, 164, 209, 73));
  GBPhiSec = Group(PFresnel, "GBPhiSec", QRect(8, 236, 209, 100));
  GBCos = Group(PFresnel, "GBCos", QRect(8, 338, 209, 90));
  // Angle row k shows the angle from phase k to phase (k + 1) % 3, the difference WriteLabels
  // computes, so these captions must stay in the order 12, 23, 31.
  const QString phi[3] = {QString::fromUtf8("φ12="), QString::fromUtf8("φ23="), QString::fromUtf8("φ31=")};
  const char* cosNames[4] = {"cos Phi 1=", "cos Phi 2 =", "cos Phi 3 =", "cos Phi T.="};
  for (int k = 0; k < 3; ++k) {
    const size_t i = static_cast<size_t>(k);
    // Rows are 20 px apart: k = 0, 1, 2 give y = 8, 28, 48.
    const int y = 8 + 20 * k;
    LVP[i] = Label(GBVarPrim, N("LVP", k), QString(), QRect(8, y, 39, 20), kValueFontSize);
    LValVP[i] = Label(GBVarPrim, N("LValVP", k), QString(), QRect(47, y, 158, 20), kValueFontSize);
    LPhiP[i] = Label(GBPHIPrim, N("LPhiP", k), phi[k], QRect(8, y, 40, 20), kValueFontSize);
    LValPhiP[i] = Label(GBPHIPrim, N("LValPhiP", k), QString(), QRect(48, y, 157, 20), kValueFontSize);
    LVS[i] = Label(CBVarSec, N("LVS", k), QString(), QRect(8, y, 39, 20), kValueFontSize);
    LValVS[i] = Label(CBVarSec, N("LValVS", k), QString(), QRect(47, y, 158, 20), kValueFontSize);
    LPhiS[i] = Label(GBPhiSec, N("LPhiS", k), phi[k], QRect(8, y, 40, 20), kValueFontSize);
    LValPhiS[i] = Label(GBPhiSec, N("LValPhiS", k), QString(), QRect(48, y, 157, 20), kValueFontSize);
  }
  // Four rows: phases 1 to 3 and the total, named LCosP1 .. LCosP3 and LCosPT from the suffix
  // table.
  for (int k = 0; k < 4; ++k) {
    const size_t i = static_cast<size_t>(k);
    const char* suffix[4] = {"1", "2", "3", "T"};
    LCos[i] = Label(GBCos, QString("LCosP") + suffix[k], cosNames[k], QRect(8, 8 + 20 * k, 80, 20), 11);
    LValCos[i] = Label(GBCos, QString("LValCosP") + suffix[k], QString(), QRect(88, 8 + 20 * k, 117, 20), 11);
  }
  // Each value label starts with the default colour of its name label, in case LoadSettings is
  // never called. The event filter on all twelve labels is what turns a double-click into
  // ChooseLabelColor.
  for (size_t i = 0; i < 3; ++i) {
    SetLabelFontColor(LVP[i], kColorKeys[i].def);
    SetLabelFontColor(LValVP[i], kColorKeys[i].def);
    SetLabelFontColor(LVS[i], kColorKeys[3 + i].def);
    SetLabelFontColor(LValVS[i], kColorKeys[3 + i].def);
    for (QLabel* l : {LVP[i], LValVP[i], LVS[i], LValVS[i]}) l->installEventFilter(this);
  }

  CBType = new QComboBox(PFresnel);
  CBType->setObjectName("CBType");
  CBType->setGeometry(232, 8, 97, 21);
  // QComboBox::activated fires only on a user choice, so the programmatic setCurrentIndex in
  // SelectType does not call CBTypeChange.
  connect(CBType, &QComboBox::activated, this, &TFrmFresnel::CBTypeChange);
  LType = Label(PFresnel, "LType", "Type de Fresnel", QRect(333, 9, 120, 20), 11);

  PBFresnel = new TPaintBox(PFresnel);
  PBFresnel->setObjectName("PBFresnel");
  PBFresnel->setGeometry(232, 36, kAreaSize, kAreaSize);
  PBFresnel->setFont(FormFont(11));
  PBFresnel->OnPaint = [this](QPainter& p) { PBFresnelPaint(p); };
}

// ---- settings ---------------------------------------------------------------------------------------------------

void TFrmFresnel::LoadSettings(IniFile& ini) {
  // The value label copies the colour the name label now has, so each name and value pair stays
  // the same colour.
  for (size_t i = 0; i < 3; ++i) {
    SetLabelFontColor(LVP[i], ini.ReadInteger(kSection, kColorKeys[i].key, kColorKeys[i].def));
    SetLabelFontColor(LValVP[i], LabelFontColor(LVP[i]));
  }
  for (size_t i = 0; i < 3; ++i) {
    SetLabelFontColor(LVS[i], ini.ReadInteger(kSection, kColorKeys[3 + i].key, kColorKeys[3 + i].def));
    SetLabelFontColor(LValVS[i], LabelFontColor(LVS[i]));
  }
  // The saved diagram id fills the type list before the device is read. A saved type of -1 (none)
  // takes the default FillTypeList returns for that diagram.
  IdStrSchema = ini.ReadInteger(kSection, "IdStrSchema", 0);
  const PhasorTypeId d = FillTypeList(IdStrSchema);
  PhasorTypeId t = ini.ReadInteger(kSection, "TypeFresnel", -1);
  if (t == -1) t = d;
  SelectType(t);
}

// Only the name label colours are written; the value labels always mirror them.
void TFrmFresnel::SaveSettings(IniFile& ini) {
  for (size_t i = 0; i < 3; ++i) ini.WriteInteger(kSection, kColorKeys[i].key, LabelFontColor(LVP[i]));
  for (size_t i = 0; i < 3; ++i) ini.WriteInteger(kSection, kColorKeys[3 + i].key, LabelFontColor(LVS[i]));
  ini.WriteInteger(kSection, "IdStrSchema", IdStrSchema);
  ini.WriteInteger(kSection, "TypeFresnel", SelectedType());
}

// Refills CBType for the diagram through a list adapter and returns that diagram's default type.
PhasorTypeId TFrmFresnel::FillTypeList(DiagramId diagram) {
  ComboBoxItemList items(*CBType);
  return FillPhasorTypeList(items, diagram);
}

PhasorTypeId TFrmFresnel::SelectedType() const {
  ComboBoxItemList items(*CBType);
  return ResIdAt(items, CBType->currentIndex());
}

void TFrmFresnel::SelectType(PhasorTypeId type) {
  ComboBoxItemList items(*CBType);
  CBType->setCurrentIndex(IndexOfResId(items, type));
}

// ---- opening and poll -------------------------------------------------------------------------------------------

void TFrmFresnel::load(TCommBase* link, TOvrel2* device, const ImageList* images) {
  // Four consecutive resource strings become the axis captions passed to DrawPhasorGrid. They are
  // loaded before the base load opens the link.
  for (size_t k = 0; k < 4; ++k) AxisText[k] = Text(static_cast<ResId>(120 + k));
  TDeviceViewForm::load(link, device, images);
}

void TFrmFresnel::FormActivate() {
  // Only the first activation of an opening does this work, and never while an exchange is already
  // running.
  if (!FirstActivate || Exchanging()) return;
  PBFresnel->update();
  if (LinkOpen()) {
    SetStatus(skReading);
    StepAnimation(AnimStep++);
    TResultCode r;
    {
      // The exchange scope covers only the parameter read and ends before the status and list
      // updates.
      const ExchangeScope exchange(*this);
      r = Device->ParamMap.Read(*Link);
    }
    if (r != 0) {
      SetStatus(skError, r);  // no poll during this opening
    } else {
      // When the device's diagram differs from the one in the INI file, the list is refilled. The
      // current type is kept if the new list still offers it, otherwise the diagram's default is
      // chosen.
      const DiagramId d = DiagramCodeToId(Device->ParamMap.DiagramCode);
      if (d != IdStrSchema) {
        IdStrSchema = d;
        PhasorTypeId c = SelectedType();
        const PhasorTypeId def = FillTypeList(d);
        ComboBoxItemList items(*CBType);
        if (IndexOfResId(items, c) < 0) c = def;
        SelectType(c);
      }
      // The first poll runs at once instead of a second later.
      Timer1Timer();
    }
  }
  // Cleared even when the link is closed or the read failed, so a later activation in the same
  // opening does not retry.
  FirstActivate = false;
}

void TFrmFresnel::Timer1Timer() {
  // Stopping the timer keeps it from firing during the exchange; PollScope restarts it when this
  // poll ends.
  Timer1->stop();
  if (!PollMayRun()) return;
  const PollScope poll(*this);  // the next poll 1000 ms after this one ends, whether it succeeded or not
  SetStatus(skReading);
  StepAnimation(AnimStep++);
  // Each read runs only if the previous one succeeded, so r holds the first failure.
  TResultCode r = Device->StatusMap.ReadPresence(*Link);
  if (r == 0) r = Device->MesureMap.Read(*Link);
  if (r == 0) r = Device->VectorMap.Read(*Link);
  if (r == 0) {
    const TMesureRegisterMap& m = Device->MesureMap;
    const auto& angle = Device->VectorMap.Angle;
    for (int i = 0; i < 3; ++i) {
      const size_t k = static_cast<size_t>(i);
      ValV[k] = m.GetV(i);
      ValU[k] = m.GetU(i);
      ValI[k] = m.GetI(i);
      AngV[k] = angle[k];
      AngU[k] = angle[3 + k];
      AngI[k] = angle[6 + k];
    }
    // Index 3 is the total cos phi, matching LCos[3] / LValCos[3].
    for (int j = 0; j < 4; ++j) {
      const TValeurQuadrant c = m.GetCosPhi(j);
      CosPhi[static_cast<size_t>(j)] = {c.Value, c.Quadrant};
    }
    PBFresnel->update();
    SetStatus(skOK);
  } else {
    SetStatus(skError, r);  // the values of the last good poll stay
  }
}

void TFrmFresnel::CBTypeChange() {
  // With no type selected the last picture stays.
  if (SelectedType() != 0) PBFresnel->update();
}

void TFrmFresnel::ChooseLabelColor(QLabel* name, QLabel* value) {
  // Cancelling the dialog, or choosing the current colour, changes nothing and causes no repaint.
  // Otherwise the repaint is needed because DrawVectors takes each vector's colour from its name
  // label.
  const std::optional<QColor> chosen = RunColorDialog(ColorToQColor(LabelFontColor(name)), this);
  if (!chosen) return;
  const TColor color = QColorToColor(*chosen);
  if (color == LabelFontColor(name)) return;
  SetLabelFontColor(name, color);
  SetLabelFontColor(value, LabelFontColor(name));
  PBFresnel->update();
}

// A double-click on either label of a pair opens the colour dialog for that pair, and returning
// true consumes the event. All other events go to the base filter.
bool TFrmFresnel::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonDblClick) {
    for (size_t i = 0; i < 3; ++i) {
      if (watched == LVP[i] || watched == LValVP[i]) {
        ChooseLabelColor(LVP[i], LValVP[i]);
        return true;
      }
      if (watched == LVS[i] || watched == LValVS[i]) {
        ChooseLabelColor(LVS[i], LValVS[i]);
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, e);
}

// ---- drawing ----------------------------------------------------------------------------------------------------

namespace {

// Points to one family's magnitude and angle arrays; both stay null for PhasorFamily::None, and
// WriteLabels then skips that family.
struct Family {
  const std::array<double, 3>* values = nullptr;
  const std::array<double, 3>* angles = nullptr;
};

}  // namespace

void TFrmFresnel::PBFresnelPaint(QPainter& painter) {
  // Opaque background mode gives the drawn text the window colour behind it, so captions stay
  // readable over grid lines.
  const QColor background = palette().color(QPalette::Window);
  painter.fillRect(QRect(0, 0, PBFresnel->width(), PBFresnel->height()), background);
  painter.setFont(PBFresnel->font());
  painter.setPen(palette().color(QPalette::WindowText));
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(background);

  // 1. The cos phi values the wiring diagram provides.
  const CosPhiView cos = CosPhiViewOf(IdStrSchema);
  // The diagram decides which cos phi rows exist; only visible rows get new text.
  GBCos->setVisible(cos.group);
  for (size_t k = 0; k < 4; ++k) {
    LCos[k]->setVisible(cos.pairs[k]);
    LValCos[k]->setVisible(cos.pairs[k]);
    if (cos.pairs[k]) LValCos[k]->setText(ToQString(CosPhiText(static_cast<int>(k), CosPhi[k].value, CosPhi[k].quadrant)));
  }

  // 2. Names, values and angles of the selected type.
  const PhasorTypeId type = SelectedType();
  // An invalid view leaves the labels as the last valid paint left them; the grid is still drawn,
  // but no vectors.
  const PhasorLabelView view = PhasorLabelsOf(type, IdStrSchema);
  if (view.valid) WriteLabels(view);

  // 3. The grid, 4. the vectors.
  DrawPhasorGrid(painter, PhasorGeometryOf(PBFresnel->height()), AxisText);
  if (view.valid) DrawVectors(painter, type);
}

void TFrmFresnel::WriteLabels(const PhasorLabelView& view) {
  const auto family = [this](PhasorFamily f) {
    switch (f) {
      case PhasorFamily::V: return Family{&ValV, &AngV};
      case PhasorFamily::U: return Family{&ValU, &AngU};
      case PhasorFamily::I: return Family{&ValI, &AngI};
      case PhasorFamily::None: break;
    }
    return Family{};
  };
  const auto write = [&](PhasorFamily f, std::array<QLabel*, 3>& names, std::array<QLabel*, 3>& values,
                         std::array<QLabel*, 3>& angles, int rows) {
    const Family data = family(f);
    if (!data.values) return;
    const std::array<QuantityId, 3> ids = PhasorFamilyIds(f);
    // rows is 1 when only phase one applies, so only the first name and value labels are written.
    for (size_t k = 0; k < static_cast<size_t>(rows); ++k) {
      names[k]->setText(Text(ids[k]));
      values[k]->setText(ToQString(PhasorValueText(ids[k], (*data.values)[k])));
      if (!view.onlyPhaseOne) {
        const auto& a = *data.angles;
        // Angle from phase k to the next one: k = 0 gives a[1] - a[0], and k = 2 wraps to a[0] -
        // a[2], the φ31 row.
        angles[k]->setText(ToQString(PhasorAngleText(a[(k + 1) % 3] - a[k])));
      }
    }
  };
  const int rows = view.onlyPhaseOne ? 1 : 3;
  // The first family fills the primary boxes and the second the secondary ones; the angle texts go
  // to the LValPhi labels.
  write(view.first, LVP, LValVP, LValPhiP, rows);
  write(view.second, LVS, LValVS, LValPhiS, rows);

  // boxes[] is ordered as primary values, primary angles, secondary values, secondary angles.
  GBVarPrim->setVisible(view.boxes[0]);
  GBPHIPrim->setVisible(view.boxes[1]);
  CBVarSec->setVisible(view.boxes[2]);
  GBPhiSec->setVisible(view.boxes[3]);
  for (size_t k = 0; k < 3; ++k) {
    LVP[k]->setVisible(view.firstValues[k]);
    LValVP[k]->setVisible(view.firstValues[k]);
    LPhiP[k]->setVisible(view.firstAngles[k]);
    LValPhiP[k]->setVisible(view.firstAngles[k]);
    LVS[k]->setVisible(view.secondValues[k]);
    LValVS[k]->setVisible(view.secondValues[k]);
    LPhiS[k]->setVisible(view.secondAngles[k]);
    LValPhiS[k]->setVisible(view.secondAngles[k]);
  }
}

void TFrmFresnel::DrawVectors(QPainter& painter, PhasorTypeId type) {
  const PhasorDrawPlan plan = PhasorDrawPlanOf(type, IdStrSchema);
  // An empty plan draws no vectors.
  if (plan.groups.empty()) return;
  if (plan.count == 1) {
    // One voltage and one current: phases 2 and 3 are left out until the next poll.
    ValV[1] = ValV[2] = 0;
    ValI[1] = ValI[2] = 0;
  }
  // Any family other than V or U, None included, maps to the current arrays.
  const auto values = [this](PhasorFamily f) -> const std::array<double, 3>& {
    return f == PhasorFamily::V ? ValV : f == PhasorFamily::U ? ValU : ValI;
  };
  const auto angles = [this](PhasorFamily f) -> const std::array<double, 3>& {
    return f == PhasorFamily::V ? AngV : f == PhasorFamily::U ? AngU : AngI;
  };
  const PhasorGeometry g = PhasorGeometryOf(PBFresnel->height());
  // Every group is drawn against the phase-1 angle of the first group's family, so all groups
  // share one rotation.
  const double ref = angles(plan.groups.front().family)[0];
  for (const PhasorGroupPlan& group : plan.groups) {
    // Each vector takes its name and colour from the label the group points at, so colour changes
    // appear on the next paint.
    const std::array<QLabel*, 3>& labels = group.firstLabels ? LVP : LVS;
    std::array<PhasorVectorName, 3> names;
    for (size_t k = 0; k < 3; ++k)
      names[k] = {labels[k]->text(), labels[k]->palette().color(QPalette::WindowText)};
    DrawPhasorGroup(painter, g, values(group.family), angles(group.family), ref, plan.count, names);
  }
}

}  // namespace ovr
