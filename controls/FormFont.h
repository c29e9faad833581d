#pragma once
// The forms' font: the sans-serif face with an 11-pixel character height.
#include <QFont>
#include <QWidget>

namespace ovr {

// The sans-serif face at a character height in pixels.
inline QFont FormFont(int pixelSize = 11) {
  QFont font("Liberation Sans");
  font.setPixelSize(pixelSize);
  return font;
}

inline void ApplyFormFont(QWidget* form) { form->setFont(FormFont()); }

}  // namespace ovr
