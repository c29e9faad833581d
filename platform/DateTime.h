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

// Pattern letters (not case-sensitive): d dd, ddd dddd (English day names), ddddd (short date), m mm,
// mmm mmmm (English month names; m and mm are minutes right after an hour), yy yyyy, h hh (24-hour unless
// am/pm or a/p follows), n nn, s ss, z zzz, am/pm, a/p, c (short date + long time), '/' and ':' the
// locale's separators, "..." and '...' copied unchanged; any other character is copied.
// The empty pattern gives the short date, a blank and the long time (the time left out at exactly midnight).
AnsiString FormatDateTime(const AnsiString& pattern, TDateTime value, const FormatSettings& fs = GetFormatSettings());
AnsiString DateTimeToStr(TDateTime value, const FormatSettings& fs = GetFormatSettings());

// Text to date-time with the locale's formats: a date as the short date pattern writes it, its numbers in the
// pattern's order with the pattern's text between them (day, month and year, or day and month of the current
// year; a two-digit year lies within 50 years of today), and/or a time "h:n[:s[.z]]" with the time separator
// and an optional "AM"/"PM".
// Failure: EConvertError ("'x' is not a valid date and time").
bool TryStrToDateTime(const AnsiString& text, TDateTime& value, const FormatSettings& fs = GetFormatSettings());
TDateTime StrToDateTime(const AnsiString& text, const FormatSettings& fs = GetFormatSettings());

}  // namespace ovr
