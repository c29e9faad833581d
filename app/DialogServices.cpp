#include "app/DialogServices.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <utility>

namespace ovr {

namespace {
FileDialogResponder& FileResponder() {
  static FileDialogResponder responder;
  return responder;
}
PrintDialogResponder& PrintResponder() {
  static PrintDialogResponder responder;
  return responder;
}
}  // namespace

void SetFileDialogResponder(FileDialogResponder responder) { FileResponder() = std::move(responder); }
void SetPrintDialogResponder(PrintDialogResponder responder) { PrintResponder() = std::move(responder); }

FileDialogRequest ConfigFileDialog(bool save, const std::string& folder, const std::string& file) {
  FileDialogRequest r;
  r.save = save;
  r.folder = QString::fromStdString(folder);
  r.fileName = QString::fromStdString(file);
  r.filter = QStringLiteral("Fichier de configuration (*.ovx)");
  r.defaultSuffix = QStringLiteral("ovx");
  r.mustExist = !save;
  return r;
}

std::optional<QString> RunFileDialog(const FileDialogRequest& request, QWidget* parent) {
  if (FileResponder()) return FileResponder()(request);
  QFileDialog dialog(parent);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save || !request.mustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilter(request.filter);
  dialog.setDefaultSuffix(request.defaultSuffix);
  dialog.setDirectory(request.folder);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setOption(QFileDialog::ReadOnly, false);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

bool RunPrintDialog(QPrinter& printer, QWidget* parent) {
  if (PrintResponder()) return PrintResponder()(printer);
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace ovr
