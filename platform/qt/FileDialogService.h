#pragma once
// The open and save file dialogs go through here, so that tests can answer them.
#include <QString>
#include <functional>
#include <optional>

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

}  // namespace ovr
