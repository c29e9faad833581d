/*
 * Runs the save dialog for a log file, or hands the request to the responder set by
 * SetLogFileDialogResponder; while that function is non-empty, no dialog opens.
 */
#include "views/LogFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

#include "views/MeasureLog.h"

namespace ovr {

namespace {

// One function shared by every call, empty until a responder is set.
LogFileDialogResponder& Responder() {
  static LogFileDialogResponder responder;
  return responder;
}

// "*.txt|*.txt|...|Tous|*.*" as the dialog's filters: "*.txt (*.txt)", ..., "Tous (*)".
QStringList NameFilters() {
  // Parts are read as description, pattern pairs: an odd part left at the end is dropped, and
  // "*.*" becomes "*", so "Tous|*.*" gives "Tous (*)".
  const QStringList parts = QString::fromLatin1(kLogFileFilter).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    filters << parts[i] + " (" + (parts[i + 1] == "*.*" ? QString("*") : parts[i + 1]) + ")";
  return filters;
}

}  // namespace

std::optional<QString> RunLogFileDialog(const LogFileDialogRequest& request, QWidget* parent) {
  if (Responder()) return Responder()(request);
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // A log is appended to, never replaced: choosing an existing file asks nothing.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const QStringList filters = NameFilters();
  dialog.setNameFilters(filters);
  // filterIndex counts from 1; a value out of range leaves the filter the dialog selects by
  // itself.
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
    dialog.selectNameFilter(filters[request.filterIndex - 1]);
  dialog.setDefaultSuffix(request.defaultSuffix);
  // A folder that does not exist is not set, which leaves the dialog's own starting folder.
  if (!request.folder.isEmpty() && QDir(request.folder).exists()) dialog.setDirectory(request.folder);
  dialog.selectFile(request.fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

void SetLogFileDialogResponder(LogFileDialogResponder responder) { Responder() = std::move(responder); }

}  // namespace ovr
