#pragma once
// The file dialogs and the print dialog of the main window go through here, so that tests can answer them.
#include <QString>
#include <functional>
#include <optional>
#include <string>

class QPrinter;
class QWidget;

namespace ovr {

struct FileDialogRequest {
  bool save = false;      // a save dialog (else an open dialog)
  QString folder;         // initial folder
  QString fileName;       // file name preset in the dialog
  QString filter;         // "Description (*.ext)"
  QString defaultSuffix;  // added to a chosen name without extension
  bool mustExist = false; // an open dialog accepts existing files only
};

// The chosen file, or none when the user cancelled.
using FileDialogResponder = std::function<std::optional<QString>(const FileDialogRequest&)>;
std::optional<QString> RunFileDialog(const FileDialogRequest& request, QWidget* parent);
void SetFileDialogResponder(FileDialogResponder responder);  // an empty function restores the real dialog

// The file dialog of configuration files, opening or saving, in a folder with a file name preset.
FileDialogRequest ConfigFileDialog(bool save, const std::string& folder, const std::string& file);

// The print dialog: true when the user chose to print (the printer then holds the choices).
using PrintDialogResponder = std::function<bool(QPrinter& printer)>;
bool RunPrintDialog(QPrinter& printer, QWidget* parent);
void SetPrintDialogResponder(PrintDialogResponder responder);

}  // namespace ovr
