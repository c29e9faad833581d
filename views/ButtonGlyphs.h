#pragma once
// The glyphs of the live windows' start, record and pause buttons, drawn by our own code.
#include <QIcon>

namespace ovr {

QIcon RunGlyph();     // a green triangle
QIcon RecordGlyph();  // a red disc
QIcon PauseGlyph();   // two blue bars
QIcon WarningGlyph(int size);  // a yellow triangle with an exclamation mark

}  // namespace ovr
