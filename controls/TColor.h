#pragma once
// Colours as the program keeps them: 24-bit values in blue-green-red order, 0x00BBGGRR.
#include <QColor>
#include <cstdint>

namespace ovr {

using TColor = int32_t;

// The red, green and blue bytes of a colour (its high byte is ignored).
QColor ColorToQColor(TColor color);
TColor QColorToColor(const QColor& color);

}  // namespace ovr
