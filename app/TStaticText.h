#pragma once
// A read-only text of the main window's display (a value beside its label). It gets a single-line border while
// the window is printed.
#include <QLabel>

namespace ovr {

class TStaticText : public QLabel {
  Q_OBJECT

 public:
  explicit TStaticText(QWidget* parent = nullptr);
  void SetSingleBorder(bool on);
  bool HasSingleBorder() const { return frameShape() == QFrame::Box; }

 signals:
  void doubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace ovr
