#pragma once
// A read-only text of the main window's display (a value beside its label), with a flat border. It gets a
// single-line border while the window is printed.
#include <QColor>
#include <QLabel>

namespace ovr {

class TStaticText : public QLabel {
  Q_OBJECT

 public:
  explicit TStaticText(QWidget* parent = nullptr);
  // true: the single-line border of a printout; false: the flat border of the screen.
  void SetSingleBorder(bool on);
  bool HasSingleBorder() const { return frameShape() == QFrame::Box; }
  // The background: a colour, or the invalid colour for the standard button face.
  void SetColor(const QColor& color);
  QColor Color() const { return color_; }

 signals:
  void doubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QColor color_;
};

}  // namespace ovr
