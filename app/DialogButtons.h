#pragma once
// The two buttons that close an editor: "Valider" (the default button) and "Annuler" (closes with Cancel).
#include <QRect>

class QDialog;
class QPushButton;
class QWidget;

namespace ovr {

// The caller connects the click: straight to accept, or to a check that accepts.
QPushButton* AddValiderButton(QWidget* parent, const QRect& where);
QPushButton* AddAnnulerButton(QDialog* dialog, QWidget* parent, const QRect& where);

}  // namespace ovr
