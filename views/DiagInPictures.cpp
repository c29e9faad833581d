#include "views/DiagInPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <numbers>

#include "controls/FormFont.h"

namespace ovr {

namespace {

QPixmap Blank() {
  QPixmap pixmap(kDiagMarkSize, kDiagMarkSize);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

QPixmap Disc(const QColor& fill, const std::function<void(QPainter&)>& sign) {
  QPixmap pixmap = Blank();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(fill.darker(150), 1.5));
  p.setBrush(fill);
  p.drawEllipse(QRectF(2, 2, 28, 28));
  p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  sign(p);
  return pixmap;
}

}  // namespace

QPixmap DiagOkPicture() {
  return Disc(QColor(0, 160, 0), [](QPainter& p) {
    const QPointF tick[] = {{9, 16.5}, {14, 21.5}, {23, 10.5}};
    p.drawPolyline(tick, 3);
  });
}

QPixmap DiagBadPicture() {
  return Disc(QColor(210, 0, 0), [](QPainter& p) {
    p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
    p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
  });
}

QPixmap DiagPhaseOrderPicture() {
  QPixmap pixmap = Blank();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(16, 16);
  // An arc turning counter-clockwise that ends in an arrow head, and the phases 1, 2, 3 in the order they pass.
  const auto at = [&centre](double degrees, double radius) {
    const double a = degrees * std::numbers::pi / 180.0;
    return QPointF(centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a));
  };
  p.setPen(QPen(QColor(0, 0, 128), 1.6));
  p.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 295 * 16);  // from 30 degrees round to 325 degrees
  const QPointF arrow[] = {at(-5, 10), at(-35, 14), at(-35, 6)};
  p.setBrush(QColor(0, 0, 128));
  p.drawPolygon(arrow, 3);
  p.setFont(FormFont(9));
  p.setPen(Qt::black);
  const char* names[] = {"1", "2", "3"};
  for (int k = 0; k < 3; ++k) {
    // Phase 1 at the top, then 120 degrees apart, clockwise on the dial (the phasors turn the other way).
    const double a = (90.0 - 120.0 * k) * std::numbers::pi / 180.0;
    const QPointF at(centre.x() + 5 * std::cos(a), centre.y() - 5 * std::sin(a));
    p.drawText(QRectF(at.x() - 4, at.y() - 5, 8, 10), Qt::AlignCenter, names[k]);
  }
  return pixmap;
}

QPixmap DiagGeneratorPicture() {
  QPixmap pixmap = Blank();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // A source (circle with a sine wave) and an arrow leaving it: the phase delivers power.
  p.setPen(QPen(QColor(200, 100, 0), 2));
  p.setBrush(QColor(255, 235, 200));
  p.drawEllipse(QRectF(2, 7, 18, 18));
  QPainterPath wave;
  wave.moveTo(5, 16);
  wave.cubicTo(8, 9, 10, 9, 11, 16);
  wave.cubicTo(12, 23, 14, 23, 17, 16);
  p.setBrush(Qt::NoBrush);
  p.drawPath(wave);
  p.drawLine(QPointF(21, 16), QPointF(29, 16));
  const QPointF head[] = {{30, 16}, {25, 12}, {25, 20}};
  p.setBrush(QColor(200, 100, 0));
  p.drawPolygon(head, 3);
  return pixmap;
}

}  // namespace ovr
