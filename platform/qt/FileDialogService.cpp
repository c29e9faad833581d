/*
 * Turns a FileDialogRequest into a Qt open or save dialog, or passes the request to a test
 * responder kept in a function-local static. It returns the first selected path, or nothing.
 */
#include "platform/qt/FileDialogService.h"

#include <QFileDialog>
#include <utility>

namespace ovr {

namespace {
FileDialogResponder& FileResponder() {
  static FileDialogResponder responder;
  return responder;
}
}  // namespace

void SetFileDialogResponder(FileDialogResponder responder) { FileResponder() = std::move(responder); }

std::optional<QString> RunFileDialog(const FileDialogRequest& request, QWidget* parent) {
  if (FileResponder()) return FileResponder()(request);
  QFileDialog dialog(parent);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Save dialogs, and open dialogs without mustExist, accept names that do not exist yet. Only an
  // open dialog with mustExist is limited to existing files.
  dialog.setFileMode(request.save || !request.mustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilter(request.filter);
  dialog.setDefaultSuffix(request.defaultSuffix);
  dialog.setDirectory(request.folder);
  // The dialog asks no overwrite question of its own.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setOption(QFileDialog::ReadOnly, false);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  // Both a cancelled dialog and an accepted one with an empty selection give nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

}  // namespace ovr
