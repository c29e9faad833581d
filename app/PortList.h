#pragma once
// The serial port lists of the PC link dialog and of the device search.
#include <QComboBox>
#include <vector>

#include "platform/AnsiString.h"

namespace ovr {

// Fills `box` with `ports` and selects `selected` (no selection when it is not listed). A port the list misses
// but that is a terminal here (a simulator's pseudo-terminal, a virtual serial port) is listed after the
// others, so that it stays choosable and confirming the dialog keeps it.
void FillPortList(QComboBox& box, const std::vector<AnsiString>& ports, const AnsiString& selected);

}  // namespace ovr
