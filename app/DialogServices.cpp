#include "app/DialogServices.h"

#include <QPrintDialog>
#include <QPrinter>
#include <utility>

namespace ovr {

namespace {
PrintDialogResponder& PrintResponder() {
  static PrintDialogResponder responder;
  return responder;
}
}  // namespace

void SetPrintDialogResponder(PrintDialogResponder responder) { PrintResponder() = std::move(responder); }

bool RunPrintDialog(QPrinter& printer, QWidget* parent) {
  if (PrintResponder()) return PrintResponder()(printer);
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace ovr
