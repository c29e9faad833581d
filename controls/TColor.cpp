/*
 * Converts between packed 0x00BBGGRR values and QColor, with red in the low byte: 0x00FF8000 gives
 * red 0x00, green 0x80 and blue 0xFF.
 */
#include "controls/TColor.h"

#include <QPalette>

namespace ovr {

QColor ColorToQColor(TColor color) {
  const auto c = static_cast<uint32_t>(color);
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

TColor QColorToColor(const QColor& color) {
  // Converting with toRgb first means colours held in another spec, such as HSV, still give their
  // RGB components.
  const QColor rgb = color.toRgb();
  return static_cast<TColor>(static_cast<uint32_t>(rgb.red()) | (static_cast<uint32_t>(rgb.green()) << 8) |
                             (static_cast<uint32_t>(rgb.blue()) << 16));
}

QColor ResolveColor(TColor color, const QPalette& palette) {
  // The two system colours are tested first because their bytes hold a flag and an index, not RGB.
  if (color == kColorButtonFace) return palette.color(QPalette::Button);
  if (color == kColorButtonText) return palette.color(QPalette::ButtonText);
  return ColorToQColor(color);
}

}  // namespace ovr
