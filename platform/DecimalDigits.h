#pragma once
// The decimal digits of a double, rounded the way the class library rounds number texts: the value's
// first 18 significant digits, then halves away from zero at the wanted place. Shared by the number
// formatters (FloatToStr, FormatFloat, Format).
#include <string>

namespace ovr {

struct DecimalDigits {
  bool negative = false;
  std::string digits;  // significant digits, no leading or trailing zeros; empty for zero
  int exponent = 0;    // the value is 0.d1d2d3... x 10^exponent (the count of digits before the point)
  bool IsZero() const { return digits.empty(); }
};

// `value` (finite) rounded to at most `precision` significant digits (1 to 18) and at most `decimals`
// digits after the point.
DecimalDigits ToDecimalDigits(double value, int precision, int decimals);

// Texts of rounded digits (no sign). `sep` is the decimal separator, `thousands` the grouping separator
// or 0 for none.
// General: fixed notation when the value has at most `precision` digits before the point and is not
// below 1E-5, else "d.dddE-n" (exponent without leading zeros, "-" only when negative); no trailing zeros.
std::string GeneralText(const DecimalDigits& d, int precision, char sep);
// Fixed notation with exactly `decimals` decimals.
std::string FixedText(const DecimalDigits& d, int decimals, char sep, char thousands);
// Groups an integer digit string by three with `thousands`.
std::string GroupThousands(const std::string& intDigits, char thousands);

}  // namespace ovr
