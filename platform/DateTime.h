#pragma once
// Date-time values of the class library: days since 30/12/1899 as a double, the time as its fraction.
#include <cstdint>

#include "platform/AnsiString.h"
#include "platform/FormatSettings.h"

namespace ovr {

using TDateTime = double;

TDateTime EncodeDate(int year, int month, int day);             // EConvertError when invalid
TDateTime EncodeTime(int hour, int min, int sec, int msec);      // EConvertError when invalid
bool TryEncodeDate(int year, int month, int day, TDateTime& value);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& value);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec);
TDateTime Now();  // local time

// Pattern letters (not case-sensitive): d dd ddd dddd, m mm mmm mmmm (minutes right after an hour), yy yyyy,
// h hh (24-hour unless am/pm or a/p is present), n nn, s ss, z zzz, am/pm, a/p, c (short date + long time),
// '/' and ':' the locale's separators, "..." and '...' copied unchanged.
// The empty pattern gives the short date, a blank and the long time (the time left out at exactly midnight).
AnsiString FormatDateTime(const AnsiString& pattern, TDateTime value, const FormatSettings& fs = GetFormatSettings());
AnsiString DateTimeToStr(TDateTime value, const FormatSettings& fs = GetFormatSettings());

}  // namespace ovr
