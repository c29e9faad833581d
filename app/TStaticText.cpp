/*
 * A sunken-panel label, indented three pixels, with a switchable border and background, that emits
 * doubleClicked.
 */
#include "app/TStaticText.h"

namespace ovr {

TStaticText::TStaticText(QWidget* parent) : QLabel(parent) {
  SetSingleBorder(false);
  setIndent(3);
}

void TStaticText::SetSingleBorder(bool on) {
  setFrameStyle(on ? (QFrame::Box | QFrame::Plain) : (QFrame::Panel | QFrame::Sunken));
  setLineWidth(1);
}

void TStaticText::SetColor(const QColor& color) {
  color_ = color;
  QPalette p = palette();
  // An invalid colour falls back to the default palette's button colour and turns background
  // filling off.
  p.setColor(QPalette::Window, color.isValid() ? color : QPalette().color(QPalette::Button));
  setPalette(p);
  setAutoFillBackground(color.isValid());
}

void TStaticText::mouseDoubleClickEvent(QMouseEvent* event) {
  QLabel::mouseDoubleClickEvent(event);
  emit doubleClicked();
}

}  // namespace ovr
