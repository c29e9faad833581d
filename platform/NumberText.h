#pragma once
// Number <-> text conversions of the class library. Every number text of the program goes through these,
// with the locale's separators of FormatSettings (passed in, or the process-wide one).
#include <cstdint>
#include <string>

#include "platform/AnsiString.h"
#include "platform/FormatSettings.h"

namespace ovr {

AnsiString IntToStr(int64_t value);
// Upper-case hexadecimal, at least `digits` digits (zero-padded); negative values as their two's complement
// of the width of the type (32-bit for int32_t).
AnsiString IntToHex(int64_t value, int digits);
AnsiString IntToHex32(int32_t value, int digits);

// Strict decimal integer: optional blanks before, optional sign, digits, nothing after. Also the
// hexadecimal forms "$1F", "0x1F", "0X1F" (sign allowed before them), which may use every bit of the type
// ("$FFFFFFFF" is -1). Out of range or not a number: EConvertError ("'x' is not a valid integer value").
int32_t StrToInt(const AnsiString& text);
bool TryStrToInt(const AnsiString& text, int32_t& value);
int32_t StrToIntDef(const AnsiString& text, int32_t def);
int64_t StrToInt64(const AnsiString& text);
bool TryStrToInt64(const AnsiString& text, int64_t& value);
int64_t StrToInt64Def(const AnsiString& text, int64_t def);

// Strict decimal number with the locale's decimal separator (no thousands separators); optional exponent
// "E" / "e"; leading and trailing blanks allowed. Failure: EConvertError ("'x' is not a valid floating point value").
double StrToFloat(const AnsiString& text, const FormatSettings& fs = GetFormatSettings());
bool TryStrToFloat(const AnsiString& text, double& value, const FormatSettings& fs = GetFormatSettings());
double StrToFloatDef(const AnsiString& text, double def, const FormatSettings& fs = GetFormatSettings());
// Accepts "," and "." alike as decimal separator (numbers read from files exchanged between machines).
bool TryStrToFloatAnySeparator(const AnsiString& text, double& value);

// General format, at most 15 significant digits, no trailing zeros, the locale's decimal separator;
// scientific form ("1E20", "1,5E-6") when the exponent is >= 15 or the value is below 1E-5 in magnitude.
// 0.8f widened to double gives "0,800000011920929" under ",". INF/NAN give "INF", "-INF", "NAN".
AnsiString FloatToStr(double value, const FormatSettings& fs = GetFormatSettings());
// General format with at most `digits` significant digits (FloatToStrF ffGeneral).
AnsiString FloatToStrGeneral(double value, int digits, const FormatSettings& fs = GetFormatSettings());
// Fixed notation with `decimals` (0 to 18) decimals, no grouping ("%.*f" with the locale's separator),
// rounded like FormatFloat.
AnsiString FloatToStrFixed(double value, int decimals, const FormatSettings& fs = GetFormatSettings());

// The class library's pattern formatter: '0' a digit, '#' an optional digit, ',' anywhere before the point
// asks for thousands grouping, '.' the decimal point (written only when a decimal follows), "E+"/"E-"
// exponent, quoted text copied, ';' sections (positive;negative;zero; an empty or missing pattern gives
// the general format). Output with the locale's separators. The value keeps at most 15 significant digits
// and rounds halves away from zero on its decimal value (0.125 -> "0.13", 1.005 -> "1.00"); a value that
// rounds to zero shows no minus sign.
AnsiString FormatFloat(const AnsiString& pattern, double value, const FormatSettings& fs = GetFormatSettings());

// Round to the nearest integer, halves to the even neighbour (the class library's Round).
int64_t RoundHalfEven(double value);

}  // namespace ovr
