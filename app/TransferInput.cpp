#include "app/TransferInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace ovr {

namespace {

// The events that carry out a user's command; moves, hovering and painting go on as usual.
bool IsCommandInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
      return true;
    default:
      return false;
  }
}

}  // namespace

TransferInputDiscard::TransferInputDiscard(QWidget& window) : window_(window) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

TransferInputDiscard::~TransferInputDiscard() {
  // Input that arrived while the window was blocked waits in the queue: take it in now, to drop it.
  if (QCoreApplication* app = QCoreApplication::instance()) {
    QCoreApplication::processEvents();
    app->removeEventFilter(this);
  }
  // The held request is answered once the transfer's handler has returned.
  if (closeHeld_) QTimer::singleShot(0, &window_, [window = &window_] { window->close(); });
}

void TransferInputDiscard::TakeInWaiting() { QCoreApplication::processEvents(); }

bool TransferInputDiscard::AimsAtWindow(QObject* receiver) const {
  if (receiver == window_.windowHandle()) return true;
  // A widget of the window, or an action of it (a shortcut).
  for (QObject* o = receiver; o; o = o->parent())
    if (auto* widget = qobject_cast<QWidget*>(o)) return widget->window() == &window_;
  return false;
}

bool TransferInputDiscard::eventFilter(QObject* receiver, QEvent* event) {
  // A close request reaches the window's QWindow first, from the window system or from a call to close().
  if (event->type() == QEvent::Close && receiver == window_.windowHandle()) {
    closeHeld_ = true;
    event->ignore();
    return true;
  }
  return IsCommandInput(event->type()) && AimsAtWindow(receiver);
}

}  // namespace ovr
