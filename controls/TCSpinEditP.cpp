/*
 * Implements the integer spin field. GetValue parses the text and falls back to MinValue; SetValue
 * always passes the number through CheckValue before writing it. Enter rewrites the text every
 * time, while leaving the field rewrites it only when it is out of bounds. Stepping and editing
 * emit no change notification.
 */
#include "controls/TCSpinEditP.h"

#include "controls/Beep.h"
#include "controls/SpinValue.h"
#include "platform/NumberText.h"
#include "platform/qt/QtText.h"

namespace ovr {

TCSpinEditP::TCSpinEditP(QWidget* parent) : SpinEditBase(parent) {}

// Empty or non-numeric text reads as minValue_, which is 0 by default.
int32_t TCSpinEditP::GetValue() const { return ReadIntegerText(text()).value_or(minValue_); }

void TCSpinEditP::SetValue(int32_t value) { SetText(ToQString(IntToStr(CheckValue(value)))); }

int32_t TCSpinEditP::CheckValue(int32_t value) const { return CheckIntegerBounds(value, minValue_, maxValue_); }

bool TCSpinEditP::IsValidChar(char c) const {
  const auto code = static_cast<unsigned char>(c);
  if (EditorEnabled()) {
    return (c >= '0' && c <= '9') || c == '-' || (code < 32 && c != '\r');
  }
  return code < 32 && c != '\r' && c != '\b';
}

void TCSpinEditP::UpClick() {
  if (isReadOnly()) {
    Beep();
    return;
  }
  const int32_t value = GetValue();
  if (value < maxValue_ || !BoundsActive()) SetValue(StepInteger(value, increment_));
}

void TCSpinEditP::DownClick() {
  if (isReadOnly()) {
    Beep();
    return;
  }
  const int32_t value = GetValue();
  // Widening before negating keeps a step of INT32_MIN from overflowing: its negation, 2147483648,
  // fits in 64 bits.
  if (value > minValue_ || !BoundsActive()) SetValue(StepInteger(value, -static_cast<int64_t>(increment_)));
}

QString TCSpinEditP::FilterText(const QString& text) const { return FilterIntegerText(text); }

bool TCSpinEditP::KeyPress(char& c) {
  if (c == '\r') {
    SetValue(GetValue());
    // Enter rewrites the text through the bounds and returns false, so the '\r' itself never
    // passes.
    return false;
  }
  if (!IsValidChar(c)) {
    Beep();
    return false;
  }
  return true;
}

void TCSpinEditP::FocusLeft() {
  const int32_t value = GetValue();
  // In-range text is left as typed; only a value CheckValue would change is rewritten.
  if (CheckValue(value) != value) SetValue(value);
}

}  // namespace ovr
