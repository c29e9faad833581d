#pragma once
// Colours as the program keeps them: 24-bit values in blue-green-red order, 0x00BBGGRR, or a system colour of the
// desktop (high byte 0x80, the colour's index in the low bytes).
#include <QColor>
#include <cstdint>

class QPalette;

namespace ovr {

using TColor = int32_t;

// The two system colours the gauges' default colours name: the face and the text of a button.
constexpr TColor kColorButtonFace = static_cast<TColor>(0x8000000F);
constexpr TColor kColorButtonText = static_cast<TColor>(0x80000012);

// The red, green and blue bytes of a colour (its high byte is ignored).
QColor ColorToQColor(TColor color);
TColor QColorToColor(const QColor& color);

// The colour a colour value shows as on the screen: the two system colours above taken from the palette's
// button colours, any other value its red, green and blue bytes.
QColor ResolveColor(TColor color, const QPalette& palette);

}  // namespace ovr
