/*
 * Implements the decimal spin field, with the text as the only store of the value. GetValue parses
 * the text with the locale's format settings. SetValue bundles the current bounds, rounding grid
 * and precision into one limits value, then formats the settled number. Enter, both step buttons
 * and leaving the field after an edit end in NewValue, which emits OnNewValue and clears edited_;
 * TextChanged sets edited_ again. KeyPress depends on decimalKey_, which KeyDown sets for the
 * keystroke before the character arrives.
 */
#include "controls/TCSpinEditFloat.h"

#include <QKeyEvent>

#include "controls/Beep.h"
#include "controls/SpinValue.h"
#include "platform/FormatSettings.h"

namespace ovr {
namespace {

// The numeric keypad's decimal key ('.' or ',' by keyboard layout).
bool IsKeypadDecimalKey(const QKeyEvent& event) {
  // The keypad modifier separates the keypad's decimal key from the main keyboard's period and
  // comma keys.
  return (event.modifiers() & Qt::KeypadModifier) &&
         (event.key() == Qt::Key_Period || event.key() == Qt::Key_Comma);
}

}  // namespace

TCSpinEditFloat::TCSpinEditFloat(QWidget* parent) : SpinEditBase(parent) {}

// Text that does not parse, such as an empty field, reads as 0 rather than failing.
double TCSpinEditFloat::GetValue() const { return ReadFloatText(text(), GetFormatSettings()).value_or(0.0); }

void TCSpinEditFloat::SetValue(double value) {
  // The limits are rebuilt from the fields on every call, so a bound changed with SetMinValue
  // takes effect only at the next write.
  const FloatSpinLimits limits{minValue_, maxValue_, roundValue_, precision_};
  SetText(FloatSpinText(SettleFloat(value, limits), limits, GetFormatSettings()));
}

double TCSpinEditFloat::CheckValue(double value) const { return CheckFloatBounds(value, minValue_, maxValue_); }

void TCSpinEditFloat::SetPrecision(int precision) {
  if (precision == precision_) return;
  // The value is read from the text and written back so that the text takes the new number of
  // decimals; an unchanged precision returns early and leaves the text alone.
  const double value = GetValue();
  precision_ = precision;
  SetValue(value);
}

void TCSpinEditFloat::SetRoundValue(double roundValue) {
  if (roundValue == roundValue_) return;
  // Same read-and-rewrite as SetPrecision, so the current text is moved onto the new rounding grid
  // at once.
  const double value = GetValue();
  roundValue_ = roundValue;
  SetValue(value);
}

bool TCSpinEditFloat::IsValidChar(char c) const {
  // The unsigned copy stops bytes of 128 and above, which are negative as a signed char, from
  // passing the code < 32 test.
  const auto code = static_cast<unsigned char>(c);
  if (EditorEnabled()) {
    return c == GetFormatSettings().DecimalSeparator || c == '+' || c == '-' || (c >= '0' && c <= '9') ||
           (code < 32 && c != '\r');
  }
  // With the editor disabled, only control characters pass; carriage return and backspace do not,
  // so the text cannot be erased by typing.
  return code < 32 && c != '\r' && c != '\b';
}

void TCSpinEditFloat::NewValue() {
  emit OnNewValue(this);
  // Cleared after the signal, so a handler that reads Edited() during OnNewValue still sees true.
  edited_ = false;
}

void TCSpinEditFloat::UpClick() {
  if (isReadOnly()) {
    Beep();
    return;
  }
  const double value = GetValue();
  // With active bounds, a value already at or above the maximum is not stepped. NewValue is still
  // emitted. With MinValue equal to MaxValue (both 0 by default), stepping is unlimited.
  if (value < maxValue_ || !BoundsActive()) SetValue(StepFloat(value, increment_));
  NewValue();
}

void TCSpinEditFloat::DownClick() {
  if (isReadOnly()) {
    Beep();
    return;
  }
  const double value = GetValue();
  if (value > minValue_ || !BoundsActive()) SetValue(StepFloat(value, -increment_));
  NewValue();
}

QString TCSpinEditFloat::FilterText(const QString& text) const {
  return FilterFloatText(text, GetFormatSettings().DecimalSeparator);
}

bool TCSpinEditFloat::KeyDown(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter rewrites the text through SetValue, applying bounds, grid and precision, and returns
    // true; every other key returns false.
    SetValue(GetValue());
    NewValue();
    return true;
  }
  // Set on every other key, so one keypad press does not carry over to later keys.
  decimalKey_ = IsKeypadDecimalKey(*event);
  return false;
}

bool TCSpinEditFloat::KeyPress(char& c) {
  // NUL, carriage return and line feed are accepted without validation or a beep.
  if (c == '\0' || c == '\r' || c == '\n') return true;
  const char separator = GetFormatSettings().DecimalSeparator;
  // The keypad's decimal key types the locale's separator, whatever the keyboard layout puts on it.
  if (decimalKey_ && (c == '.' || c == ',') && c != separator) c = separator;
  // The validity check sees the replaced character: with separator ',' a keypad '.' becomes ','
  // and passes.
  if (!IsValidChar(c)) {
    Beep();
    return false;
  }
  return true;
}

void TCSpinEditFloat::FocusLeft() {
  const double value = GetValue();
  // Only text that CheckValue changes is rewritten; in-range text stays as typed and is not
  // re-formatted to Precision.
  if (CheckValue(value) != value) SetValue(value);
  if (edited_) NewValue();
}

}  // namespace ovr
