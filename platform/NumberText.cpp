/*
 * Parses and formats numbers for the class library's text conversions. Integer text goes through
 * ParseInteger with the bit width of the target type, so the 32- and 64-bit entry points share one
 * grammar. Float text goes through ParseFloat, which checks the grammar itself, rewrites the
 * accepted text with '.' as the point and hands it to strtod_l under the C locale, so the process
 * locale never changes the result. The Str* functions throw EConvertError, the *Def functions
 * return the default, and the Try* functions return false and leave their output untouched.
 */
#include "platform/NumberText.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/DecimalDigits.h"
#include "platform/Exceptions.h"

namespace ovr {
namespace {

// Only space and tab count as blanks; a newline or other whitespace makes the text invalid.
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Integer text: optional blanks, optional sign, then decimal digits, or "$" / "0x" / "0X" and hexadecimal
// digits. Decimal values must lie in [min, max]; hexadecimal ones may use all `bits` bits and are taken as
// their two's complement (0xFFFFFFFF is -1 for 32 bits). Nothing may follow the digits.
bool ParseInteger(const AnsiString& text, int bits, int64_t& out) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && IsSpace(text[i])) ++i;
  bool negative = false;
  // The sign comes before any hexadecimal prefix, so "-$10" gives -16 but "$-10" fails.
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Every bit of the width set, e.g. 0xFFFFFFFF for 32 bits.
  const uint64_t mask = bits == 64 ? ~uint64_t{0} : ((uint64_t{1} << bits) - 1);
  bool hex = false;
  if (i < n && text[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // Empty text, or a sign or prefix with no digits after it, fails: "", "-", "$", "0x".
  if (i >= n) return false;
  uint64_t v = 0;
  if (hex) {
    for (; i < n; ++i) {
      const int h = HexValue(text[i]);
      if (h < 0) return false;
      // Checked before shifting, so for 32 bits a ninth significant digit fails, while leading
      // zeros cost nothing because v stays 0.
      if (v > (mask >> 4)) return false;  // more bits than the type holds
      v = (v << 4) | static_cast<uint64_t>(h);
    }
    // Two's complement of the type's width.
    int64_t s;
    if (bits == 64) {
      s = static_cast<int64_t>(v);
    } else {
      // The top bit of the width marks a negative value: "$FFFFFFFF" gives v = 4294967295, minus
      // mask 4294967295, minus 1, which is -1.
      s = (v & (uint64_t{1} << (bits - 1))) ? static_cast<int64_t>(v) - static_cast<int64_t>(mask) - 1
                                            : static_cast<int64_t>(v);
    }
    if (negative) {
      // The most negative value has no positive counterpart, so "-$80000000" fails for 32 bits;
      // "-$FFFFFFFF" gives 1.
      if (s == (bits == 64 ? std::numeric_limits<int64_t>::min() : -(int64_t{1} << (bits - 1)))) return false;
      s = -s;
    }
    out = s;
    return true;
  }
  // For 32 bits this is 2147483647, or 2147483648 with a minus sign, so the int32 minimum is
  // accepted.
  const uint64_t limit = (uint64_t{1} << (bits - 1)) - (negative ? 0 : 1);  // |min| or max
  for (; i < n; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    const auto digit = static_cast<uint64_t>(c - '0');
    // Tested before multiplying so v never passes limit: in "2147483648" the last step has v =
    // 214748364 > (2147483647 - 8) / 10 = 214748363 and fails; with a minus sign the bound is
    // 214748364 and it passes.
    if (v > (limit - digit) / 10) return false;
    v = v * 10 + digit;
  }
  // Negated in unsigned arithmetic, since the magnitude 2^63 of the int64 minimum has no signed
  // positive form.
  out = negative ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
  return true;
}

locale_t CLocale() {
  // Made once on the first call and kept for the process; with it strtod_l always reads '.' as the
  // point.
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return loc;
}

// Strict float text with the decimal separator `sep` (or any of `seps`): blanks, sign, digits with at most
// one separator (at least one digit), optional exponent, blanks.
bool ParseFloat(const AnsiString& text, const char* seps, double& value) {
  std::string norm;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && IsSpace(text[i])) ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) norm.push_back(text[i++]);
  int digits = 0;
  bool point = false;
  for (; i < n; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      norm.push_back(c);
      ++digits;
    } else if (!point && c != 0 && std::string_view(seps).find(c) != std::string_view::npos) {
      norm.push_back('.');
      point = true;
    } else {
      break;
    }
  }
  // At least one mantissa digit: "5." and ".5" pass, "." fails, and "inf" or "nan" never reach
  // strtod_l.
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    norm.push_back('e');
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) norm.push_back(text[i++]);
    int expDigits = 0;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i, ++expDigits) norm.push_back(text[i]);
    // "1e" and "1e+" fail.
    if (expDigits == 0) return false;
  }
  while (i < n && IsSpace(text[i])) ++i;
  if (i != n) return false;
  errno = 0;
  char* end = nullptr;
  const double v = strtod_l(norm.c_str(), &end, CLocale());
  if (end != norm.c_str() + norm.size()) return false;
  // "1e400" gives infinity and is refused.
  if (!std::isfinite(v)) return false;  // overflow
  value = v;                             // an underflow gives 0 or a denormal
  return true;
}

[[noreturn]] void ThrowInt(const AnsiString& text) {
  throw EConvertError("'" + text + "' is not a valid integer value");
}

[[noreturn]] void ThrowFloat(const AnsiString& text) {
  throw EConvertError("'" + text + "' is not a valid floating point value");
}

AnsiString SpecialText(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

}  // namespace

AnsiString IntToStr(int64_t value) { return std::to_string(value); }

AnsiString IntToHex(int64_t value, int digits) {
  static const char kHex[] = "0123456789ABCDEF";
  // A negative value shows as 64-bit two's complement: -1 gives sixteen "F".
  auto v = static_cast<uint64_t>(value);
  AnsiString out;
  // A do loop, so zero still gives "0".
  do {
    out.insert(out.begin(), kHex[v & 0xF]);
    v >>= 4;
  } while (v);
  // Padding never cuts digits off: IntToHex(255, 4) gives "00FF", IntToHex(4096, 2) gives "1000".
  if (digits > 32) digits = 32;
  if (static_cast<int>(out.size()) < digits) out.insert(0, static_cast<size_t>(digits) - out.size(), '0');
  return out;
}

AnsiString IntToHex32(int32_t value, int digits) {
  // Going through uint32_t keeps the width at 32 bits: -1 gives "FFFFFFFF".
  return IntToHex(static_cast<int64_t>(static_cast<uint32_t>(value)), digits);
}

bool TryStrToInt(const AnsiString& text, int32_t& value) {
  int64_t v;
  if (!ParseInteger(text, 32, v)) return false;
  // ParseInteger with 32 bits has already kept the value in int32 range, so the narrowing is
  // exact.
  value = static_cast<int32_t>(v);
  return true;
}

int32_t StrToInt(const AnsiString& text) {
  int32_t v;
  if (!TryStrToInt(text, v)) ThrowInt(text);
  return v;
}

int32_t StrToIntDef(const AnsiString& text, int32_t def) {
  int32_t v;
  return TryStrToInt(text, v) ? v : def;
}

bool TryStrToInt64(const AnsiString& text, int64_t& value) { return ParseInteger(text, 64, value); }

int64_t StrToInt64(const AnsiString& text) {
  int64_t v;
  if (!TryStrToInt64(text, v)) ThrowInt(text);
  return v;
}

int64_t StrToInt64Def(const AnsiString& text, int64_t def) {
  int64_t v;
  return TryStrToInt64(text, v) ? v : def;
}

bool TryStrToFloat(const AnsiString& text, double& value, const FormatSettings& fs) {
  // The trailing 0 ends the separator list after the one character.
  const char seps[2] = {fs.DecimalSeparator, 0};
  return ParseFloat(text, seps, value);
}

double StrToFloat(const AnsiString& text, const FormatSettings& fs) {
  double v;
  if (!TryStrToFloat(text, v, fs)) ThrowFloat(text);
  return v;
}

double StrToFloatDef(const AnsiString& text, double def, const FormatSettings& fs) {
  double v;
  return TryStrToFloat(text, v, fs) ? v : def;
}

bool TryStrToFloatAnySeparator(const AnsiString& text, double& value) { return ParseFloat(text, ".,", value); }

AnsiString FloatToStr(double value, const FormatSettings& fs) { return FloatToStrGeneral(value, 15, fs); }

AnsiString FloatToStrGeneral(double value, int digits, const FormatSettings& fs) {
  // Infinities and NaN skip the digit conversion.
  if (!std::isfinite(value)) return SpecialText(value);
  if (digits < 1) digits = 1;
  if (digits > 18) digits = 18;
  const DecimalDigits d = ToDecimalDigits(value, digits, 9999);
  return (d.negative ? "-" : "") + GeneralText(d, digits, fs.DecimalSeparator);
}

AnsiString FloatToStrFixed(double value, int decimals, const FormatSettings& fs) {
  if (!std::isfinite(value)) return SpecialText(value);
  if (decimals < 0) decimals = 0;
  if (decimals > 18) decimals = 18;
  const DecimalDigits d = ToDecimalDigits(value, 15, decimals);
  return (d.negative ? "-" : "") + FixedText(d, decimals, fs.DecimalSeparator, 0);
}

int64_t RoundHalfEven(double value) {
  // NaN has no nearest integer and gives 0.
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 9223372036854775807.0;  // 2^63
  // Values at or above 2^63 clamp to the maximum, below -2^63 to the minimum; -2^63 itself is
  // representable and goes on.
  if (value >= kLimit) return std::numeric_limits<int64_t>::max();
  if (value < -kLimit) return std::numeric_limits<int64_t>::min();
  double r = std::floor(value);
  const double diff = value - r;  // exact for every double
  // A half goes to the even neighbour: 2.5 has floor 2, diff 0.5, 2 is even and stays; 3.5 gives
  // 4; -2.5 has floor -3, fmod gives -1, so the result is -2.
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  if (r >= kLimit) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(r);
}

}  // namespace ovr
