#include "app/FormFields.h"

#include <QComboBox>
#include <QLabel>

#include "controls/TCSpinEditP.h"

namespace ovr {

QLabel* AddFieldLabel(QWidget* parent, const char* name, const QString& text, const QRect& where) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(where);
  return label;
}

QComboBox* AddFieldList(QWidget* parent, const char* name, const QRect& where) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(false);
  box->setGeometry(where);
  return box;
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
