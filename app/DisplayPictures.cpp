/*
 * Draws the display's fault, root-three and diagram pictures. Each is drawn on its own transparent
 * canvas from Transparent, so only the painted shapes show.
 */
#include "app/DisplayPictures.h"

#include <QFont>
#include <QPainter>

namespace ovr {

namespace {

QImage Transparent(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

}  // namespace

QImage DrawFaultPicture() {
  QImage image = Transparent(16, 16);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(128, 0, 0));
  p.setBrush(QColor(220, 0, 0));
  // The disc spans 0.5 to 15.5, so its one-pixel outline, centred on that edge, stays inside the
  // 16 pixels.
  p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(7, 3, 2, 7));
  p.drawRect(QRectF(7, 11.5, 2, 2));
  return image;
}

QImage DrawRootThreePicture() {
  QImage image = Transparent(28, 20);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font("Liberation Sans");
  font.setPixelSize(15);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::black);
  // Centred in the whole 28 by 20 image, in a bold 15-pixel font.
  p.drawText(image.rect(), Qt::AlignCenter, QString::fromUtf8("\u221A3"));
  return image;
}

QImage DrawSchemaGlyph() {
  QImage image = Transparent(16, 16);
  QPainter p(&image);
  // Unlike the other two pictures, this one has no antialiasing, so the one-pixel lines land on
  // whole pixels.
  p.setPen(QColor(0, 0, 128));
  for (int y : {2, 5, 8}) p.drawLine(1, y, 14, y);  // three conductors
  p.setBrush(QColor(255, 255, 200));
  p.drawRect(4, 10, 8, 5);  // the transducer
  // The two leads join the box's top at y 10 to the conductors at y 8 and y 5.
  p.drawLine(6, 8, 6, 10);
  p.drawLine(9, 5, 9, 10);
  return image;
}

}  // namespace ovr
