/*
 * Turns a double into rounded decimal digits and lays them out as text. ToDecimalDigits takes 18
 * significant digits from "%.17e", rounds them half away from zero at the tighter of the precision
 * and decimals limits, and strips trailing zeros. GeneralText and FixedText place those digits
 * around the decimal separator, and FixedText groups the integer part through GroupThousands.
 */
#include "platform/DecimalDigits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ovr {

DecimalDigits ToDecimalDigits(double value, int precision, int decimals) {
  DecimalDigits d;
  if (value == 0.0 || !std::isfinite(value)) return d;
  if (precision < 1) precision = 1;
  if (precision > 18) precision = 18;
  // 18 significant digits of the exact binary value: "d.ddddddddddddddddde+XXX"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17e", std::fabs(value));
  std::string digits;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits.push_back(*p);
  const int exp10 = (*p == 'e') ? std::atoi(p + 1) : 0;
  // Turns d.ddd x 10^exp10 into 0.dddd x 10^exponent. For example, "1.23e+02" gives exponent 3.
  int exponent = exp10 + 1;

  // Keep n digits, rounding half away from zero on the next one.
  const long long wanted = static_cast<long long>(exponent) + decimals;
  // n is the number of significant digits kept. For 123.456 with precision 15 and decimals 2,
  // wanted is 5, giving "12346". When n is 0 nothing is kept, but a next digit of 5 or more rounds
  // up to a lone "1": 0.6 with 0 decimals becomes 1.
  const long long n = wanted < precision ? wanted : precision;
  if (n < 0) return d;
  if (n < static_cast<long long>(digits.size())) {
    const bool up = digits[static_cast<size_t>(n)] >= '5';
    digits.resize(static_cast<size_t>(n));
    if (up) {
      int i = static_cast<int>(n) - 1;
      while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
      if (i >= 0) {
        ++digits[static_cast<size_t>(i)];
      } else {
        digits.insert(digits.begin(), '1');
        ++exponent;
      }
    }
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (digits.empty()) return d;
  d.negative = value < 0;
  d.digits = digits;
  d.exponent = exponent;
  return d;
}

std::string GroupThousands(const std::string& intDigits, char thousands) {
  if (!thousands || intDigits.size() <= 3) return intDigits;
  std::string out;
  const size_t n = intDigits.size();
  for (size_t i = 0; i < n; ++i) {
    out.push_back(intDigits[i]);
    const size_t left = n - 1 - i;
    // Inserts a separator wherever a multiple of three digits remains to the right, so "1234567"
    // becomes "1,234,567".
    if (left > 0 && left % 3 == 0) out.push_back(thousands);
  }
  return out;
}

std::string GeneralText(const DecimalDigits& d, int precision, char sep) {
  if (d.IsZero()) return "0";
  std::string out;
  // Uses exponent notation when there are more than `precision` integer digits or the value is
  // below 0.00001. For example, 0.00001 (exponent -4) stays fixed, 0.000001 gives "1E-6", and
  // 1.5e20 at precision 15 gives "1.5E20".
  if (d.exponent > precision || d.exponent < -4) {
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) {
      out.push_back(sep);
      out.append(d.digits, 1);
    }
    const int e = d.exponent - 1;
    out += "E";
    if (e < 0) out += "-";
    out += std::to_string(std::abs(e));
    return out;
  }
  if (d.exponent <= 0) {
    out = "0";
    out.push_back(sep);
    out.append(static_cast<size_t>(-d.exponent), '0');
    out += d.digits;
    return out;
  }
  const size_t intLen = static_cast<size_t>(d.exponent);
  // Whole numbers are padded with zeros: digits "12" with exponent 4 give "1200".
  if (d.digits.size() <= intLen) return d.digits + std::string(intLen - d.digits.size(), '0');
  out = d.digits.substr(0, intLen);
  out.push_back(sep);
  out.append(d.digits, intLen);
  return out;
}

std::string FixedText(const DecimalDigits& d, int decimals, char sep, char thousands) {
  std::string intPart;
  std::string frac;
  if (d.exponent <= 0) {
    intPart = "0";
    frac.assign(static_cast<size_t>(-d.exponent), '0');
    frac += d.digits;
  } else {
    const size_t intLen = static_cast<size_t>(d.exponent);
    if (d.digits.size() <= intLen) {
      intPart = d.digits + std::string(intLen - d.digits.size(), '0');
    } else {
      intPart = d.digits.substr(0, intLen);
      frac = d.digits.substr(intLen);
    }
  }
  if (d.IsZero()) intPart = "0";
  if (decimals < 0) decimals = 0;
  // Pads the fraction with zeros, or cuts it, to exactly `decimals` digits.
  frac.resize(static_cast<size_t>(decimals), '0');
  std::string out = GroupThousands(intPart, thousands);
  if (decimals > 0) {
    out.push_back(sep);
    out += frac;
  }
  return out;
}

}  // namespace ovr
