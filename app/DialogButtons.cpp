/*
 * Creates the two closing buttons on a form, with object names that tests can find. Only Annuler
 * is wired here, to reject the dialog; Valider is the default button, and the caller connects it.
 */
#include "app/DialogButtons.h"

#include <QDialog>
#include <QPushButton>

namespace ovr {

QPushButton* AddValiderButton(QWidget* parent, const QRect& where) {
  auto* b = new QPushButton("Valider", parent);
  b->setObjectName("BitBtnValider");
  b->setGeometry(where);
  b->setDefault(true);
  return b;
}

QPushButton* AddAnnulerButton(QDialog* dialog, QWidget* parent, const QRect& where) {
  auto* b = new QPushButton("Annuler", parent);
  b->setObjectName("BitBtnAnnuler");
  b->setGeometry(where);
  b->setAutoDefault(false);
  QObject::connect(b, &QPushButton::clicked, dialog, &QDialog::reject);
  return b;
}

}  // namespace ovr
