#pragma once
// The class library's printf-like Format: "%s", "%d", "%x", "%f", "%e", "%g", "%n", "%m", "%u",
// index-addressed "%0:S", "%1:d" (later unindexed specifiers go on from there), width and precision
// "%3.1F", "%-5d", "%*d", "%%". Conversion letters are not case-sensitive. Numbers use the locale's
// decimal and thousands separators and round halves away from zero like FormatFloat.
// %d %u %x take integers (precision: least digits; %u and %x show a negative 32-bit value as unsigned);
// %f (2 decimals by default), %n and %m (grouped, 2 decimals; no currency symbol) take floats, as do
// %e ("1.23450000000000E+003", 15 digits by default) and %g (general format, 15 digits by default);
// %s takes a text (precision: most characters). An integer is not a float here, nor the reverse.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/AnsiString.h"
#include "platform/FormatSettings.h"

namespace ovr {

class FormatArg {
 public:
  FormatArg(int v) : v_(static_cast<int64_t>(v)) {}
  FormatArg(unsigned v) : v_(static_cast<int64_t>(v)) {}
  FormatArg(long v) : v_(static_cast<int64_t>(v)) {}
  FormatArg(long long v) : v_(static_cast<int64_t>(v)) {}
  FormatArg(unsigned long v) : v_(static_cast<int64_t>(v)) {}
  FormatArg(double v) : v_(v) {}
  FormatArg(float v) : v_(static_cast<double>(v)) {}
  FormatArg(const char* v) : v_(AnsiString(v ? v : "")) {}
  FormatArg(const AnsiString& v) : v_(v) {}

  bool IsInteger() const { return std::holds_alternative<int64_t>(v_); }
  bool IsFloat() const { return std::holds_alternative<double>(v_); }
  bool IsString() const { return std::holds_alternative<AnsiString>(v_); }
  int64_t Integer() const { return std::get<int64_t>(v_); }
  double Float() const { return std::get<double>(v_); }
  const AnsiString& String() const { return std::get<AnsiString>(v_); }

 private:
  std::variant<int64_t, double, AnsiString> v_;
};

// Raises EConvertError on a malformed format, a missing argument or an argument of the wrong kind
// ("Format '%s' invalid or incompatible with argument").
AnsiString Format(const AnsiString& format, const std::vector<FormatArg>& args,
                  const FormatSettings& fs = GetFormatSettings());

}  // namespace ovr
