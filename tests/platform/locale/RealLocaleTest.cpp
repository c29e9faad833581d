// Run once per locale compiled for the test run, with LOCPATH and LC_ALL of the process selecting it, as a
// technician's desktop does (see CMakeLists.txt beside).
#include <gtest/gtest.h>

#include <locale.h>

#include <cstdlib>
#include <string>

#include "platform/FormatSettings.h"
#include "platform/NumberText.h"

namespace ovr {
namespace {

struct Expected {
  const char* locale;
  char decimal;
  char thousands;
  const char* grouped;  // FormatFloat("#,##0.00", 1234567.891)
};

const Expected kLocales[] = {
    // French, Swedish, Russian and Polish group with U+202F, which Windows-1252 lacks: its no-break space
    {"fr_FR.UTF-8", ',', '\xA0', "1\xA0" "234\xA0" "567,89"},
    {"sv_SE.UTF-8", ',', '\xA0', "1\xA0" "234\xA0" "567,89"},
    {"ru_RU.UTF-8", ',', '\xA0', "1\xA0" "234\xA0" "567,89"},
    {"pl_PL.UTF-8", ',', '\xA0', "1\xA0" "234\xA0" "567,89"},
    {"de_DE.UTF-8", ',', '.', "1.234.567,89"},
    // Swiss German groups with U+2019, byte 0x92 of the code page
    {"de_CH.UTF-8", '.', '\x92', "1\x92" "234\x92" "567.89"},
    {"en_US.UTF-8", '.', ',', "1,234,567.89"},
};

const Expected* ExpectedOfThisRun() {
  const char* name = std::getenv("LC_ALL");
  for (const auto& e : kLocales)
    if (name && std::string(name) == e.locale) return &e;
  return nullptr;
}

TEST(RealLocale, SeparatorsAndGroupedNumbers) {
  const Expected* e = ExpectedOfThisRun();
  ASSERT_NE(e, nullptr) << "LC_ALL names no locale of the table";
  locale_t loc = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
  ASSERT_NE(loc, static_cast<locale_t>(0)) << e->locale << " is not compiled under LOCPATH";
  freelocale(loc);

  const FormatSettings fs = FormatSettingsFromLocale();
  EXPECT_EQ(fs.DecimalSeparator, e->decimal);
  EXPECT_EQ(fs.ThousandSeparator, e->thousands);
  EXPECT_EQ(FormatFloat("#,##0.00", 1234567.891, fs), e->grouped);
}

}  // namespace
}  // namespace ovr
