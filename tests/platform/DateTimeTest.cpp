/*
 * Tests the date and time layer. A TDateTime holds days from an origin day in its integer part and
 * the time of day as a fraction. EncodeDate and EncodeTime build it, throwing EConvertError on
 * invalid parts, and the Decode calls split it back. FormatDateTime and DateTimeToStr write text
 * from a pattern and a FormatSettings, and StrToDateTime reads it back following the short date
 * format. SetDateTimeFormatsFromStrftime fills the settings from strftime-style locale formats.
 */
#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "platform/Exceptions.h"

namespace ovr {
namespace {

// Days before the origin count backwards while their time of day counts forwards.
TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  const TDateTime date = EncodeDate(y, mo, d);
  const TDateTime time = EncodeTime(h, mi, s, ms);
  // Adding the time to a negative date would move it towards zero, so it is subtracted: day -1 at
  // 06:00 becomes -1.25.
  return date < 0 ? date - time : date + time;
}

TEST(DateTime, EncodeKnownDays) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  // The origin is day 0 and the first of the following year is day 2; each negative number is one
  // day earlier.
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(1970, 1, 1), 25569);
  EXPECT_EQ(EncodeDate(2000, 1, 1), 36526);
  EXPECT_EQ(EncodeDate(1899, 12, 29), -1);
  EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
}

TEST(DateTime, InvalidPartsRaise) {
  // 29 February passes only in leap years, and a century year not divisible by 400 is not one.
  EXPECT_NO_THROW(EncodeDate(2024, 2, 29));
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  EXPECT_THROW(EncodeDate(1900, 2, 29), EConvertError);
  EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
  EXPECT_THROW(EncodeDate(2024, 13, 1), EConvertError);
  EXPECT_THROW(EncodeDate(2024, 4, 31), EConvertError);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
  // TryEncodeDate reports failure for year 10000 and leaves the output variable as it was.
  TDateTime v = 7;
  EXPECT_FALSE(TryEncodeDate(10000, 1, 1, v));
  EXPECT_EQ(v, 7);
}

TEST(DateTime, DecodeRoundTrip) {
  struct Case {
    int y, mo, d, h, mi, s, ms;
  } cases[] = {{1, 1, 1, 0, 0, 0, 0},        {1899, 12, 29, 6, 0, 0, 0}, {1899, 12, 30, 0, 0, 0, 1},
               {2000, 2, 29, 23, 59, 59, 999}, {2024, 3, 7, 9, 5, 1, 42},  {9999, 12, 31, 12, 30, 0, 500}};
  for (const auto& c : cases) {
    const TDateTime v = At(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
    int y, mo, d, h, mi, s, ms;
    // Both decoders read the value built by At, including the day before the origin with its
    // forward time.
    DecodeDate(v, y, mo, d);
    DecodeTime(v, h, mi, s, ms);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(mo, c.mo);
    EXPECT_EQ(d, c.d);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(mi, c.mi);
    EXPECT_EQ(s, c.s);
    EXPECT_EQ(ms, c.ms) << c.y;
  }
}

TEST(DateTime, TheLastHalfMillisecondOfADayRoundsIntoTheNext) {
  int y, mo, d, h, mi, s, ms;
  // 0.4 ms before midnight rounds to a whole next day, and DecodeDate must agree with DecodeTime
  // on it.
  const TDateTime v = EncodeDate(2024, 3, 7) + (86400000 - 0.4) / 86400000.0;
  DecodeDate(v, y, mo, d);
  DecodeTime(v, h, mi, s, ms);
  EXPECT_EQ(d, 8);
  EXPECT_EQ(h * 3600000 + mi * 60000 + s * 1000 + ms, 0);
}

TEST(FormatDateTime, Patterns) {
  FormatSettings fs = FormatSettings::French();
  const TDateTime v = At(2024, 3, 7, 9, 5, 1, 42);
  const TDateTime pm = At(2024, 3, 7, 15, 30, 0, 5);
  struct Case {
    const char* pattern;
    TDateTime value;
    const char* text;
  } cases[] = {
      {"dd/MM/yyyy hh:mm:ss", v, "07/03/2024 09:05:01"},
      {"DD/mm/YYYY HH:NN:SS", v, "07/03/2024 09:05:01"},
      {"d/m/yy h:n:s", v, "7/3/24 9:5:1"},
      {"hh:mm", v, "09:05"},
      {"yyyy-mm-dd", v, "2024-03-07"},
      {"h:nn am/pm", pm, "3:30 pm"},
      {"hh:nn AM/PM", At(2024, 3, 7, 0, 10), "12:10 AM"},
      {"h a/p", pm, "3 p"},
      {"hh:nn", pm, "15:30"},
      {"'dd' d \"yy\"", v, "dd 7 yy"},
      {"ss.zzz|z", pm, "00.005|5"},
      {"ddd dddd mmm mmmm", v, "Thu Thursday Mar March"},
      {"c", v, "07/03/2024 09:05:01"},
      {"", v, "07/03/2024 09:05:01"},
      {"", At(2024, 3, 7), "07/03/2024"},
      {"ddddd", v, "07/03/2024"},
      {"[x]", v, "[x]"},
  };
  // Letters are case-insensitive; mm means minutes after an hour and month elsewhere; am/pm and
  // a/p switch to a 12-hour clock in the case given; quoted text is copied; z and zzz give
  // milliseconds; c and an empty pattern give short date plus long time, the time dropped at
  // midnight; unknown characters are copied.
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.pattern, c.value, fs), c.text) << c.pattern;
}

TEST(FormatDateTime, SeparatorsAndPatternsComeFromTheSettings) {
  // The / and : in a pattern print as the date and time separators of the settings, and
  // DateTimeToStr uses their short date and long time formats.
  FormatSettings fs;
  fs.DateSeparator = '.';
  fs.TimeSeparator = 'h';
  fs.ShortDateFormat = "yyyy/MM/dd";
  fs.LongTimeFormat = "hh:nn";
  const TDateTime v = At(2024, 3, 7, 9, 5, 1);
  EXPECT_EQ(FormatDateTime("dd/MM/yyyy hh:mm:ss", v, fs), "07.03.2024 09h05h01");
  EXPECT_EQ(DateTimeToStr(v, fs), "2024.03.07 09h05");
  fs.ShortDateFormat = "c";  // a pattern that names itself does not recurse for ever
  const AnsiString text = DateTimeToStr(v, fs);
  // Only the time part is checked, since what c expands to inside the short date is not pinned
  // here.
  EXPECT_EQ(text.substr(text.size() - 5), "09h05");
}

TEST(DateTime, NowIsToday) {
  // Loose bounds that any plausible clock reading falls between.
  const TDateTime n = Now();
  EXPECT_GT(n, EncodeDate(2020, 1, 1));
  EXPECT_LT(n, EncodeDate(2200, 1, 1));
}

}  // namespace
}  // namespace ovr

namespace ovr {
namespace {

TEST(StrToDateTime, ReadsWhatDateTimeToStrWrites) {
  FormatSettings dmy = FormatSettings::French();
  FormatSettings ymd;
  ymd.DateSeparator = '-';
  ymd.TimeSeparator = '.';
  ymd.ShortDateFormat = "yyyy/MM/dd";
  ymd.LongTimeFormat = "hh:nn:ss";
  // The formats of American, Slovenian, Serbian and Faroese desktops: am/pm, a blank after each separator, a
  // separator at the end of the date, two different separators
  FormatSettings mdy12, spaced, trailing, twoSeparators;
  // Each call gives the date format, the time format and the 12-hour time format, from which the
  // settings are derived.
  SetDateTimeFormatsFromStrftime(mdy12, "%m/%d/%Y", "%r", "%I:%M:%S %p");
  SetDateTimeFormatsFromStrftime(spaced, "%d. %m. %Y", "%T", "");
  SetDateTimeFormatsFromStrftime(trailing, "%d.%m.%Y.", "%T", "");
  SetDateTimeFormatsFromStrftime(twoSeparators, "%d/%m-%Y", "%T", "");
  const TDateTime values[] = {EncodeDate(2024, 3, 7) + EncodeTime(9, 5, 1, 0), EncodeDate(2024, 3, 7),
                              EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 59, 0),
                              EncodeDate(2024, 3, 7) + EncodeTime(0, 5, 1, 0),
                              EncodeDate(2024, 3, 7) + EncodeTime(12, 5, 1, 0)};
  // Every value written with each of the six settings must read back to the same value, including
  // midnight, 00:05 and 12:05 for the 12-hour clock.
  for (const auto* fs : {&dmy, &ymd, &mdy12, &spaced, &trailing, &twoSeparators})
    for (TDateTime v : values) EXPECT_EQ(StrToDateTime(DateTimeToStr(v, *fs), *fs), v) << DateTimeToStr(v, *fs);
}

TEST(StrToDateTime, FormsAndErrors) {
  const FormatSettings fs = FormatSettings::French();
  struct Case {
    const char* text;
    TDateTime value;
  } good[] = {
      {"7/3/2024", EncodeDate(2024, 3, 7)},
      {" 07/03/2024  9:05 ", EncodeDate(2024, 3, 7) + EncodeTime(9, 5, 0, 0)},
      {"07/03/2024 09:05:01,250", EncodeDate(2024, 3, 7) + EncodeTime(9, 5, 1, 250)},
      {"07/03/2024 3:30 PM", EncodeDate(2024, 3, 7) + EncodeTime(15, 30, 0, 0)},
      {"07/03/2024 12:10 am", EncodeDate(2024, 3, 7) + EncodeTime(0, 10, 0, 0)},
      {"07/03/2024 12:00:00 AM", EncodeDate(2024, 3, 7)},
      {"07/03/2024 12:00:00 PM", EncodeDate(2024, 3, 7) + EncodeTime(12, 0, 0, 0)},
      {"07/03/2024 12:30:05 PM", EncodeDate(2024, 3, 7) + EncodeTime(12, 30, 5, 0)},
      {"12:00", 0.5},
  };
  // Blanks around and inside are tolerated, seconds may be left out, a comma starts milliseconds,
  // 12 AM is midnight and 12 PM is noon, and a time alone gives only a fraction.
  for (const auto& c : good) {
    TDateTime value = -1;
    EXPECT_TRUE(TryStrToDateTime(c.text, value, fs)) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  // A wrong day or hour, trailing text, the wrong separator, a lone number, PM after hour 13, a
  // missing minute, extra parts or a trailing separator each make StrToDateTime throw.
  const char* bad[] = {"", "x", "31/02/2024", "07/03/2024 25:00", "07/03/2024x", "07-03-2024", "12", "13:00 PM",
                       "07/03/2024 09:", "1/2/3/4",
                       "07/03/2024/"};
  for (const char* t : bad) EXPECT_THROW(StrToDateTime(t, fs), EConvertError) << t;
  int y, m, d;
  // Two-digit year 24 reads as 2024, and a day and month alone still give that day and month.
  DecodeDate(StrToDateTime("07/03/24", fs), y, m, d);
  EXPECT_EQ(y, 2024);
  DecodeDate(StrToDateTime("7/3", fs), y, m, d);
  EXPECT_EQ(m, 3);
  EXPECT_EQ(d, 7);
}

// The date is read with the short date's own text between its numbers, as the locale's format writes it.
TEST(StrToDateTime, FollowsTheTextOfTheShortDate) {
  struct Case {
    const char* dateFormat;  // the locale's D_FMT
    const char* text;
    TDateTime value;  // -1: refused
  } cases[] = {
      // Faroese: "/" then "-"
      {"%d/%m-%Y", "12/03-2024 14:05:09", EncodeDate(2024, 3, 12) + EncodeTime(14, 5, 9, 0)},
      {"%d/%m-%Y", "5/3-2024", EncodeDate(2024, 3, 5)},
      {"%d/%m-%Y", "12/ 03- 2024", EncodeDate(2024, 3, 12)},
      {"%d/%m-%Y", "12/03/2024", -1},
      {"%d/%m-%Y", "12-03/2024", -1},
      {"%d/%m-%Y", "12-03-2024", -1},
      {"%d/%m-%Y", "12/03-2024-", -1},
      // the same two the other way round, and a year first
      {"%d-%m/%Y", "12-03/2024 9:05", EncodeDate(2024, 3, 12) + EncodeTime(9, 5, 0, 0)},
      {"%d-%m/%Y", "12/03-2024", -1},
      {"%Y-%m/%d", "2024-03/12", EncodeDate(2024, 3, 12)},
      {"%Y-%m/%d", "2024/03-12", -1},
      // a blank after the separator may be left out, and so may the text after the year
      {"%d. %m. %Y", "12. 03. 2024", EncodeDate(2024, 3, 12)},
      {"%d. %m. %Y", "12.03.2024", EncodeDate(2024, 3, 12)},
      {"%d.%m.%Y.", "12.03.2024. 14:05:09", EncodeDate(2024, 3, 12) + EncodeTime(14, 5, 9, 0)},
      {"%d.%m.%Y.", "12.03.2024 14:05:09", EncodeDate(2024, 3, 12) + EncodeTime(14, 5, 9, 0)},
      {"%d.%m.%Y.", "12.03.2024..", -1},
      // letters between the numbers
      {"%Y.eko %mren %da", "2024.eko 03ren 12a 14:05", EncodeDate(2024, 3, 12) + EncodeTime(14, 5, 0, 0)},
      {"%Y.eko %mren %da", "2024.03.12", -1},
  };
  // Settings come from each case's date format alone; a refused text must return false and leave
  // the value at -1.
  for (const auto& c : cases) {
    FormatSettings fs;
    SetDateTimeFormatsFromStrftime(fs, c.dateFormat, "%T", "");
    TDateTime value = -1;
    EXPECT_EQ(TryStrToDateTime(c.text, value, fs), c.value >= 0) << c.dateFormat << " " << c.text;
    EXPECT_EQ(value, c.value) << c.dateFormat << " " << c.text;
  }
  // Day and month of this year: the text between them
  FormatSettings faroese;
  SetDateTimeFormatsFromStrftime(faroese, "%d/%m-%Y", "%T", "");
  int y, m, d;
  DecodeDate(StrToDateTime("12/03", faroese), y, m, d);
  EXPECT_EQ(m, 3);
  EXPECT_EQ(d, 12);
  // Between day and month the format has /, so a - there is refused.
  EXPECT_THROW(StrToDateTime("12-03", faroese), EConvertError);
  FormatSettings yearFirst;
  SetDateTimeFormatsFromStrftime(yearFirst, "%Y-%m/%d", "%T", "");
  // Without the year the remaining fields keep the format's order, month then day, and its /
  // between them.
  DecodeDate(StrToDateTime("03/12", yearFirst), y, m, d);
  EXPECT_EQ(m, 3);
  EXPECT_EQ(d, 12);
}

}  // namespace
}  // namespace ovr
