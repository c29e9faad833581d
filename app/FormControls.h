#pragma once
// Controls of the forms built in code: each is created on its parent, named (the name tests find it by) and
// placed where the form's layout puts it.
#include <QRect>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace ovr {

class TCSpinEditFloat;
class TCSpinEditP;

// A text left-aligned and centred vertically in its place.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& where);
// A read-only text in a sunken frame; it paints its own background, so that a colour set on it shows.
QLabel* AddStaticText(QWidget* parent, const char* name, const QRect& where);
// A drop-down list whose items are chosen, never typed.
QComboBox* AddList(QWidget* parent, const char* name, const QRect& where);
// A push button that does not take the Enter key when it has the focus (the form's default button does).
QPushButton* AddButton(QWidget* parent, const char* name, const QString& text, const QRect& where);
QGroupBox* AddGroup(QWidget* parent, const char* name, const QString& title, const QRect& where);
// An integer spin edit with its limits and first value.
TCSpinEditP* AddSpin(QWidget* parent, const char* name, int min, int max, int value, const QRect& where);
// A floating-point spin edit; the caller sets its limits, step and precision.
TCSpinEditFloat* AddFloatSpin(QWidget* parent, const char* name, const QRect& where);

}  // namespace ovr
