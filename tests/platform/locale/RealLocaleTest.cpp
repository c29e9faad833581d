// Run once per locale compiled for the test run, with LOCPATH and LC_ALL of the process selecting it, as a
// technician's desktop does (see `ovr_real_locale_tests` in tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/RealLocale.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"

namespace ovr {
namespace {

struct Expected {
  const char* locale;
  char decimal;
  char thousands;
  const char* grouped;  // FormatFloat("#,##0.00", 1234567.891)
  const char* shortDate;
  char dateSeparator;
  const char* longTime;
  char timeSeparator;
  const char* afternoon;  // the gauge log's date field (the empty pattern) on 12 March 2024 at 14:05:09
  const char* morning;    // and on 5 March 2024 at 09:05:09
};

const Expected kLocales[] = {
    // French, Swedish, Russian, Polish, Finnish, Czech and Mexican Spanish group with U+202F, which Windows-1252
    // lacks: its no-break space
    {"fr_FR.UTF-8", ',', '\xA0', "1\xA0" "234\xA0" "567,89", "dd/MM/yyyy", '/', "hh:nn:ss", ':',
     "12/03/2024 14:05:09", "05/03/2024 09:05:09"},
    {"sv_SE.UTF-8", ',', '\xA0', "1\xA0" "234\xA0" "567,89", "yyyy/MM/dd", '-', "hh:nn:ss", ':',
     "2024-03-12 14:05:09", "2024-03-05 09:05:09"},
    {"ru_RU.UTF-8", ',', '\xA0', "1\xA0" "234\xA0" "567,89", "dd/MM/yyyy", '.', "hh:nn:ss", ':',
     "12.03.2024 14:05:09", "05.03.2024 09:05:09"},
    {"pl_PL.UTF-8", ',', '\xA0', "1\xA0" "234\xA0" "567,89", "dd/MM/yyyy", '.', "hh:nn:ss", ':',
     "12.03.2024 14:05:09", "05.03.2024 09:05:09"},
    {"fi_FI.UTF-8", ',', '\xA0', "1\xA0" "234\xA0" "567,89", "dd/MM/yyyy", '.', "hh:nn:ss", '.',
     "12.03.2024 14.05.09", "05.03.2024 09.05.09"},
    {"cs_CZ.UTF-8", ',', '\xA0', "1\xA0" "234\xA0" "567,89", "d/M/yyyy", '.', "hh:nn:ss", ':',
     "12.3.2024 14:05:09", "5.3.2024 09:05:09"},
    // after a decimal point the no-break space is the U+202F rule's, not the fallback's (",")
    {"es_MX.UTF-8", '.', '\xA0', "1\xA0" "234\xA0" "567.89", "dd/MM/yy", '/', "hh:nn:ss", ':',
     "12/03/24 14:05:09", "05/03/24 09:05:09"},
    {"de_DE.UTF-8", ',', '.', "1.234.567,89", "dd/MM/yyyy", '.', "hh:nn:ss", ':', "12.03.2024 14:05:09",
     "05.03.2024 09:05:09"},
    // Swiss German groups with U+2019, byte 0x92 of the code page
    {"de_CH.UTF-8", '.', '\x92', "1\x92" "234\x92" "567.89", "dd/MM/yyyy", '.', "hh:nn:ss", ':',
     "12.03.2024 14:05:09", "05.03.2024 09:05:09"},
    // Portuguese and Bulgarian have no thousands separator: after the decimal comma, the no-break space
    {"pt_PT.UTF-8", ',', '\xA0', "1\xA0" "234\xA0" "567,89", "dd/MM/yyyy", '/', "hh:nn:ss", ':',
     "12/03/2024 14:05:09", "05/03/2024 09:05:09"},
    {"bg_BG.UTF-8", ',', '\xA0', "1\xA0" "234\xA0" "567,89", "d/MM/yyyy", '.', "h:nn:ss", ':',
     "12.03.2024 14:05:09", "5.03.2024 9:05:09"},
    {"en_US.UTF-8", '.', ',', "1,234,567.89", "MM/dd/yyyy", '/', "hh:nn:ss AM/PM", ':', "03/12/2024 02:05:09 PM",
     "03/05/2024 09:05:09 AM"},
    // Japanese dates and times hold text that Windows-1252 lacks: the default patterns
    {"ja_JP.UTF-8", '.', ',', "1,234,567.89", "dd/MM/yyyy", '/', "hh:nn:ss", ':', "12/03/2024 14:05:09",
     "05/03/2024 09:05:09"},
    // Tok Pisin's time is %r, its 12-hour format names the time zone: the default time pattern
    {"tpi_PG.UTF-8", '.', ',', "1,234,567.89", "dd/MM/yyyy", '/', "hh:nn:ss", ':', "12/03/2024 14:05:09",
     "05/03/2024 09:05:09"},
    // Faroese dates have two separators, "/" between day and month and "-" before the year
    {"fo_FO.UTF-8", ',', '.', "1.234.567,89", "dd/MM-yyyy", '/', "hh:nn:ss", ':', "12/03-2024 14:05:09",
     "05/03-2024 09:05:09"},
    // Saudi Arabic: the date names the day and the month, so only the date takes the default pattern, while the
    // time "%k:%M:%S" is the locale's own; a decimal point without a thousands separator groups with ","
    {"ar_SA.UTF-8", '.', ',', "1,234,567.89", "dd/MM/yyyy", '/', "h:nn:ss", ':', "12/03/2024 14:05:09",
     "05/03/2024 9:05:09"},
};

TEST(RealLocale, SeparatorsAndGroupedNumbers) {
  const Expected* e = test::RowOfThisLocale(kLocales);
  ASSERT_NE(e, nullptr) << "LC_ALL names no locale of the table";
  ASSERT_TRUE(test::ThisLocaleIsCompiled()) << e->locale << " is not compiled under LOCPATH";

  const FormatSettings fs = FormatSettingsFromLocale();
  EXPECT_EQ(fs.DecimalSeparator, e->decimal);
  EXPECT_EQ(fs.ThousandSeparator, e->thousands);
  EXPECT_EQ(FormatFloat("#,##0.00", 1234567.891, fs), e->grouped);
}

TEST(RealLocale, DatesAndTimesWrittenAndReadBack) {
  const Expected* e = test::RowOfThisLocale(kLocales);
  ASSERT_NE(e, nullptr) << "LC_ALL names no locale of the table";
  const FormatSettings fs = FormatSettingsFromLocale();
  EXPECT_EQ(fs.ShortDateFormat, e->shortDate);
  EXPECT_EQ(fs.DateSeparator, e->dateSeparator);
  EXPECT_EQ(fs.LongTimeFormat, e->longTime);
  EXPECT_EQ(fs.TimeSeparator, e->timeSeparator);
  const TDateTime afternoon = EncodeDate(2024, 3, 12) + EncodeTime(14, 5, 9, 0);
  const TDateTime morning = EncodeDate(2024, 3, 5) + EncodeTime(9, 5, 9, 0);
  EXPECT_EQ(FormatDateTime("", afternoon, fs), e->afternoon);
  EXPECT_EQ(FormatDateTime("", morning, fs), e->morning);
  // A date-time kept as text (a settings file, a log) reads back as the same moment.
  EXPECT_EQ(StrToDateTime(e->afternoon, fs), afternoon);
  EXPECT_EQ(StrToDateTime(e->morning, fs), morning);
}

}  // namespace
}  // namespace ovr
