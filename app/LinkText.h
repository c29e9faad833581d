#pragma once
// The text of the current link in the main window's status bar.
#include "platform/AnsiString.h"

namespace ovr {

class TConfigCommBase;

// Link type 1 optical, 2 RS485, 3 Ethernet (any other: none). `settings` are those of that type; `defined`
// tells whether the link has a port or an address. A link without one reads "Inconnu".
AnsiString LinkText(int commType, const TConfigCommBase* settings, bool defined);

}  // namespace ovr
