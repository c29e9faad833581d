#pragma once
// Entry field for whole numbers: a text field with up/down buttons, optional bounds (active only when
// MinValue differs from MaxValue), a step, and a filter that keeps only digits and minus signs in the text.
#include <cstdint>

#include "controls/SpinEditBase.h"

namespace ovr {

class TCSpinEditP : public SpinEditBase {
  Q_OBJECT

 public:
  explicit TCSpinEditP(QWidget* parent = nullptr);

  // Setting a bound or the step stores the number only; the text is checked at the next SetValue, Enter or
  // loss of focus.
  int32_t MinValue() const { return minValue_; }
  void SetMinValue(int32_t value) { minValue_ = value; }
  int32_t MaxValue() const { return maxValue_; }
  void SetMaxValue(int32_t value) { maxValue_ = value; }
  int32_t Increment() const { return increment_; }
  void SetIncrement(int32_t value) { increment_ = value; }

  // The text read as a decimal integer; MinValue when it is not a number. A number beyond the 32-bit range
  // reads as the nearest end of the range.
  int32_t GetValue() const;
  int32_t Value() const { return GetValue(); }
  // Writes the value, held in the bounds, as the text.
  void SetValue(int32_t value);
  int32_t CheckValue(int32_t value) const;

  bool IsValidChar(char c) const override;

 public slots:
  void UpClick() override;
  void DownClick() override;

 protected:
  QString FilterText(const QString& text) const override;
  bool KeyPress(char& c) override;
  void FocusLeft() override;

 private:
  bool BoundsActive() const { return minValue_ != maxValue_; }

  int32_t minValue_ = 0;
  int32_t maxValue_ = 0;
  int32_t increment_ = 1;
};

}  // namespace ovr
