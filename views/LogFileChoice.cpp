/*
 * Opens the log save dialog preset from the path shown, then splits the chosen path into folder,
 * name and recording mode.
 */
#include "views/LogFileChoice.h"

#include "platform/Paths.h"
#include "views/LogFileDialog.h"
#include "views/MeasureLog.h"

namespace ovr {

std::optional<LogFileChoice> ChooseLogFile(const std::string& current, QWidget* parent) {
  const std::string extension = ExtractFileExt(current);
  LogFileDialogRequest request;
  request.folder = QString::fromStdString(ExtractFilePath(current));
  request.fileName = QString::fromStdString(ExtractFileName(current));
  // The extension comes with its dot, which the dialog's suffix must not have; an empty extension
  // stays empty.
  request.defaultSuffix = QString::fromStdString(extension.empty() ? extension : extension.substr(1));
  request.filterIndex = LogFilterIndexOfExtension(extension);
  const std::optional<QString> chosen = RunLogFileDialog(request, parent);
  if (!chosen) return std::nullopt;
  LogFileChoice choice;
  choice.path = chosen->toStdString();
  choice.folder = ExtractFilePath(choice.path);
  // A lone "/" folder is kept as it is.
  if (choice.folder.size() > 1 && choice.folder.back() == '/') choice.folder.pop_back();
  choice.name = ExtractFileName(choice.path);
  // The mode comes from the chosen file's extension, which may differ from the current one.
  choice.mode = LogModeOfExtension(ExtractFileExt(choice.path));
  return choice;
}

}  // namespace ovr
