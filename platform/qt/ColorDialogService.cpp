/*
 * Runs Qt's colour dialog, or passes the initial colour to a test responder kept in a
 * function-local static. A responder set once answers every later call until an empty one is set.
 */
#include "platform/qt/ColorDialogService.h"

#include <QColorDialog>
#include <utility>

namespace ovr {

namespace {
ColorDialogResponder& Responder() {
  static ColorDialogResponder responder;
  return responder;
}
}  // namespace

void SetColorDialogResponder(ColorDialogResponder responder) { Responder() = std::move(responder); }

std::optional<QColor> RunColorDialog(const QColor& initial, QWidget* parent) {
  // A responder's answer is returned as given, without the alpha forcing applied to the real
  // dialog's choice.
  if (Responder()) return Responder()(initial);
  QColorDialog dialog(initial, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  QColor chosen = dialog.selectedColor();
  if (!chosen.isValid()) return std::nullopt;
  chosen.setAlpha(255);  // solid colours only
  return chosen;
}

}  // namespace ovr
