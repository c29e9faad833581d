/*
 * Holds a gauge's state and its INI section, and decides what must be recomputed or redrawn when
 * that state changes. SetScale and SetScaleQuad store the scale ends and reset the value to the
 * left end. ScaleSet then records the quantity, coefficient and indicator type and either repaints
 * a visible gauge or only computes the scale of a hidden one. A value change recomputes the
 * indicator and invalidates just the value box plus the indicator's old and new rectangles.
 * LoadFromIni reads the colours, then the quantity and visibility, then the scale keys with the
 * current ones as defaults, and ends the same way ScaleSet does.
 */
#include "views/TGalva.h"

#include <QPainter>
#include <QPalette>
#include <cmath>

#include "controls/FormFont.h"
#include "controls/HexIniFile.h"
#include "model/ResString.h"
#include "platform/IniFile.h"
#include "platform/NumberText.h"
#include "platform/qt/QtText.h"

namespace ovr {

namespace {

// The eight colour keys of a gauge, in the order they are written and read.
struct ColorKey {
  // The INI key of one colour, paired with a pointer to the member it fills, so that one loop can
  // save or load all eight colours.
  const char* key;
  TColor TGalva::*field;
};
constexpr ColorKey kColorKeys[] = {
    {"BackColor", &TGalva::BackColor},       {"GraphColor", &TGalva::GraphColor},
    {"MarkColor", &TGalva::MarkColor},       {"GrdTextColor", &TGalva::GrdTextColor},
    {"GrdBackColor", &TGalva::GrdBackColor}, {"ValTextColor", &TGalva::ValTextColor},
    {"ValBackColor", &TGalva::ValBackColor}, {"ValAlertBackColor", &TGalva::ValAlertBackColor},
};

// Only a stored kQuadrantInductive reads as inductive; every other stored integer reads as
// capacitive. A missing key gives `def`, which maps the same way.
int32_t ReadQuadrant(const IniFile& ini, const AnsiString& section, const char* key, int32_t def) {
  return ini.ReadInteger(section, key, def) == kQuadrantInductive ? kQuadrantInductive : kQuadrantCapacitive;
}

}  // namespace

// Index 0 gives "Galvanometre_1" and index 7 gives "Galvanometre_8".
AnsiString GaugeName(int index) { return "Galvanometre_" + std::to_string(index + 1); }

void WriteGaugeScaleKeys(IniFile& ini, const AnsiString& section, QuantityId quantity, const GaugeScaleKeys& keys) {
  const ovr::QuantityKind kind = GetQuantityKind(quantity);
  // For a quantity that is not scalable the key is removed rather than written, so the section
  // never carries a coefficient for it.
  if (kind.Scalable)
    ini.WriteInteger(section, "UnitCoef", keys.UnitCoef);
  else
    ini.DeleteKey(section, "UnitCoef");
  ini.WriteInteger(section, "Type", keys.Type);
  ini.WriteFloat(section, "LeftExtrem", keys.LeftExtrem);
  ini.WriteFloat(section, "RightExtrem", keys.RightExtrem);
  // The quadrant keys exist only for power-factor-like quantities and are removed for every other
  // quantity.
  if (kind.PowerFactorLike) {
    ini.WriteInteger(section, "QuadLeftExtrem", keys.QuadLeftExtrem);
    ini.WriteInteger(section, "QuadRightExtrem", keys.QuadRightExtrem);
  } else {
    ini.DeleteKey(section, "QuadLeftExtrem");
    ini.DeleteKey(section, "QuadRightExtrem");
  }
}

void ReadGaugeScaleKeys(const IniFile& ini, const AnsiString& section, QuantityId quantity, GaugeScaleKeys& keys) {
  const ovr::QuantityKind kind = GetQuantityKind(quantity);
  // A scalable quantity reads the stored coefficient, with the current value as default, and
  // clamps it. Any other quantity is forced to kUnitCoefAuto whatever the file holds.
  keys.UnitCoef = kind.Scalable ? ClampUnitCoef(ini.ReadInteger(section, "UnitCoef", keys.UnitCoef)) : kUnitCoefAuto;
  keys.Type = ClampIndicatorType(ini.ReadInteger(section, "Type", keys.Type));
  keys.LeftExtrem = ini.ReadFloat(section, "LeftExtrem", keys.LeftExtrem);
  keys.RightExtrem = ini.ReadFloat(section, "RightExtrem", keys.RightExtrem);
  // For other quantities the quadrant fields of `keys` are left as the caller passed them.
  if (kind.PowerFactorLike) {
    keys.QuadLeftExtrem = ReadQuadrant(ini, section, "QuadLeftExtrem", keys.QuadLeftExtrem);
    keys.QuadRightExtrem = ReadQuadrant(ini, section, "QuadRightExtrem", keys.QuadRightExtrem);
  }
}

// The gauge starts hidden with visible_ false, so Repaint does nothing until the owner shows it.
TGalva::TGalva(QWidget* owner) : QWidget(owner) {
  setFont(FormFont());
  setGeometry(0, 0, kDefaultWidth, kDefaultHeight);
  setVisible(false);
}

void TGalva::setVisible(bool visible) {
  visible_ = visible;
  // visible_ records the gauge's own request, which can differ from isVisible() while the parent
  // is hidden.
  QWidget::setVisible(visible);
}

QColor TGalva::ResolveColor(TColor color) const { return ovr::ResolveColor(color, palette()); }

void TGalva::SetScale(QuantityId idStrGrd, int8_t unitCoef, int8_t type, double leftExtrem, double rightExtrem) {
  LeftExtrem = leftExtrem;
  RightExtrem = rightExtrem;
  // A new scale always restarts the value at its left end. SetScaleQuad does the same with
  // QuadValue.
  Value = LeftExtrem;
  ScaleSet(idStrGrd, unitCoef, type);
}

void TGalva::ScaleSet(QuantityId idStrGrd, int8_t unitCoef, int8_t type) {
  IdStrGrd = idStrGrd;
  UnitCoef = unitCoef;
  Type = type;
  Configured = true;
  // Repaint computes the scale itself. A hidden gauge still runs ComputeScale, so its name, unit
  // and scale are ready when it is shown.
  if (visible_)
    Repaint();
  else
    ComputeScale();
}

void TGalva::SetScaleQuad(QuantityId idStrGrd, int8_t unitCoef, int8_t type, TValeurQuadrant quadLeft,
                          TValeurQuadrant quadRight) {
  QuadLeft = quadLeft;
  QuadRight = quadRight;
  QuadValue = QuadLeft;
  ScaleSet(idStrGrd, unitCoef, type);
}

void TGalva::SetValue(double value) {
  // Exact comparison: an equal value skips the recomputation and the redraw. A NaN never compares
  // equal, so it is processed on every call.
  if (value == Value) return;
  Value = value;
  ValueChanged();
}

void TGalva::SetQuadValue(TValeurQuadrant value) {
  if (value == QuadValue) return;
  QuadValue = value;
  ValueChanged();
}

void TGalva::ValueChanged() {
  // The old rectangle is taken before ComputeIndicator moves the indicator, so the area it left is
  // repainted too.
  const QRect before = IndicatorRect();
  ComputeIndicator();
  // The dial stays as it is; only the value box and the indicator, where it was and where it is, are redrawn.
  if (Configured && visible_) update(QRegion(ValueBoxRect()) + before + IndicatorRect());
}

void TGalva::Repaint() {
  if (!visible_) return;
  IndicatorShown = false;
  ComputeScale();
  // These calls are made only to set StartAngle and EndAngle for ComputeIndicator; the angle they
  // return is discarded.
  if (DialOf(IdStrGrd) == GaugeDial::Circle)
    CircleAngle(0.0);
  else
    ArcAngle(0.0);
  ComputeIndicator();
  update();
}

void TGalva::LoadNameAndUnit(QuantityId idStrGrd) {
  QuantityName = LoadResString(idStrGrd);
  const QuantityUnitId unit = GetQuantityUnitId(idStrGrd);
  // A quantity without a unit (kUnitNone) gets an empty unit text.
  UnitText = unit == kUnitNone ? AnsiString() : LoadResString(unit);
  Configured = true;
}

void TGalva::ComputeScale() {
  QuantityKind = GetQuantityKind(IdStrGrd);
  LoadNameAndUnit(IdStrGrd);
  // LinearRangeOf is given both the quadrant ends and the numeric ends together with the quantity
  // kind. The dial is then invalidated so the next paint rebuilds the cached image.
  const LinearEnds ends = LinearRangeOf(QuantityKind, QuadLeft, QuadRight, LeftExtrem, RightExtrem);
  ovr::ComputeScale(Scale, ends.lo, ends.hi, IsDegreeQuantity(IdStrGrd));
  InvalidateDial();
}

double TGalva::ArcAngle(double v) {
  StartAngle = kArcAngles.start;
  EndAngle = kArcAngles.end;
  return MapToAngle(kArcAngles, v, Scale.ScaleStart, Scale.ScaleEnd);
}

double TGalva::CircleAngle(double v) {
  const DialAngles dial = CircleAnglesOf(IdStrGrd);
  StartAngle = dial.start;
  EndAngle = dial.end;
  return MapToAngle(dial, v, Scale.ScaleStart, Scale.ScaleEnd);
}

void TGalva::ComputeIndicator() {
  Alert = false;
  IndicatorPlace place;
  if (QuantityKind.PowerFactorLike) {
    // A power-factor-like scale whose end is not above its start gets 4.0 added to its end. The
    // change stays in Scale.
    if (!(Scale.ScaleEnd > Scale.ScaleStart)) Scale.ScaleEnd += 4.0;
    place = PlaceQuadIndicator(QuadValue.ToPosition(), Type, Scale.ScaleStart, Scale.ScaleEnd, Scale.Step);
  } else {
    place = PlaceLinearIndicator(Value, Type, Scale.ScaleStart, Scale.ScaleEnd, Scale.Step);
  }
  // BarVisible is updated only for a bar; for a needle it keeps its last value.
  if (Type == kIndicatorBar) BarVisible = place.BarVisible;
  Alert = place.Alert;
  IndicatorPos = place.Pos;
  // The angle uses the StartAngle and EndAngle left by the last ArcAngle or CircleAngle call, so
  // the dial type must have been set up first.
  IndicatorAngle = MapToAngle({StartAngle, EndAngle}, IndicatorPos, Scale.ScaleStart, Scale.ScaleEnd);
  // A non-finite angle, for example from a NaN value, makes the indicator undrawable.
  IndicatorDrawable = place.Drawable && std::isfinite(IndicatorAngle);
  if (Type == kIndicatorBar) {
    // A bar stores three rim points 3 pixels inside the radius: the start, the end and the value.
    // PaintIndicator draws from point 0 and point 2.
    const double r = Radius - 3;
    IndicatorPoints[0] = PointAt(CentreX, CentreY, r, StartAngle);
    IndicatorPoints[1] = PointAt(CentreX, CentreY, r, EndAngle);
    IndicatorPoints[2] = PointAt(CentreX, CentreY, r, IndicatorAngle);
  } else {
    // The needle runs from 20 pixels behind the centre (a negative radius) to 5 pixels beyond the
    // rim.
    IndicatorPoints[0] = PointAt(CentreX, CentreY, -20, IndicatorAngle);
    IndicatorPoints[1] = PointAt(CentreX, CentreY, Radius + 5, IndicatorAngle);
  }
}

AnsiString TGalva::ValueText() const {
  // A power-factor-like value shows its number without a prefix, followed by the capacitive or
  // inductive text of its quadrant.
  if (QuantityKind.PowerFactorLike)
    return FormatFloat(GetQuantityFormatFixed(IdStrGrd, kPrefixNone), QuadValue.Value) + " " +
           LoadResString(QuadValue.Quadrant == kQuadrantCapacitive ? kTextCapacitive : kTextInductive);
  const UnitPrefix prefix = ValueBoxPrefix(QuantityKind, UnitCoef, Value);
  // The value is multiplied by the prefix's scale and formatted with that prefix's pattern, then
  // the prefix text and the unit are appended.
  return FormatFloat(GetQuantityFormatFixed(IdStrGrd, prefix), Value * PrefixScale(prefix)) +
         LoadResString(PrefixTextId(prefix)) + UnitText;
}

GaugeScaleKeys TGalva::ScaleKeys() const {
  GaugeScaleKeys keys;
  keys.UnitCoef = UnitCoef;
  keys.Type = Type;
  // For a power-factor-like quantity the extremes saved are the values and quadrants of QuadLeft
  // and QuadRight, not LeftExtrem and RightExtrem.
  if (QuantityKind.PowerFactorLike) {
    keys.LeftExtrem = QuadLeft.Value;
    keys.RightExtrem = QuadRight.Value;
    keys.QuadLeftExtrem = QuadLeft.Quadrant;
    keys.QuadRightExtrem = QuadRight.Quadrant;
  } else {
    keys.LeftExtrem = LeftExtrem;
    keys.RightExtrem = RightExtrem;
  }
  return keys;
}

void TGalva::SaveToIni(IniFile& ini) const {
  const AnsiString section = ToAnsi(objectName());
  ini.WriteInteger(section, "IdStrGrd", IdStrGrd);
  ini.WriteBool(section, "Visible", visible_);
  WriteGaugeScaleKeys(ini, section, IdStrGrd, ScaleKeys());
  for (const ColorKey& c : kColorKeys) WriteHexInteger(&ini, section, c.key, this->*c.field);
}

void TGalva::LoadFromIni(const IniFile& ini) {
  const AnsiString section = ToAnsi(objectName());
  // Each colour is read as a hex integer. CheckGaugeColor receives the current colour as the
  // fallback for an unusable value.
  for (const ColorKey& c : kColorKeys)
    this->*c.field = CheckGaugeColor(ReadHexInteger(&ini, section, c.key, this->*c.field), this->*c.field);
  IdStrGrd = ini.ReadInteger(section, "IdStrGrd", IdStrGrd);
  setVisible(ini.ReadBool(section, "Visible", visible_));
  // The kind must match the newly read quantity before ScaleKeys runs, so that the key set it
  // builds fits that quantity.
  QuantityKind = GetQuantityKind(IdStrGrd);
  // The gauge's current keys act as defaults for any key the section lacks.
  GaugeScaleKeys keys = ScaleKeys();
  ReadGaugeScaleKeys(ini, section, IdStrGrd, keys);
  UnitCoef = keys.UnitCoef;
  Type = keys.Type;
  if (QuantityKind.PowerFactorLike) {
    QuadLeft = TValeurQuadrant(keys.QuadLeftExtrem, keys.LeftExtrem);
    QuadRight = TValeurQuadrant(keys.QuadRightExtrem, keys.RightExtrem);
    QuadValue = QuadLeft;
  } else {
    LeftExtrem = keys.LeftExtrem;
    RightExtrem = keys.RightExtrem;
    Value = LeftExtrem;
  }
  Configured = true;
  if (visible_)
    Repaint();
  else
    ComputeScale();
}

void TGalva::resizeEvent(QResizeEvent* event) {
  InvalidateDial();
  QWidget::resizeEvent(event);
}

void TGalva::paintEvent(QPaintEvent*) {
  if (!Drawable()) return;
  QPainter painter(this);
  PaintGauge(painter);
}

}  // namespace ovr
