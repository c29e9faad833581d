#pragma once
// A drawing area whose owner paints it: every repaint calls OnPaint with a painter on the area.
#include <QPainter>
#include <QWidget>
#include <functional>

namespace ovr {

class TPaintBox : public QWidget {
 public:
  explicit TPaintBox(QWidget* parent = nullptr) : QWidget(parent) {}

  std::function<void(QPainter&)> OnPaint;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (OnPaint) OnPaint(painter);
  }
};

}  // namespace ovr
