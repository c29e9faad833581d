#pragma once
// The font of the live windows: the forms' sans-serif face with an 11-pixel character height.
#include <QFont>

namespace ovr {

inline QFont ViewFont() {
  QFont font("Liberation Sans");
  font.setPixelSize(11);
  return font;
}

}  // namespace ovr
