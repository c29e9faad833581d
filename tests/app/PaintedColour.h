#pragma once
// What a widget looks like on screen: its window is rendered as it paints itself, and the widget's own area of
// that image is looked at, so that a colour counts only when it is painted (a palette nobody paints with does
// not).
#include <QImage>
#include <QWidget>
#include <algorithm>

namespace ovr::test {

// The share (0 to 1) of the widget's pixels, as its window paints them, that are red: the red channel well above
// the green and blue ones, so that a style's lighter shading of a red control still counts and grey does not.
inline double PaintedRedShare(QWidget& widget) {
  QWidget* window = widget.window();
  const QImage image = window->grab().toImage();
  const QRect area(widget.mapTo(window, QPoint(0, 0)), widget.size());
  int red = 0, all = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      if (!image.rect().contains(x, y)) continue;
      const QColor c = image.pixelColor(x, y);
      ++all;
      if (c.red() - std::max(c.green(), c.blue()) >= 80) ++red;
    }
  return all ? static_cast<double>(red) / all : 0.0;
}

}  // namespace ovr::test
