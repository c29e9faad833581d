/*
 * Implements the spin edits' number handling as free functions over QString and the locale
 * settings. Texts are filtered character by character and read with the platform conversions;
 * out-of-range input is mapped to the nearest representable end rather than rejected. A decimal
 * edit uses SettleFloat, then FloatSpinText: the value is bounded and rounded, and then its
 * formatted text is checked against the bounds again.
 */
#include "controls/SpinValue.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/NumberText.h"
#include "platform/qt/QtText.h"

namespace ovr {
namespace {

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Equal bounds, including the default 0 and 0, switch bounding off.
bool BoundsActive(double minValue, double maxValue) { return minValue != maxValue; }

// NaN becomes 0 and an infinity becomes the largest finite double of its sign, so later arithmetic
// and formatting see finite values.
double SaturateFinite(double value) {
  if (std::isnan(value)) return 0.0;
  if (value > std::numeric_limits<double>::max()) return std::numeric_limits<double>::max();
  if (value < -std::numeric_limits<double>::max()) return -std::numeric_limits<double>::max();
  return value;
}

// Whether the text has the shape of a decimal number: optional sign, digits, optional separator and digits.
bool HasNumberShape(const QString& text, QChar separator) {
  int i = 0;
  if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
  int digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == separator) {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  return digits > 0 && i == text.size();
}

}  // namespace

QString FilterIntegerText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (IsDigit(c) || c == QLatin1Char('-')) out.append(c);
  }
  return out;
}

std::optional<int32_t> ReadIntegerText(const QString& text) {
  const bool negative = text.startsWith(QLatin1Char('-'));
  const QString digits = negative ? text.mid(1) : text;
  // A '-' anywhere but first, or nothing after it, is not a number: "-" and "1-2" give no value.
  if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) return std::nullopt;
  int32_t value = 0;
  if (TryStrToInt(ToAnsi(text), value)) return value;
  // Only the range can fail a well-formed text.
  return negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
}

int32_t CheckIntegerBounds(int32_t value, int32_t minValue, int32_t maxValue) {
  if (minValue == maxValue) return value;
  if (value < minValue) return minValue;
  if (value > maxValue) return maxValue;
  return value;
}

int32_t StepInteger(int32_t value, int64_t delta) {
  int64_t sum = 0;
  // Example: 2147483647 plus 1 sums to 2147483648 in 64 bits and is clamped back to 2147483647;
  // only a delta near the 64-bit ends saturates the sum first.
  if (__builtin_add_overflow(static_cast<int64_t>(value), delta, &sum)) {
    sum = delta > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

QString FilterFloatText(const QString& text, char decimalSeparator) {
  const QChar sep = ToQString(AnsiString(1, decimalSeparator)).at(0);
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (IsDigit(c) || c == QLatin1Char('+') || c == QLatin1Char('-') || c == sep) out.append(c);
  }
  return out;
}

std::optional<double> ReadFloatText(const QString& text, const FormatSettings& fs) {
  double value = 0.0;
  if (TryStrToFloat(ToAnsi(text), value, fs)) return SaturateFinite(value);
  const QChar sep = ToQString(AnsiString(1, fs.DecimalSeparator)).at(0);
  if (!HasNumberShape(text, sep)) return std::nullopt;
  // A well-formed number the conversion refused is beyond the range of a double: saturate when its whole part
  // is not zero; otherwise it is too small to tell from zero.
  const bool negative = text.startsWith(QLatin1Char('-'));
  const QString body = text.mid(text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')) ? 1 : 0);
  const QString whole = body.section(sep, 0, 0);
  const bool large = std::any_of(whole.begin(), whole.end(), [](QChar c) { return c != QLatin1Char('0'); });
  if (!large) return negative ? -0.0 : 0.0;
  return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
}

double CheckFloatBounds(double value, double minValue, double maxValue) {
  if (!BoundsActive(minValue, maxValue)) return value;
  if (value < minValue) return minValue;
  if (value > maxValue) return maxValue;
  return value;
}

double StepFloat(double value, double increment) { return SaturateFinite(value + increment); }

double RoundToGrid(double value, double grid) {
  if (!(grid > 0.0)) return value;
  // Halves go away from zero: 2.5 on grid 1 gives trunc(3.0) = 3, and -2.5 gives -3. A NaN grid
  // also fails the test above.
  const double q = value > 0.0 ? value / grid + 0.5 : value / grid - 0.5;
  return SaturateFinite(std::trunc(q) * grid);
}

double SettleFloat(double value, const FloatSpinLimits& limits) {
  double v = CheckFloatBounds(value, limits.minValue, limits.maxValue);
  v = RoundToGrid(v, limits.roundValue);
  // The second check catches a multiple past a bound: with bounds 0..10 and grid 4, value 10
  // rounds to 12 and returns to 10.
  return CheckFloatBounds(v, limits.minValue, limits.maxValue);
}

// Example: precision 25 shows 18 decimals; -1 shows 2.
int ShownDecimals(int precision) { return precision < 0 ? 2 : std::min(precision, 18); }

QString FloatSpinText(double value, const FloatSpinLimits& limits, const FormatSettings& fs) {
  const int decimals = ShownDecimals(limits.precision);
  const auto fixed = [&](double v) { return FloatToStrFixed(v, decimals, fs); };
  const auto read = [&](const AnsiString& t) {
    double v = 0.0;
    return TryStrToFloat(t, v, fs) ? v : 0.0;
  };
  AnsiString text = fixed(value);
  if (!BoundsActive(limits.minValue, limits.maxValue)) return ToQString(text);
  const double unit = std::pow(10.0, -decimals);
  // The bounds are compared with the value as its text reads back, because fixed formatting can
  // round it past a bound.
  const double shown = read(text);
  AnsiString inside;
  if (shown > limits.maxValue) {
    inside = fixed(limits.maxValue);
    // Example: with max 1.007 at two decimals, the bound formats as 1.01, which is above it, so
    // one unit is taken off and 1.00 is shown.
    if (read(inside) > limits.maxValue) inside = fixed(read(inside) - unit);
  } else if (shown < limits.minValue) {
    inside = fixed(limits.minValue);
    if (read(inside) < limits.minValue) inside = fixed(read(inside) + unit);
  } else {
    return ToQString(text);
  }
  // No text of that many decimals lies between the bounds: keep the nearest one.
  const double v = read(inside);
  if (v < limits.minValue || v > limits.maxValue) return ToQString(text);
  return ToQString(inside);
}

}  // namespace ovr
