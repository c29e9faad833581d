/*
 * Paints the alert picture on a square, transparent, antialiased canvas: a filled triangle with a
 * dark outline, then a black rounded bar and a dot. Every coordinate is a fraction of the side, so
 * any size scales alike.
 */
#include "app/AlertPicture.h"

#include <QPainter>
#include <QPainterPath>

namespace ovr {

QImage DrawAlertPicture(int size) {
  QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size;
  QPainterPath triangle;
  triangle.moveTo(s / 2, s * 0.06);
  triangle.lineTo(s * 0.97, s * 0.92);
  triangle.lineTo(s * 0.03, s * 0.92);
  triangle.closeSubpath();
  // The outline is a sixteenth of the side, e.g. 2 pixels at size 32; round joins keep the sharp
  // tips from spiking.
  p.setPen(QPen(QColor(0x40, 0x30, 0x00), s / 16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(0xFF, 0xD0, 0x20));
  p.drawPath(triangle);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawRoundedRect(QRectF(s * 0.44, s * 0.32, s * 0.12, s * 0.36), s * 0.05, s * 0.05);
  p.drawEllipse(QRectF(s * 0.43, s * 0.73, s * 0.14, s * 0.12));
  return picture;
}

}  // namespace ovr
