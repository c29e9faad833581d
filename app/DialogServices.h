#pragma once
// The file dialogs and the print dialog of the main window go through here, so that tests can answer them.
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "platform/qt/FileDialogService.h"

class QPrinter;
class QWidget;

namespace ovr {

// The file dialog of configuration files, opening or saving, in a folder with a file name preset.
FileDialogRequest ConfigFileDialog(bool save, const std::string& folder, const std::string& file);

// The print dialog: true when the user chose to print (the printer then holds the choices).
using PrintDialogResponder = std::function<bool(QPrinter& printer)>;
bool RunPrintDialog(QPrinter& printer, QWidget* parent);
void SetPrintDialogResponder(PrintDialogResponder responder);

}  // namespace ovr
