/*
 * Helpers that each create one control on a parent, set its object name and geometry, and return
 * it. The parent owns the widget through Qt's parent chain, so callers keep only the raw pointer.
 */
#include "app/FormControls.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "controls/TCSpinEditFloat.h"
#include "controls/TCSpinEditP.h"

namespace ovr {

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& where) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(where);
  // Vertical centring keeps the text level with a list or a spin edit of the same height placed
  // beside it.
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

QLabel* AddStaticText(QWidget* parent, const char* name, const QRect& where) {
  // Built on AddLabel, so it shares that alignment; the indent keeps the text off the sunken
  // frame.
  QLabel* text = AddLabel(parent, name, QString(), where);
  text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  text->setAutoFillBackground(true);
  text->setIndent(3);
  return text;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& text, const QRect& where) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setGeometry(where);
  // With auto-default off, a focused button does not become the default and take Enter.
  button->setAutoDefault(false);
  return button;
}

QComboBox* AddList(QWidget* parent, const char* name, const QRect& where) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(false);
  box->setGeometry(where);
  return box;
}

QGroupBox* AddGroup(QWidget* parent, const char* name, const QString& title, const QRect& where) {
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(name);
  group->setGeometry(where);
  return group;
}

TCSpinEditP* AddSpin(QWidget* parent, const char* name, int min, int max, int value, const QRect& where) {
  auto* spin = new TCSpinEditP(parent);
  spin->setObjectName(name);
  spin->SetMinValue(min);
  spin->SetMaxValue(max);
  spin->SetValue(value);
  spin->setGeometry(where);
  return spin;
}

TCSpinEditFloat* AddFloatSpin(QWidget* parent, const char* name, const QRect& where) {
  auto* spin = new TCSpinEditFloat(parent);
  spin->setObjectName(name);
  spin->setGeometry(where);
  return spin;
}

}  // namespace ovr
