#pragma once
// The fields of the editors, each named after its role: a label, a list that takes no typed text, a whole-number
// spin edit with its bounds.
#include <QRect>
#include <QString>

class QComboBox;
class QLabel;
class QWidget;

namespace ovr {

class TCSpinEditP;

QLabel* AddFieldLabel(QWidget* parent, const char* name, const QString& text, const QRect& where);
QComboBox* AddFieldList(QWidget* parent, const char* name, const QRect& where);
TCSpinEditP* AddFieldSpin(QWidget* parent, const char* name, int min, int max, int value, const QRect& where);

}  // namespace ovr
