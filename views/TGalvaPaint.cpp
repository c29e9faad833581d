// How a gauge draws itself: the dial with its ticks, labels, unit line and quadrant symbols, the name box and
// the value box, and the indicator (needle or bar) in not-xor mode.
#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "model/ResString.h"
#include "platform/NumberText.h"
#include "platform/qt/QtText.h"
#include "views/TGalva.h"

namespace ovr {

namespace {

// The font of the tick labels; the unit line and the boxes use the widget's own font family.
constexpr const char* kTickLabelFont = "Liberation Serif";
// Arc labels are grouped by thousands and show at most three decimals. Quadrant labels on a
// power-factor circle are never grouped.
constexpr const char* kLabelPattern = "###,###,###,###,##0.###";
constexpr const char* kQuadLabelPattern = "##0.###";
constexpr int kSmallestBoxFont = 6;  // the name and value boxes never shrink their text below this size

// Point sizes as the screen shows them (96 pixels an inch).
int PointsToPixels(int points) { return (points * 96 + 36) / 72; }

void SetFont(QPainter& painter, const QString& family, int points, bool bold = false) {
  QFont font(family);
  // Pixel sizes make text independent of the screen's resolution. For example, 8 points give (768
  // + 36) / 72 = 11 pixels and 10 points give 13 pixels.
  font.setPixelSize(PointsToPixels(points));
  font.setBold(bold);
  painter.setFont(font);
}

int TextWidth(const QPainter& painter, const QString& text) {
  return QFontMetrics(painter.font()).horizontalAdvance(text);
}

// Text whose cell (top-left at x, y) is filled with the background colour first.
void TextOut(QPainter& painter, int x, int y, const QString& text, const QColor& color, const QColor& back) {
  if (text.isEmpty()) return;
  const QFontMetrics fm(painter.font());
  // The background covers exactly the text's advance width and the font height.
  painter.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), back);
  painter.setPen(color);
  // drawText takes the baseline, so the ascent is added to the top edge.
  painter.drawText(x, y + fm.ascent(), text);
}

// The largest point size, from 16 down, at which the text fits in `room` pixels.
void FitBoldFont(QPainter& painter, const QString& family, const QString& text, int room) {
  // The loop stops at kSmallestBoxFont even if the text is still wider than `room`.
  int size = 16;
  SetFont(painter, family, size, true);
  while (TextWidth(painter, text) > room && size > kSmallestBoxFont) SetFont(painter, family, --size, true);
}

// A one-pixel pen draws thin lines end to end; wider pens have round ends.
void SetPen(QPainter& painter, const QColor& color, int width) {
  QPen pen(color);
  if (width <= 1) {
    // Width 0 is Qt's cosmetic pen, one pixel wide at any transform.
    pen.setWidth(0);
    pen.setCapStyle(Qt::FlatCap);
  } else {
    pen.setWidth(width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  }
  painter.setPen(pen);
}

// The outline of a rectangle from (x1, y1) to (x2, y2), the right and bottom edges excluded, filled with the
// brush; with rounded corners of a 3 x 3 ellipse when `round` is set.
void FrameRect(QPainter& painter, int x1, int y1, int x2, int y2, bool round) {
  // With a one-pixel pen drawRect covers width + 1 pixels, so this width makes the outline span x1
  // to x2 - 1. A radius of 1.5 matches the 3 x 3 corner ellipse.
  const QRect r(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
  if (round)
    painter.drawRoundedRect(r, 1.5, 1.5);
  else
    painter.drawRect(r);
}

void Line(QPainter& painter, int x1, int y1, int x2, int y2) { painter.drawLine(x1, y1, x2, y2); }

double DirectionOf(const GaugePoint& p, int cx, int cy) {
  // y is negated because screen y grows downward. The result is in degrees, counter-clockwise from
  // the positive x axis, between -180 and 180.
  return std::atan2(-(p.y - cy), p.x - cx) * 180.0 / M_PI;
}

}  // namespace

void TGalva::EnsureDial() {
  // The cached dial is rebuilt when it has been invalidated or when the widget's size no longer
  // matches it.
  if (dialValid_ && dial_.size() == size()) return;
  dial_ = QImage(size(), QImage::Format_RGB32);
  QPainter painter(&dial_);
  PaintDial(painter);
  PaintNameBox(painter);
  dialValid_ = true;
}

void TGalva::Render(QImage& image) {
  if (!Drawable()) return;
  QPainter painter(&image);
  PaintGauge(painter);
}

void TGalva::PaintGauge(QPainter& painter) {
  EnsureDial();
  // Each paint starts from a fresh copy of the dial, so the not-xor indicator is drawn over clean
  // pixels instead of toggling what an earlier paint left.
  painter.drawImage(0, 0, dial_);
  PaintValueBox(painter);
  PaintIndicator(painter);
}

// A 32-pixel-high box inset 4 pixels from the sides and the bottom; PaintValueBox frames the same
// area.
QRect TGalva::ValueBoxRect() const { return QRect(4, height() - 36, width() - 8, 32); }

QRect TGalva::IndicatorRect() const {
  // A bar may cover any part of the circle, so its whole bounding square is used.
  if (Type == kIndicatorBar) return QRect(CentreX - Radius, CentreY - Radius, 2 * Radius + 1, 2 * Radius + 1);
  // The needle with its round ends and the hub.
  const QRect needle = QRect(QPoint(IndicatorPoints[0].x, IndicatorPoints[0].y),
                             QPoint(IndicatorPoints[1].x, IndicatorPoints[1].y))
                           .normalized();
  // The needle's box is joined with the 11-pixel hub and grown by 3 pixels on each side for the
  // pen's round ends.
  return needle.united(QRect(CentreX - 5, CentreY - 5, 11, 11)).adjusted(-3, -3, 3, 3);
}

void TGalva::PaintDial(QPainter& painter) {
  if (DialOf(IdStrGrd) == GaugeDial::Circle)
    PaintCircleScale(painter);
  else
    PaintArcScale(painter);
}

void TGalva::PaintArcScale(QPainter& painter) { PaintTicks(painter, false); }

void TGalva::PaintCircleScale(QPainter& painter) {
  PaintTicks(painter, true);
  // Quadrant symbols are drawn only on a circle of a power-factor-like quantity with a non-zero
  // step.
  if (Scale.Step != 0.0 && QuantityKind.PowerFactorLike) PaintQuadrantSymbols(painter);
}

void TGalva::PaintTicks(QPainter& painter, bool circle) {
  // With no quantity nothing is drawn at all, not even the background.
  if (IdStrGrd == kIdUnknown) return;
  const QString family = font().family();
  const QColor graph = ResolveColor(GraphColor);
  const QColor back = ResolveColor(BackColor);
  SetPen(painter, graph, 1);
  painter.setBrush(back);
  // The background and frame come before the step check, so a zero-step scale still shows an empty
  // framed dial, without ticks or unit line.
  painter.fillRect(rect(), back);
  FrameRect(painter, 0, 0, width(), height(), false);
  IndicatorShown = false;
  if (Scale.Step == 0.0) return;

  // Ticks are indexed in tenths of a step, so major ticks fall at multiples of 10. On an arc the
  // indices run 0 to 10n.
  int n = MajorTickCount(Scale);
  const bool quad = QuantityKind.PowerFactorLike;
  const UnitPrefix prefix = circle ? kPrefixNone : ArcLabelPrefix(QuantityKind, Scale);
  int last = 10 * n;
  if (circle) {
    if (!quad) --n;  // the last major tick of a full turn falls on the first
    // On a circle the last index is 10n - 1. With four major ticks, a non-power-factor circle (n
    // reduced to 3) stops at index 29 and a power-factor circle at 39.
    last = 10 * n - 1;
  }
  SetFont(painter, kTickLabelFont, 8);
  const double s = Scale.Step / 10.0;
  // A tenth of a minor step of slack keeps end ticks that rounding pushes just outside the range.
  const double slack = std::fabs(s) / 10.0;
  const double lo = std::min(Scale.ScaleStart, Scale.ScaleEnd) - slack;
  const double hi = std::max(Scale.ScaleStart, Scale.ScaleEnd) + slack;
  for (int i = 0; i <= last; ++i) {
    const double v = Scale.FirstTick + i * s;
    if (v < lo || v > hi) continue;
    const double a = circle ? CircleAngle(v) : ArcAngle(v);
    const bool major = i % 10 == 0;
    // Major ticks are 10 pixels long and minor ticks 4. Every fifth index on an arc or plain
    // circle, or every second on a power-factor circle, is 8.
    int inner = Radius - 4;
    if (major)
      inner = Radius - 10;
    else if (circle && quad ? i % 2 == 0 : i % 5 == 0)
      inner = Radius - 8;
    // Major ticks are 3 pixels wide on an arc and 2 on a circle.
    SetPen(painter, graph, major ? (circle ? 2 : 3) : 1);
    const GaugePoint from = PointAt(CentreX, CentreY, inner, a);
    const GaugePoint to = PointAt(CentreX, CentreY, Radius, a);
    Line(painter, from.x, from.y, to.x, to.y);
    if (!major) continue;

    AnsiString label;
    // On a power-factor circle the tick's position is turned back into a quadrant value for its
    // label.
    if (circle && quad)
      label = FormatFloat(kQuadLabelPattern, TValeurQuadrant::FromPosition(v).Value);
    else
      label = FormatFloat(kLabelPattern, v * PrefixScale(prefix));
    const QString text = ToQString(label);
    const int w = TextWidth(painter, text);
    const double c = std::cos(a * M_PI / 180.0);
    // TickLabelShown decides from the label width and the cosine of the angle whether a major tick
    // gets its label; TickLabelShift then places it sideways.
    if (!TickLabelShown(w, c)) continue;
    const GaugePoint at = PointAt(CentreX, CentreY, Radius - 20, a);
    // Circle labels are raised 5 pixels.
    TextOut(painter, at.x - TickLabelShift(w, c), circle ? at.y - 5 : at.y, text, graph, back);
  }

  SetFont(painter, family, 10);
  // The unit line is the prefix letter plus the unit, centred 30 pixels below the centre. A circle
  // always uses kPrefixNone.
  const QString unit = ToQString(LoadResString(PrefixLetterId(prefix)) + UnitText);
  TextOut(painter, CentreX - TextWidth(painter, unit) / 2, CentreY + 30, unit, graph, back);
}

void TGalva::PaintQuadrantSymbols(QPainter& painter) {
  const QColor graph = ResolveColor(GraphColor);
  painter.setBrush(Qt::NoBrush);
  SetPen(painter, graph, 2);
  // Inductors in the upper-right and lower-left quarters.
  for (const QPoint o : {QPoint(CentreX + 30, CentreY - 38), QPoint(CentreX - 54, CentreY + 32)}) {
    const int x = o.x(), y = o.y();
    Line(painter, x, y + 6, x - 8, y + 6);
    // Three upper half-circles, each 8 pixels wide; Qt angles are in sixteenths of a degree, so
    // 180 * 16 is a half turn.
    for (int k = 0; k < 3; ++k) painter.drawArc(QRect(x + 8 * k, y, 8, 12), 0, 180 * 16);
    Line(painter, x + 24, y + 6, x + 31, y + 6);
  }
  // Capacitors in the upper-left and lower-right quarters.
  for (const QPoint o : {QPoint(CentreX - 54, CentreY - 38), QPoint(CentreX + 30, CentreY + 32)}) {
    const int x = o.x(), y = o.y();
    SetPen(painter, graph, 2);
    Line(painter, x, y + 3, x + 8, y + 3);
    Line(painter, x + 14, y + 3, x + 24, y + 3);
    SetPen(painter, graph, 3);
    // The two capacitor plates are vertical 3-pixel lines, 5 pixels apart.
    Line(painter, x + 10, y + 8, x + 10, y - 3);
    Line(painter, x + 15, y + 8, x + 15, y - 3);
  }
}

void TGalva::PaintNameBox(QPainter& painter) {
  if (IdStrGrd == kIdUnknown) return;
  const QColor text = ResolveColor(GrdTextColor);
  const QColor back = ResolveColor(GrdBackColor);
  SetPen(painter, text, 1);
  painter.setBrush(back);
  // The name box spans y 4 to 31; its text may be as wide as the widget less 8 pixels.
  FrameRect(painter, 4, 4, width() - 4, 32, true);
  const QString name = ToQString(QuantityName);
  if (name.isEmpty()) return;
  FitBoldFont(painter, font().family(), name, width() - 8);
  TextOut(painter, (width() - TextWidth(painter, name)) / 2, 6, name, text, back);
}

void TGalva::PaintValueBox(QPainter& painter) {
  if (IdStrGrd == kIdUnknown) return;
  const QColor text = ResolveColor(ValTextColor);
  // An alert swaps in the alert background colour.
  const QColor back = ResolveColor(Alert ? ValAlertBackColor : ValBackColor);
  SetPen(painter, text, 1);
  painter.setBrush(back);
  FrameRect(painter, 4, height() - 36, width() - 4, height() - 4, true);
  const QString value = ToQString(ValueText());
  if (value.isEmpty()) return;
  FitBoldFont(painter, font().family(), value, width() - 16);
  // The value is right-aligned 8 pixels from the right edge and given 16 pixels less than the
  // widget width.
  TextOut(painter, width() - 8 - TextWidth(painter, value), height() - 34, value, text, back);
}

void TGalva::PaintIndicator(QPainter& painter) {
  if (IdStrGrd == kIdUnknown || !IndicatorDrawable) return;
  const QColor mark = ResolveColor(MarkColor);
  if (Type == kIndicatorBar) {
    if (!BarVisible) return;
    // Counter-clockwise from the value back to the scale start.
    double span = std::fmod(DirectionOf(IndicatorPoints[0], CentreX, CentreY) -
                                DirectionOf(IndicatorPoints[2], CentreX, CentreY),
                            360.0);
    // fmod keeps the sign of its dividend, so a negative span is brought into 0 to 360. For
    // example, a start direction of 210 and a value direction of 90 give an arc of 120 degrees
    // counter-clockwise from 90.
    if (span < 0) span += 360.0;
    // A zero span draws nothing, yet the bar is still marked as shown.
    if (span > 0) {
      const int r = Radius - 10;
      // The arc is combined with the dial by not-xor, then the painter is set back to normal
      // blending so later drawing is unaffected.
      painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
      painter.setBrush(Qt::NoBrush);
      SetPen(painter, mark, 7);
      painter.drawArc(QRect(CentreX - r, CentreY - r, 2 * r, 2 * r),
                      static_cast<int>(std::lround(DirectionOf(IndicatorPoints[2], CentreX, CentreY) * 16)),
                      static_cast<int>(std::lround(span * 16)));
      painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    IndicatorShown = true;
    return;
  }
  painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  SetPen(painter, mark, 3);
  Line(painter, IndicatorPoints[0].x, IndicatorPoints[0].y, IndicatorPoints[1].x, IndicatorPoints[1].y);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // The hub is drawn with normal blending after the needle, filled with the mark colour.
  painter.setBrush(mark);
  painter.drawEllipse(QRect(CentreX - 5, CentreY - 5, 10, 10));
  IndicatorShown = true;
}

}  // namespace ovr
