#pragma once
// The widget boundary: 8-bit Windows-1252 text <-> QString.
#include <QString>

#include "platform/AnsiString.h"

namespace ovr {

QString ToQString(const AnsiString& ansi);
// A character the code page cannot hold becomes '?'.
AnsiString ToAnsi(const QString& text);

}  // namespace ovr
