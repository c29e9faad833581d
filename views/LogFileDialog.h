#pragma once
// The save dialog that chooses a measurement log file. It goes through here so that tests can answer it.
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace ovr {

struct LogFileDialogRequest {
  QString folder;         // initial folder
  QString fileName;       // file name preset in the dialog
  QString defaultSuffix;  // extension added to a name chosen without one (no dot)
  int filterIndex = 1;    // 1-5 in the log filter (txt, csv, asc, xls, Tous)
};

// The chosen path, or none when the user cancelled.
using LogFileDialogResponder = std::function<std::optional<QString>(const LogFileDialogRequest&)>;
std::optional<QString> RunLogFileDialog(const LogFileDialogRequest& request, QWidget* parent);
void SetLogFileDialogResponder(LogFileDialogResponder responder);  // an empty function restores the real dialog

}  // namespace ovr
