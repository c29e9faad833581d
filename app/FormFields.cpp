/*
 * Field helpers for the editors. The label and the list forward to the general form helpers. The
 * spin edit is built here the same way AddSpin builds one: name, limits, value, then place.
 */
#include "app/FormFields.h"

#include "app/FormControls.h"
#include "controls/TCSpinEditP.h"

namespace ovr {

QLabel* AddFieldLabel(QWidget* parent, const char* name, const QString& text, const QRect& where) {
  return AddLabel(parent, name, text, where);
}

QComboBox* AddFieldList(QWidget* parent, const char* name, const QRect& where) {
  return AddList(parent, name, where);
}

TCSpinEditP* AddFieldSpin(QWidget* parent, const char* name, int min, int max, int value, const QRect& where) {
  auto* spin = new TCSpinEditP(parent);
  spin->setObjectName(name);
  spin->SetMinValue(min);
  spin->SetMaxValue(max);
  spin->SetValue(value);
  spin->setGeometry(where);
  return spin;
}

}  // namespace ovr
