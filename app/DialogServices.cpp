/*
 * Builds the configuration file dialog request and routes the print dialog through one stored
 * responder. When a responder is set, RunPrintDialog returns its answer and shows nothing;
 * otherwise it runs the real modal dialog.
 */
#include "app/DialogServices.h"

#include <QPrintDialog>
#include <QPrinter>
#include <utility>

namespace ovr {

namespace {
PrintDialogResponder& PrintResponder() {
  // A function-local static, so the responder exists at first use. An empty one means the real
  // dialog is shown.
  static PrintDialogResponder responder;
  return responder;
}
}  // namespace

void SetPrintDialogResponder(PrintDialogResponder responder) { PrintResponder() = std::move(responder); }

FileDialogRequest ConfigFileDialog(bool save, const std::string& folder, const std::string& file) {
  FileDialogRequest r;
  r.save = save;
  r.folder = QString::fromStdString(folder);
  r.fileName = QString::fromStdString(file);
  r.filter = QStringLiteral("Fichier de configuration (*.ovx)");
  r.defaultSuffix = QStringLiteral("ovx");
  // Opening needs an existing file; saving may name a new one.
  r.mustExist = !save;
  return r;
}

bool RunPrintDialog(QPrinter& printer, QWidget* parent) {
  if (PrintResponder()) return PrintResponder()(printer);
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace ovr
