#pragma once
// The sunken frame of one status bar panel; the status bars of the main window and of the device dialogs draw
// their panels with it.
#include <QPainter>
#include <QPalette>
#include <QRect>

namespace ovr {

// Draws the frame of a panel occupying `panel` and returns the rectangle inside it.
inline QRect DrawStatusPanelFrame(QPainter& p, const QPalette& palette, const QRect& panel) {
  const QRect r = panel.adjusted(0, 1, -2, -1);
  p.setPen(palette.color(QPalette::Mid));
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(palette.color(QPalette::Light));
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
  return r.adjusted(1, 1, -1, -1);
}

}  // namespace ovr
