#pragma once
// Entry field for decimal numbers: a text field with up/down buttons, optional bounds (active only when
// MinValue differs from MaxValue), a step, the number of decimals shown, an optional rounding grid, and
// OnNewValue, which tells the owner that the user has settled on a value (Enter, a step, leaving the field
// after a change). Numbers are written and read with the locale's decimal separator.
#include "controls/SpinEditBase.h"

namespace ovr {

class TCSpinEditFloat : public SpinEditBase {
  Q_OBJECT

 public:
  explicit TCSpinEditFloat(QWidget* parent = nullptr);

  // Setting a bound or the step stores the number only.
  double MinValue() const { return minValue_; }
  void SetMinValue(double value) { minValue_ = value; }
  double MaxValue() const { return maxValue_; }
  void SetMaxValue(double value) { maxValue_ = value; }
  double Increment() const { return increment_; }
  void SetIncrement(double value) { increment_ = value; }
  // Setting the decimals shown or the rounding grid to a new value rewrites the current value at once.
  int Precision() const { return precision_; }
  void SetPrecision(int precision);
  double RoundValue() const { return roundValue_; }
  void SetRoundValue(double roundValue);

  // The text read as a number; 0 when it is not one.
  double GetValue() const;
  double Value() const { return GetValue(); }
  // Writes the value held in the bounds and rounded to the grid, with Precision decimals.
  void SetValue(double value);
  double CheckValue(double value) const;

  // The text changed since the last OnNewValue.
  bool Edited() const { return edited_; }

  bool IsValidChar(char c) const override;

 public slots:
  void UpClick() override;
  void DownClick() override;

 signals:
  void OnNewValue(QObject* sender);

 protected:
  QString FilterText(const QString& text) const override;
  void TextChanged() override { edited_ = true; }
  bool KeyDown(QKeyEvent* event) override;
  bool KeyPress(char& c) override;
  void FocusLeft() override;

 private:
  bool BoundsActive() const { return minValue_ != maxValue_; }
  void NewValue();

  bool decimalKey_ = false;  // the last key pressed down was the keypad's decimal key
  double minValue_ = 0.0;
  double maxValue_ = 0.0;
  int precision_ = 2;
  double roundValue_ = 0.0;
  double increment_ = 1.0;
  bool edited_ = false;
};

}  // namespace ovr
