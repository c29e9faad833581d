#pragma once
// The live views open centred on the window that owns them (the main window).
#include <QWidget>

namespace ovr {

inline void CentreOnParent(QWidget& window) {
  if (const QWidget* owner = window.parentWidget())
    window.move(owner->frameGeometry().center() - window.rect().center());
}

}  // namespace ovr
