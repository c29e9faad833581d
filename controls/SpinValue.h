#pragma once
// The computations behind the spin edits: the text filters, reading a text as a number, bounds, steps and the
// rounding and formatting of decimal values. Bounds are active only when the lower and upper bound differ.
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/FormatSettings.h"

namespace ovr {

// Keeps, in their order, only the digits and every '-'.
QString FilterIntegerText(const QString& text);
// The text as a decimal integer with an optional leading '-'. A number beyond the 32-bit range gives the nearest
// end of the range. No value when the text is not a number (empty, a lone '-', a misplaced sign).
std::optional<int32_t> ReadIntegerText(const QString& text);
int32_t CheckIntegerBounds(int32_t value, int32_t minValue, int32_t maxValue);
// value + delta, held inside the 32-bit range.
int32_t StepInteger(int32_t value, int64_t delta);

// Keeps, in their order, only '+', '-', the decimal separator and the digits.
QString FilterFloatText(const QString& text, char decimalSeparator);
// The text as a decimal number written with the locale's separator. A number beyond the range of a double gives
// the largest finite one of its sign. No value when the text is not a number.
std::optional<double> ReadFloatText(const QString& text, const FormatSettings& fs);
double CheckFloatBounds(double value, double minValue, double maxValue);
// value + increment, held finite.
double StepFloat(double value, double increment);
// The nearest multiple of `grid`, halves away from zero; `grid` <= 0: the value unchanged.
double RoundToGrid(double value, double grid);

struct FloatSpinLimits {
  double minValue = 0.0;
  double maxValue = 0.0;
  double roundValue = 0.0;  // rounding grid, 0 or less: none
  int precision = 2;        // decimals shown; a negative number shows two
};

// The value a decimal spin edit settles on when it is written: held in the bounds, rounded to the grid, and held
// in the bounds again (rounding never carries it past a bound).
double SettleFloat(double value, const FloatSpinLimits& limits);
// The text of a settled value: fixed notation with the decimals of `precision`, the locale's decimal separator,
// no grouping. With active bounds, a text whose last decimal would round past a bound shows the nearest text
// inside them instead.
QString FloatSpinText(double value, const FloatSpinLimits& limits, const FormatSettings& fs);
// The number of decimals shown for a precision (two for a negative precision, at most 18).
int ShownDecimals(int precision);

}  // namespace ovr
