#pragma once
// The small pictures of the main window's display, drawn by our own code.
#include <QImage>

namespace ovr {

// A card fault: a red disc with a white exclamation mark, 16 x 16.
QImage DrawFaultPicture();
// The square-root-of-three flag: the radical sign and "3", 28 x 20.
QImage DrawRootThreePicture();
// The glyph of the wiring-diagram button: a small network with its transducer, 16 x 16.
QImage DrawSchemaGlyph();

}  // namespace ovr
