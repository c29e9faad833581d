#include "app/TStaticText.h"

namespace ovr {

TStaticText::TStaticText(QWidget* parent) : QLabel(parent) { SetSingleBorder(false); }

void TStaticText::SetSingleBorder(bool on) {
  setFrameStyle(on ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
}

void TStaticText::mouseDoubleClickEvent(QMouseEvent* event) {
  QLabel::mouseDoubleClickEvent(event);
  emit doubleClicked();
}

}  // namespace ovr
