/*
 * Expands a printf-like format string against a list of typed arguments. Format walks the string
 * once, copying plain bytes and turning "%%" into "%". For each specifier it reads an optional
 * index, a '-' flag, a width and a precision, takes one argument, and converts it by type letter
 * with the helpers above. It then pads the result to the width. A cursor shared by all specifiers
 * picks the next argument, and an index moves that cursor.
 */
#include "platform/Format.h"

#include <cmath>
#include <cstdlib>

#include "platform/DecimalDigits.h"
#include "platform/Exceptions.h"
#include "platform/NumberText.h"

namespace ovr {
namespace {

// Every failure of Format ends here, with the whole format string in the message rather than the
// offending specifier.
[[noreturn]] void Invalid(const AnsiString& format) {
  throw EConvertError("Format '" + format + "' invalid or incompatible with argument");
}

// Only reached for non-finite values: NaN gives "NAN", any other value its signed infinity.
AnsiString FloatSpecial(double v) {
  if (std::isnan(v)) return "NAN";
  return v < 0 ? "-INF" : "INF";
}

// "-d.ddddE+ddd": `precision` significant digits, exponent with its sign and at least three digits.
AnsiString ExponentText(double v, int precision, char sep) {
  if (!std::isfinite(v)) return FloatSpecial(v);
  // Clamping to at least 1 guarantees digits[0] below; resize pads a shorter digit string with
  // zeros or cuts a longer one to exactly `precision`.
  if (precision < 1) precision = 1;
  if (precision > 18) precision = 18;
  const DecimalDigits d = ToDecimalDigits(v, precision, 9999);
  std::string digits = d.digits;
  digits.resize(static_cast<size_t>(precision), '0');
  // The first digit stands before the separator, so the exponent is one below d.exponent: digits
  // "12345" with exponent 3 at precision 5 give "1.2345E+002"; zero always shows exponent 0.
  const int e = d.IsZero() ? 0 : d.exponent - 1;
  std::string out = d.negative ? "-" : "";
  out.push_back(digits[0]);
  if (precision > 1) {
    out.push_back(sep);
    out.append(digits, 1);
  }
  std::string exp = std::to_string(std::abs(e));
  // Padded to three digits (2 becomes "002") but never cut, so 1234 stays four digits.
  if (exp.size() < 3) exp.insert(0, 3 - exp.size(), '0');
  out += e < 0 ? "E-" : "E+";
  return out + exp;
}

AnsiString FixedOrNumber(double v, int decimals, const FormatSettings& fs, bool grouped) {
  if (!std::isfinite(v)) return FloatSpecial(v);
  // Format never passes negative decimals, since its precision is at least 0 or defaults to 2; a
  // zero thousand separator turns grouping off.
  if (decimals > 18) decimals = 18;
  const DecimalDigits d = ToDecimalDigits(v, 15, decimals);
  return (d.negative ? "-" : "") + FixedText(d, decimals, fs.DecimalSeparator, grouped ? fs.ThousandSeparator : 0);
}

// Width counts bytes; text already that wide or wider comes back unchanged, never truncated.
AnsiString Pad(AnsiString text, int width, bool left) {
  if (width > static_cast<int>(text.size())) {
    const size_t fill = static_cast<size_t>(width) - text.size();
    if (left) text.append(fill, ' ');
    else text.insert(0, fill, ' ');
  }
  return text;
}

}  // namespace

AnsiString Format(const AnsiString& format, const std::vector<FormatArg>& args, const FormatSettings& fs) {
  AnsiString out;
  size_t next = 0;  // the argument the next unindexed specifier takes
  const size_t n = format.size();
  size_t i = 0;
  auto takeArg = [&]() -> const FormatArg& {
    if (next >= args.size()) Invalid(format);
    return args[next++];
  };
  // A number of the specifier: digits, or "*" for the next argument (an integer); -1 when absent.
  auto number = [&]() -> long long {
    // A "*" consumes an argument for the number itself, before the one the specifier converts, so
    // "%*d" with (5, 42) pads 42 to width 5.
    if (i < n && format[i] == '*') {
      ++i;
      const FormatArg& a = takeArg();
      if (!a.IsInteger()) Invalid(format);
      return a.Integer();
    }
    if (i >= n || format[i] < '0' || format[i] > '9') return -1;
    long long v = 0;
    for (; i < n && format[i] >= '0' && format[i] <= '9'; ++i) {
      v = v * 10 + (format[i] - '0');
      if (v > 1000000) Invalid(format);  // no sane width
    }
    return v;
  };
  while (i < n) {
    const char c = format[i++];
    if (c != '%') {
      out.push_back(c);
      continue;
    }
    if (i < n && format[i] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    // %[index:][-][width][.precision]type
    long long first = number();
    // After an index the cursor jumps there and later unindexed specifiers continue from it; an
    // empty index ("%:d") means 0, and an index past the end fails in takeArg.
    if (i < n && format[i] == ':') {
      ++i;
      if (first < 0) first = 0;
      next = static_cast<size_t>(first);
      first = -1;
    } else if (first >= 0) {
      // it was the width
    }
    bool left = false;
    long long width = first;
    // The '-' flag is only looked for when no number came first: in "%5-d" the '-' is read as the
    // type letter and rejected.
    if (width < 0) {
      if (i < n && format[i] == '-') {
        left = true;
        ++i;
      }
      width = number();
    }
    // Still negative here means absent, or a negative "*" value with no digits after it; either
    // pads nothing.
    if (width < 0) width = 0;
    long long precision = -1;
    if (i < n && format[i] == '.') {
      ++i;
      precision = number();
      // A bare "." means precision 0, so "%.s" yields empty text.
      if (precision < 0) precision = 0;
    }
    if (i >= n) Invalid(format);
    // OR-ing 0x20 lower-cases ASCII letters, so "%S" and "%s" convert alike.
    const char type = static_cast<char>(format[i++] | 0x20);  // lower case
    // Checked here because a "*" value never passes through number's digit limit.
    if (width > 1000000 || precision > 1000000) Invalid(format);
    const FormatArg& a = takeArg();
    AnsiString text;
    switch (type) {
      case 'd': {
        if (!a.IsInteger()) Invalid(format);
        const int64_t v = a.Integer();
        // Negating through uint64_t keeps INT64_MIN representable; precision pads before the sign
        // goes on, so -5 at precision 3 gives "-005".
        AnsiString digits = v < 0 ? std::to_string(-static_cast<uint64_t>(v)) : std::to_string(v);
        if (precision > static_cast<long long>(digits.size()))
          digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
        text = (v < 0 ? "-" : "") + digits;
        break;
      }
      case 'u': {
        if (!a.IsInteger()) Invalid(format);
        const int64_t v = a.Integer();
        // A negative value in 32-bit range shows as its 32-bit unsigned pattern (-1 gives
        // "4294967295"); a lower one is reinterpreted as 64 bits.
        const uint64_t u = (v < 0 && v >= INT32_MIN) ? static_cast<uint64_t>(static_cast<uint32_t>(v))
                                                     : static_cast<uint64_t>(v);
        text = std::to_string(u);
        if (precision > static_cast<long long>(text.size()))
          text.insert(0, static_cast<size_t>(precision) - text.size(), '0');
        break;
      }
      case 'x': {
        if (!a.IsInteger()) Invalid(format);
        const int64_t v = a.Integer();
        // The same 32-bit range test as %u picks the 32-bit hexadecimal form for negative values.
        text = (v < 0 && v >= INT32_MIN) ? IntToHex32(static_cast<int32_t>(v), 1) : IntToHex(v, 1);
        if (precision > static_cast<long long>(text.size()))
          text.insert(0, static_cast<size_t>(precision) - text.size(), '0');
        break;
      }
      // Each float type rejects integer arguments; defaults are 15 digits for %e and %g, 2
      // decimals for %f, %n and %m.
      case 'e':
        if (!a.IsFloat()) Invalid(format);
        text = ExponentText(a.Float(), precision < 0 ? 15 : static_cast<int>(precision), fs.DecimalSeparator);
        break;
      case 'f':
        if (!a.IsFloat()) Invalid(format);
        text = FixedOrNumber(a.Float(), precision < 0 ? 2 : static_cast<int>(precision), fs, false);
        break;
      case 'n':
      case 'm':
        if (!a.IsFloat()) Invalid(format);
        text = FixedOrNumber(a.Float(), precision < 0 ? 2 : static_cast<int>(precision), fs, true);
        break;
      case 'g':
        if (!a.IsFloat()) Invalid(format);
        text = FloatToStrGeneral(a.Float(), precision < 0 ? 15 : static_cast<int>(precision), fs);
        break;
      case 's':
        if (!a.IsString()) Invalid(format);
        text = a.String();
        // Precision cuts the text to at most that many bytes.
        if (precision >= 0 && precision < static_cast<long long>(text.size())) text.resize(static_cast<size_t>(precision));
        break;
      default:
        Invalid(format);
    }
    // Padding comes after conversion, so spaces go outside any zeros from precision.
    out += Pad(std::move(text), static_cast<int>(width), left);
  }
  return out;
}

}  // namespace ovr
