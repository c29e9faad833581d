#include "platform/qt/WindowPlacement.h"

#include <QEvent>

namespace ovr {

namespace {

class CentreAtShow : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The showing the program asks for, before the window is on screen (not the window system's own).
    if (event->type() == QEvent::Show && !event->spontaneous())
      if (auto* window = qobject_cast<QWidget*>(watched)) CentreOnParent(*window);
    return false;
  }
};

}  // namespace

void CentreOnParentWhenShown(QWidget& window) { window.installEventFilter(new CentreAtShow(&window)); }

}  // namespace ovr
