#pragma once
// The forms' font: the sans-serif face with an 11-pixel character height.
#include <QFont>
#include <QWidget>

namespace ovr {

inline QFont FormFont() {
  QFont font("Liberation Sans");
  font.setPixelSize(11);
  return font;
}

inline void ApplyFormFont(QWidget* form) { form->setFont(FormFont()); }

}  // namespace ovr
