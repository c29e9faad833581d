#pragma once
// The colour dialog goes through here, so that tests can answer it. The dialog offers solid colours only.
#include <QColor>
#include <functional>
#include <optional>

class QWidget;

namespace ovr {

// The colour chosen, or none when the user cancelled; `initial` is the colour the dialog opens with.
using ColorDialogResponder = std::function<std::optional<QColor>(const QColor& initial)>;
std::optional<QColor> RunColorDialog(const QColor& initial, QWidget* parent);
// An empty function restores the real dialog.
void SetColorDialogResponder(ColorDialogResponder responder);

}  // namespace ovr
