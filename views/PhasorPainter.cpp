/*
 * Paints the phasor diagram with QPainter at the integer points computed in PhasorDiagram.
 * DrawPhasorGrid draws axes, circle, ticks and radial dots one pixel or line at a time, with
 * antialiasing off between save and restore. It then draws the four captions after restore, with
 * the caller's pen and font. DrawPhasorGroup zeroes unusable vectors and orders the rest largest
 * first through SortMagnitudes. It draws each remaining vector as a 3-pixel line from the centre,
 * with its caption placed beside its NameAnchor.
 */
#include "views/PhasorPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <numbers>

namespace ovr {

namespace {

double Radians(int degrees) { return degrees * std::numbers::pi * (1.0 / 180.0); }

QPoint Q(const PhasorPoint& p) { return QPoint(p.x, p.y); }

// A text whose cell's top-left corner is at (x, y).
void TextAt(QPainter& painter, int x, int y, const QString& text) {
  // drawText takes a baseline, so adding the font's ascent puts the top of the text cell at y.
  painter.drawText(x, y + QFontMetrics(painter.font()).ascent(), text);
}

}  // namespace

void DrawPhasorGrid(QPainter& painter, const PhasorGeometry& g, const std::array<QString, 4>& axisText) {
  const QColor grey = QColor::fromRgb(kPhasorGridGrey);
  const int R = g.R, c = g.c;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(grey, 1));
  // The axes reach 5 pixels beyond the circle on the low side and 4 on the high side.
  for (int x = c - R - 5; x <= c + R + 4; ++x) painter.drawPoint(x, c);
  for (int y = c - R - 5; y <= c + R + 4; ++y) painter.drawPoint(c, y);
  // The circle is 360 dots, one per whole degree.
  for (int d = 0; d < 360; ++d) painter.drawPoint(Q(PolarPoint(R, Radians(d), c)));
  painter.setPen(QPen(grey, 1, Qt::SolidLine));
  for (int d = 15; d < 360; d += 15) {
    // The axes already cover multiples of 90, and 0 is excluded because d starts at 15.
    if (d == 90 || d == 180 || d == 270) continue;
    const double a = Radians(d);
    painter.drawLine(Q(PolarPoint(R, a, c)), Q(PolarPoint(R + 5, a, c)));
    // The integer division places dots at tenths of the radius; k = 0 is the centre.
    for (int k = 0; k < 10; ++k) painter.drawPoint(Q(PolarPoint((R * k) / 10, a, c)));
  }
  painter.restore();
  // Captions sit right of, left of, above and below the circle for 0°, 180°, 90° and 270°.
  TextAt(painter, c + R + 7, c - 6, axisText[0]);
  TextAt(painter, c - R - 28, c - 6, axisText[2]);
  TextAt(painter, c - 7, c - R - 18, axisText[1]);
  TextAt(painter, c - 10, c + R + 7, axisText[3]);
}

void DrawPhasorGroup(QPainter& painter, const PhasorGeometry& g, const std::array<double, 3>& m,
                     const std::array<double, 3>& a, double ref, int count,
                     const std::array<PhasorVectorName, 3>& names) {
  // A vector the device reported as not a number takes no part, so that the others still draw.
  std::array<double, 3> mag{};
  std::array<double, 3> theta{};
  for (size_t i = 0; i < 3; ++i) {
    // Angles are taken relative to ref, so the reference vector points along 0°.
    theta[i] = a[i] - ref;
    mag[i] = std::isfinite(m[i]) && std::isfinite(theta[i]) ? m[i] : 0.0;
  }
  std::array<int, 3> order{};
  double max = 0;
  SortMagnitudes(mag, order, max);
  // !(max > 0) is also true for a NaN max, and it keeps VectorTip from dividing by zero.
  if (!(max > 0)) return;
  const QFontMetrics metrics(painter.font());
  // Counts above 3 are capped.
  for (int k = 0; k < count && k < 3; ++k) {
    const size_t i = static_cast<size_t>(order[static_cast<size_t>(k)]);
    if (mag[i] == 0) continue;
    const QColor color = names[i].color;
    painter.setPen(QPen(color, 3, Qt::SolidLine));
    const PhasorPoint tip = VectorTip(theta[i], mag[i], max, g);
    PhasorPoint anchor = NameAnchor(theta[i], g);
    const QString& text = names[i].caption;
    painter.drawLine(QPoint(g.c, g.c), Q(tip));
    // Names left of the centre are shifted left by their width so that they end at the anchor; the
    // others start 4 pixels past it.
    anchor.x = anchor.x < g.c ? anchor.x - metrics.horizontalAdvance(text) : anchor.x + 4;
    TextAt(painter, anchor.x, anchor.y - 4, text);
  }
}

}  // namespace ovr
