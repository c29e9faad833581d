/*
 * Checks how locale text becomes format settings. SeparatorByte turns a locale's UTF-8 separator
 * into one single-byte character, or into the given fallback. SetDateTimeFormatsFromStrftime
 * rewrites the strftime-style D_FMT, T_FMT and T_FMT_AMPM strings into the short date pattern, the
 * long time pattern and their separators. The second test also prints two fixed moments through
 * FormatDateTime, so each case checks both the translated pattern and the text it produces. The
 * third test shows that a part the patterns cannot express keeps that part's defaults, while the
 * other part is still set.
 */
#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "platform/FormatSettings.h"

namespace ovr {
namespace {

struct Case {
  const char* name;
  const char* utf8;  // the locale's separator text
  char expected;     // with '#' as the fallback
};

// Full stop, comma, apostrophe and space come back as themselves. The labelled spaces map to byte
// 0xA0, and U+2019 maps to 0x92. Anything else gives the fallback '#': other characters such as
// the question mark, an empty or longer string, a cut sequence, and a bare Latin-1 byte.
TEST(FormatSettings, SeparatorByteOfTheLocaleText) {
  const Case cases[] = {
      {"full stop", ".", '.'},
      {"comma", ",", ','},
      {"apostrophe", "'", '\''},
      {"space", " ", ' '},
      {"no-break space U+00A0", "\xC2\xA0", '\xA0'},
      {"right single quotation mark U+2019 (Swiss German)", "\xE2\x80\x99", '\x92'},
      {"narrow no-break space U+202F (French, Swedish)", "\xE2\x80\xAF", '\xA0'},
      {"en space U+2002", "\xE2\x80\x82", '\xA0'},
      {"thin space U+2009", "\xE2\x80\x89", '\xA0'},
      {"hair space U+200A", "\xE2\x80\x8A", '\xA0'},
      {"em quad U+2001 is no such space", "\xE2\x80\x81", '#'},
      {"zero width space U+200B is no such space", "\xE2\x80\x8B", '#'},
      {"Arabic thousands separator U+066C", "\xD9\xAC", '#'},
      {"Arabic decimal separator U+066B", "\xD9\xAB", '#'},
      {"empty", "", '#'},
      {"two characters", ".,", '#'},
      {"a space and more", "\xE2\x80\xAF.", '#'},
      {"a cut UTF-8 sequence", "\xE2\x80", '#'},
      {"a Latin-1 byte that is not UTF-8", "\xA0", '#'},
      {"question mark", "?", '#'},
  };
  for (const auto& c : cases) EXPECT_EQ(SeparatorByte(c.utf8, '#'), c.expected) << c.name;
}

// 12 March 2024 14:05:09 and 5 March 2024 09:05:09: two-digit and one-digit day, month and hour.
const TDateTime kAfternoon = EncodeDate(2024, 3, 12) + EncodeTime(14, 5, 9, 0);
const TDateTime kMorning = EncodeDate(2024, 3, 5) + EncodeTime(9, 5, 9, 0);

// In shortDate the '/' stands for the date separator, and in longTime the ':' stands for the time
// separator. So "dd/MM/yyyy" with '.' prints 12.03.2024, and in the Finnish case "hh:nn:ss" with
// '.' prints 14.05.09.
struct LocaleFormats {
  const char* name;
  const char* dateFormat;  // the locale's D_FMT, T_FMT and T_FMT_AMPM
  const char* timeFormat;
  const char* ampmFormat;
  const char* shortDate;   // the settings made of them
  char dateSeparator;
  const char* longTime;
  char timeSeparator;
  const char* afternoon;   // the empty pattern (short date and long time) at each moment
  const char* morning;
};

// In the Bulgarian case, %e becomes an unpadded d and %k an unpadded h, so 5 March at 09:05:09
// prints "5.03.2024 9:05:09". When T_FMT is %r, the 12-hour T_FMT_AMPM is translated instead; if
// that is empty, hh:nn:ss AM/PM is used. Literal letters are quoted. A ':' inside the date is
// quoted so it prints as itself rather than as the time separator. An empty quoted literal keeps
// yy and yyyy from running together.
TEST(FormatSettings, DateAndTimePatternsOfTheLocaleFormats) {
  const LocaleFormats cases[] = {
      {"English (United States)", "%m/%d/%Y", "%r", "%I:%M:%S %p", "MM/dd/yyyy", '/', "hh:nn:ss AM/PM", ':',
       "03/12/2024 02:05:09 PM", "03/05/2024 09:05:09 AM"},
      {"%r as the locale's 12-hour format", "%d/%m/%Y", "%r", "%l:%M %p", "dd/MM/yyyy", '/', "h:nn AM/PM", ':',
       "12/03/2024 2:05 PM", "05/03/2024 9:05 AM"},
      {"%r without a 12-hour format of the locale", "%D", "%r", "", "MM/dd/yy", '/', "hh:nn:ss AM/PM", ':',
       "03/12/24 02:05:09 PM", "03/05/24 09:05:09 AM"},
      {"Bulgarian: %e and %k", "%e.%m.%Y", "%k:%M:%S", "", "d/MM/yyyy", '.', "h:nn:ss", ':', "12.03.2024 14:05:09",
       "5.03.2024 9:05:09"},
      {"Czech: %-d and %-m", "%-d.%-m.%Y", "%H:%M:%S", "", "d/M/yyyy", '.', "hh:nn:ss", ':', "12.3.2024 14:05:09",
       "5.3.2024 09:05:09"},
      {"%l and %F", "%F", "%l:%M:%S %p", "", "yyyy/MM/dd", '-', "h:nn:ss AM/PM", ':', "2024-03-12 2:05:09 PM",
       "2024-03-05 9:05:09 AM"},
      {"Finnish: a full stop between the time fields", "%d.%m.%Y", "%H.%M.%S", "", "dd/MM/yyyy", '.', "hh:nn:ss", '.',
       "12.03.2024 14.05.09", "05.03.2024 09.05.09"},
      {"%R and %%", "%d/%m/%Y", "%R %%", "", "dd/MM/yyyy", '/', "hh:nn %", ':', "12/03/2024 14:05 %",
       "05/03/2024 09:05 %"},
      // Literal letters stay text and are never the separator: Basque-like years, a Norwegian time
      {"literal letters are quoted", "%Y.eko %mren %da", "kl. %H.%M", "", "yyyy/\"eko\" MM\"ren\" dd\"a\"", '.',
       "\"kl\": hh:nn", '.', "2024.eko 03ren 12a kl. 14.05", "2024.eko 03ren 05a kl. 09.05"},
      {"a time separator inside a date", "%d-%m-%Y %H:%M", "%T", "", "dd/MM/yyyy hh\":\"nn", '-', "hh:nn:ss", ':',
       "12-03-2024 14:05 14:05:09", "05-03-2024 09:05 09:05:09"},
      {"quote characters as text", "%d/%m/%Y'", "%H:%M:%S\"", "", "dd/MM/yyyy\"'\"", '/', "hh:nn:ss'\"'", ':',
       "12/03/2024' 14:05:09\"", "05/03/2024' 09:05:09\""},
      {"two fields of one letter side by side", "%y%Y", "%T", "", "yy\"\"yyyy", '/', "hh:nn:ss", ':',
       "242024 14:05:09", "242024 09:05:09"},
  };
  for (const auto& c : cases) {
    FormatSettings fs;
    // Each case gets a fresh FormatSettings, so nothing an earlier case set carries into the next
    // one.
    SetDateTimeFormatsFromStrftime(fs, c.dateFormat, c.timeFormat, c.ampmFormat);
    EXPECT_EQ(fs.ShortDateFormat, c.shortDate) << c.name;
    EXPECT_EQ(fs.DateSeparator, c.dateSeparator) << c.name;
    EXPECT_EQ(fs.LongTimeFormat, c.longTime) << c.name;
    EXPECT_EQ(fs.TimeSeparator, c.timeSeparator) << c.name;
    EXPECT_EQ(FormatDateTime("", kAfternoon, fs), c.afternoon) << c.name;
    EXPECT_EQ(FormatDateTime("", kMorning, fs), c.morning) << c.name;
  }
}

// What the pattern language cannot say keeps the default pattern and separator of its part: the date, the time,
// or both.
TEST(FormatSettings, FormatsThePatternsCannotSayKeepTheirDefault) {
  // Each case holds a conversion the pattern language has no field for: text outside Windows-1252,
  // names, zones, era years, alternative digits, %C, %G, or a flag on the year. The other cases
  // place a field where the patterns cannot express it: %m after an hour, %H with am/pm, %l
  // without am/pm, or an empty or cut format.
  struct Case {
    const char* name;
    const char* dateFormat;
    const char* timeFormat;
    const char* ampmFormat;
  } cases[] = {
      {"Japanese text (not in Windows-1252)", "%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5",
       "%H\xE6\x99\x82%M\xE5\x88\x86%S\xE7\xA7\x92", ""},
      {"day and month names (Basque)", "%a, %Y.eko %bren %da", "%A %H:%M %B", ""},
      {"a time zone (Norwegian, Maltese)", "%d.%m.%Y %Z", "kl. %H.%M %z", ""},
      {"an era year and alternative digits (Thai, Persian)", "%d/%m/%Ey", "%OH:%OM:%OS", ""},
      {"%r whose 12-hour format the language cannot say", "%d.%m.%Y %C", "%r", "%p%I:%M:%S"},
      {"%r whose 12-hour format holds Japanese text", "%d.%m.%Y %G", "%r",
       "%I\xE6\x99\x82%M\xE5\x88\x86%S\xE7\xA7\x92 %p"},
      {"a flag on the year; a 24-hour field with am/pm", "%-y.%m.%d", "%H:%M %p", ""},
      {"a month after an hour (read as minutes); 12-hour without am/pm", "%H.%m.%d", "%l:%M", ""},
      {"empty or cut", "", "%H:%M:%", ""},
  };
  const FormatSettings defaults;
  for (const auto& c : cases) {
    FormatSettings fs;
    SetDateTimeFormatsFromStrftime(fs, c.dateFormat, c.timeFormat, c.ampmFormat);
    EXPECT_EQ(fs.ShortDateFormat, defaults.ShortDateFormat) << c.name;
    EXPECT_EQ(fs.DateSeparator, defaults.DateSeparator) << c.name;
    EXPECT_EQ(fs.LongTimeFormat, defaults.LongTimeFormat) << c.name;
    EXPECT_EQ(fs.TimeSeparator, defaults.TimeSeparator) << c.name;
  }
  // Each part on its own: a date it can say beside a time it cannot
  FormatSettings fs;
  // Here %Z makes only the time untranslatable, so the date is still rewritten with its own
  // separator.
  SetDateTimeFormatsFromStrftime(fs, "%d.%m.%Y", "%H:%M:%S %Z", "");
  EXPECT_EQ(fs.ShortDateFormat, "dd/MM/yyyy");
  EXPECT_EQ(fs.DateSeparator, '.');
  EXPECT_EQ(fs.LongTimeFormat, defaults.LongTimeFormat);
}

}  // namespace
}  // namespace ovr
