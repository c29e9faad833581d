/*
 * Draws the icons of the start, record, pause and warning buttons at run time. Each public
 * function hands a drawing lambda to Glyph, which prepares a square transparent pixmap with an
 * antialiased painter and wraps the result in a QIcon. The shapes are laid out as fractions of the
 * side, so the same drawing fits any size; the three button glyphs are always drawn at 16 pixels,
 * and only WarningGlyph takes its size from the caller.
 */
#include "views/ButtonGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ovr {

namespace {

constexpr int kGlyphSize = 16;

template <class Draw>
QIcon Glyph(int size, Draw draw) {
  // The transparent fill lets the button face show around the shape; a new QPixmap holds undefined
  // pixels until it is filled.
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The side is passed as a double so the fractional coordinates in the lambdas are not truncated.
  draw(p, static_cast<double>(size));
  // Painting has to be finished before the pixmap is copied into the icon, or the icon could hold
  // an unfinished image.
  p.end();
  QIcon icon(pixmap);
  return icon;
}

}  // namespace

QIcon RunGlyph() {
  return Glyph(kGlyphSize, [](QPainter& p, double s) {
    QPainterPath path;
    // A right-pointing triangle: its tip sits at mid-height, and its base runs from 15% to 85% of
    // the side.
    path.moveTo(s * 0.25, s * 0.15);
    path.lineTo(s * 0.85, s * 0.5);
    path.lineTo(s * 0.25, s * 0.85);
    path.closeSubpath();
    p.setPen(QPen(QColor(0, 100, 0), 1));
    p.setBrush(QColor(40, 170, 40));
    p.drawPath(path);
  });
}

QIcon RecordGlyph() {
  return Glyph(kGlyphSize, [](QPainter& p, double s) {
    p.setPen(QPen(QColor(130, 0, 0), 1));
    p.setBrush(QColor(220, 30, 30));
    // The disc spans 64% of the side and starts at 18%, so it stays centred with an 18% margin all
    // round.
    p.drawEllipse(QRectF(s * 0.18, s * 0.18, s * 0.64, s * 0.64));
  });
}

QIcon PauseGlyph() {
  return Glyph(kGlyphSize, [](QPainter& p, double s) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 60, 170));
    // Two bars, each a fifth of the side wide, at 22% and 58%, leaving a centred gap of 16%
    // between them.
    p.drawRect(QRectF(s * 0.22, s * 0.18, s * 0.2, s * 0.64));
    p.drawRect(QRectF(s * 0.58, s * 0.18, s * 0.2, s * 0.64));
  });
}

QIcon WarningGlyph(int size) {
  return Glyph(size, [](QPainter& p, double s) {
    QPainterPath path;
    path.moveTo(s * 0.5, s * 0.06);
    path.lineTo(s * 0.96, s * 0.9);
    path.lineTo(s * 0.04, s * 0.9);
    path.closeSubpath();
    p.setPen(QPen(QColor(90, 70, 0), 1.5));
    p.setBrush(QColor(250, 205, 30));
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The corner radius stays at one pixel whatever the size, unlike the rest of the drawing,
    // which scales with the side.
    p.drawRoundedRect(QRectF(s * 0.45, s * 0.32, s * 0.1, s * 0.34), 1, 1);
    p.drawEllipse(QRectF(s * 0.44, s * 0.72, s * 0.12, s * 0.1));
  });
}

}  // namespace ovr
