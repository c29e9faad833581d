// Run once per language of the program, under a real locale of that language compiled for the test run and
// selected with LOCPATH and LC_ALL of the process, as a desktop set to that language does (see
// `ovr_real_locale_tests` in tests/CMakeLists.txt): without a recorded choice the program starts in the user's own
// language when its module is there, and in the built-in French otherwise; so does a recorded choice whose module
// is gone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/LanguageModules.h"
#include "common/RealLocale.h"
#include "model/ResString.h"
#include "platform/Paths.h"

namespace ovr {
namespace {

// The locale of each run and the language it picks.
struct Expected {
  const char* locale;
  const char* code;
};

const Expected kRuns[] = {
    {"de_DE.UTF-8", "DEU"}, {"en_US.UTF-8", "ENU"}, {"es_ES.UTF-8", "ESN"},
    {"fr_FR.UTF-8", "FRA"}, {"it_IT.UTF-8", "ITA"},
};

std::string ModulePath(const std::string& code) { return AppFolder() + "/" + ExeBaseName() + "." + code; }

// The module of a language says which it is in the text of id 40 ("Attention" in French).
std::string TextOfModule(const std::string& code) { return "Attention " + code; }

TEST(AutomaticLanguage, TheUsersLanguagePicksItsModuleElseFrench) {
  const Expected* e = test::RowOfThisLocale(kRuns);
  ASSERT_NE(e, nullptr) << "LC_ALL names no locale of the table";
  ASSERT_TRUE(test::ThisLocaleIsCompiled()) << e->locale << " is not compiled under LOCPATH";
  ASSERT_EQ(RecordedLanguage(), "") << "no choice recorded: automatic";

  for (const char* code : {"DEU", "ENU", "ESN", "ITA"})
    std::ofstream(ModulePath(code), std::ios::binary) << "40\t" << TextOfModule(code) << "\n";
  ApplyLanguageAtStart();
  const std::string own = e->code;
  EXPECT_EQ(LoadResString(40), own == "FRA" ? "Attention" : TextOfModule(own));
  RestoreBuiltInTexts();

  // A recorded language whose module is gone: the automatic choice again, not the recorded code.
  const std::string gone = own == "ITA" ? "DEU" : "ITA";
  ASSERT_TRUE(RecordLanguage(gone));
  std::filesystem::remove(ModulePath(gone));
  ApplyLanguageAtStart();
  EXPECT_EQ(LoadResString(40), own == "FRA" ? "Attention" : TextOfModule(own)) << gone << " recorded, no module";
  RestoreBuiltInTexts();
  ASSERT_TRUE(RecordLanguage(""));

  // Without the module of the user's language: the built-in French, whatever other modules there are.
  std::filesystem::remove(ModulePath(own));
  ApplyLanguageAtStart();
  EXPECT_EQ(LoadResString(40), "Attention");
  RestoreBuiltInTexts();
}

}  // namespace
}  // namespace ovr
