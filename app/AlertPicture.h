#pragma once
// The warning picture beside an editor's alert messages: a yellow triangle with an exclamation mark.
#include <QImage>

namespace ovr {

// A square picture of `size` pixels, transparent around the triangle.
QImage DrawAlertPicture(int size);

}  // namespace ovr
