#pragma once
// The program's analog meter: one measured quantity on a dial (a 240 degree arc, or a full circle for degree
// angles and power factors) with a needle or a bar, its name above the dial and its value in figures below.
// The dial and the name box are drawn once into a cached image and redrawn only by a full repaint; a new
// value redraws the value box and the indicator over it. The indicator is drawn in not-xor mode, as the
// program has always shown it.
#include <QImage>
#include <QWidget>
#include <cstdint>

#include "controls/TColor.h"
#include "model/Quantities.h"
#include "model/TValeurQuadrant.h"
#include "platform/AnsiString.h"
#include "views/TGalvaScale.h"

class QPainter;

namespace ovr {

class IniFile;

// The scale keys of a gauge's INI section, shared by the program INI file and the gauge set files.
struct GaugeScaleKeys {
  int8_t UnitCoef = kUnitCoefAuto;
  int8_t Type = kIndicatorNeedle;
  double LeftExtrem = 0.0;   // for a power-factor-like quantity the values of the two ends
  double RightExtrem = 0.0;
  int32_t QuadLeftExtrem = kQuadrantInductive;  // power-factor-like quantities only
  int32_t QuadRightExtrem = kQuadrantInductive;
};
// Writes UnitCoef (deleted for a quantity that is not scalable), Type, LeftExtrem, RightExtrem and the two
// quadrants (deleted for a quantity that is not power-factor-like).
void WriteGaugeScaleKeys(IniFile& ini, const AnsiString& section, QuantityId quantity, const GaugeScaleKeys& keys);
// Reads the same keys, each missing or unreadable one keeping the value it has in `keys`; UnitCoef becomes
// automatic for a quantity that is not scalable. Values out of range are brought into it.
void ReadGaugeScaleKeys(const IniFile& ini, const AnsiString& section, QuantityId quantity, GaugeScaleKeys& keys);

// The name of gauge `index` (0-7), its INI section: "Galvanometre_" and the number 1-8.
AnsiString GaugeName(int index);

class TGalva : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kDefaultWidth = 224;
  static constexpr int kDefaultHeight = 334;

  explicit TGalva(QWidget* owner = nullptr);

  // Sets the quantity, the unit coefficient, the indicator and the scale ends; the value restarts at the
  // scale start. A visible gauge is repainted, a hidden one only computes its scale.
  void SetScale(QuantityId idStrGrd, int8_t unitCoef, int8_t type, double leftExtrem, double rightExtrem);
  void SetScaleQuad(QuantityId idStrGrd, int8_t unitCoef, int8_t type, TValeurQuadrant quadLeft,
                    TValeurQuadrant quadRight);
  // A new value moves the indicator and rewrites the value box (only when it differs from the shown one).
  void SetValue(double value);
  void SetQuadValue(TValeurQuadrant value);
  // Visible gauges only: scale, dial angles and indicator computed again and everything redrawn.
  void Repaint();

  // The gauge's section of an INI file (the section is the gauge's object name).
  void SaveToIni(IniFile& ini) const;
  void LoadFromIni(const IniFile& ini);

  void ComputeScale();
  double ArcAngle(double v);
  double CircleAngle(double v);
  void ComputeIndicator();
  void LoadNameAndUnit(QuantityId idStrGrd);

  // The gauge's own visibility flag (shown or hidden by its owner), whatever its parent's state.
  bool Visible() const { return visible_; }
  void setVisible(bool visible) override;

  // What the gauge shows, drawn into an image of its size: the dial, the name box, the value box and the
  // indicator. Nothing is drawn (the image keeps its pixels) while the gauge is hidden or has no quantity.
  void Render(QImage& image);
  // The colour a colour value stands for, the two system colours of the defaults taken from the palette.
  QColor ResolveColor(TColor color) const;

  // ---- data --------------------------------------------------------------------------------------------------
  bool Configured = false;
  QuantityId IdStrGrd = kIdUnknown;
  ovr::QuantityKind QuantityKind;  // of IdStrGrd
  int8_t UnitCoef = kUnitCoefAuto;
  int8_t Type = kIndicatorNeedle;
  TValeurQuadrant QuadLeft, QuadRight, QuadValue;
  double LeftExtrem = 0.0;
  double RightExtrem = 0.0;
  double Value = 0.0;
  AnsiString QuantityName;
  AnsiString UnitText;
  bool IndicatorShown = false;
  bool BarVisible = false;
  bool IndicatorDrawable = true;  // false while the value is not a number
  double IndicatorAngle = 0.0;
  GaugePoint IndicatorPoints[3];
  GaugeScale Scale;  // ScaleStart, ScaleEnd, Step, FirstTick, LastTick
  double IndicatorPos = 0.0;
  int CentreX = 112;
  int CentreY = 162;
  int Radius = 100;
  bool Alert = false;
  double StartAngle = 0.0;
  double EndAngle = 0.0;

  TColor BackColor = kColorButtonFace;
  TColor GrdTextColor = 0x00000000;
  TColor GrdBackColor = 0x0000DCFD;
  TColor ValAlertBackColor = 0x000000FF;
  TColor ValBackColor = 0x00800000;
  TColor ValTextColor = 0x00FFFFFF;
  TColor GraphColor = kColorButtonText;
  TColor MarkColor = 0x00FF0000;

  // The text shown in the value box.
  AnsiString ValueText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool Drawable() const { return visible_ && IdStrGrd != kIdUnknown; }
  void InvalidateDial() { dialValid_ = false; }
  // After a value change: the indicator computed again and the value box and indicator redrawn.
  void ValueChanged();
  // The quantity, coefficient and indicator of a new scale: configured, then repainted or only computed.
  void ScaleSet(QuantityId idStrGrd, int8_t unitCoef, int8_t type);
  // The scale keys of the INI section as the gauge holds them (of the kind of its quantity).
  GaugeScaleKeys ScaleKeys() const;

  // Drawing (TGalvaPaint.cpp).
  void PaintDial(QPainter& painter);
  void PaintArcScale(QPainter& painter);
  void PaintCircleScale(QPainter& painter);
  void PaintTicks(QPainter& painter, bool circle);
  void PaintQuadrantSymbols(QPainter& painter);
  void PaintNameBox(QPainter& painter);
  void PaintValueBox(QPainter& painter);
  void PaintIndicator(QPainter& painter);
  void EnsureDial();
  // Everything over the cached dial (the painter may be clipped to what changed).
  void PaintGauge(QPainter& painter);
  QRect ValueBoxRect() const;
  // What the indicator covers, on the dial of its type.
  QRect IndicatorRect() const;

  bool visible_ = false;
  QImage dial_;   // background, scale and name box
  bool dialValid_ = false;
};

}  // namespace ovr
