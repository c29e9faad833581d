// The language menu (modules beside the program, the recorded choice, the restart question), language modules
// replacing the built-in texts, and the help menu's addresses.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <cstdlib>
#include <fstream>

#include "app/Forms.h"
#include "app/LanguageModules.h"
#include "app/TForm1.h"
#include "model/ResString.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/qt/ShellService.h"
#include "tests/common/ScriptedMessages.h"
#include "tests/common/TestEnv.h"

namespace ovr {
namespace {

// Each test points OVRELSET_HOME at its own temporary folder and owns the forms it starts.
// TearDown puts back the earlier variable, the built-in texts and the shell responder.
class LanguageMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* previous = std::getenv("OVRELSET_HOME");
    previousHome_ = previous ? previous : "";
    setenv("OVRELSET_HOME", home_.path().c_str(), 1);
  }
  void TearDown() override {
    forms_.reset();
    RestoreBuiltInTexts();
    SetShellResponder(nullptr);
    setenv("OVRELSET_HOME", previousHome_.c_str(), 1);
  }
  // A module is the file "<exe base name>.<extension>" in the program's folder. Each of its lines
  // holds an id, a tab and the text, and a line starting with '#' is accepted, as the module test
  // shows.
  void Module(const std::string& extension, const std::string& text = "1\tOvrelset 2 %0\n") {
    std::ofstream(AppFolder() + "/" + ExeBaseName() + "." + extension, std::ios::binary) << text;
  }
  // The choice is kept per user under Software\Locales, with the executable's path as the value
  // name; RecordedLanguage reads it back.
  void Record(const std::string& code) {
    Registry::WriteString(RegRoot::CurrentUser, "Software\\Locales", ExeFilePath(), code);
  }
  // The earlier forms are destroyed before new ones are made, so only one set of forms exists at a
  // time; LanguageMenuAtStart then checks the recorded item or the automatic one.
  TForm1& Start() {
    forms_.reset();
    forms_ = std::make_unique<TForms>();
    Form1->LanguageMenuAtStart();
    return *Form1;
  }
  static QAction* Item(TForm1& w, const char* name) { return w.findChild<QAction*>(name); }
  // Lists the six items in menu order, without the separator; Enabled and Checked report in this
  // order, and Checked gives the first checked item or nullptr.
  std::vector<QAction*> Items(TForm1& w) {
    std::vector<QAction*> items;
    for (const char* name : {"AutomatiqueLng", "DeutschDEU", "EnglishENU", "EspagnolESN", "FrancaisFRA", "ItalianoITA"})
      items.push_back(Item(w, name));
    return items;
  }
  std::vector<bool> Enabled(TForm1& w) {
    std::vector<bool> e;
    for (QAction* a : Items(w)) e.push_back(a->isEnabled());
    return e;
  }
  QAction* Checked(TForm1& w) {
    for (QAction* a : Items(w))
      if (a->isChecked()) return a;
    return nullptr;
  }

  test::TempDir home_;
  std::string previousHome_;
  std::unique_ptr<TForms> forms_;
};

// Without modules only Automatique and the built-in French can be chosen. Langue1Click looks at
// the folder again, so modules written after start count.
TEST_F(LanguageMenu, OnlyAutomaticAndFrenchWithoutModules) {
  TForm1& w = Start();
  EXPECT_EQ(Enabled(w), (std::vector<bool>{true, false, false, false, true, false}));
  EXPECT_EQ(Checked(w), w.AutomatiqueLng);
  Module("DEU");
  Module("ita");  // found whatever the case of its extension
  w.Langue1Click();
  EXPECT_EQ(Enabled(w), (std::vector<bool>{true, true, false, false, true, true}));
}

TEST_F(LanguageMenu, TheItemsInMenuOrderWithTheirCaptions) {
  TForm1& w = Start();
  QStringList captions;
  for (QAction* a : w.Langue1->actions()) captions << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(captions, QStringList({"Automatique", "-", "Deutsch (DEU)", "English (ENU)", QString::fromUtf8("Espanõl (ESN)"),
                                   QString::fromUtf8("Français (FRA)"), "Italiano (ITA)"}));
  for (QAction* a : Items(w)) ASSERT_NE(a, nullptr);
}

TEST_F(LanguageMenu, TheRecordedLanguageIsCheckedAtStartWhenItCanBeChosen) {
  struct Case {
    const char* recorded;
    bool module;
    const char* checked;
  } cases[] = {
      {"FRA", false, "FrancaisFRA"},
      {"deu", true, "DeutschDEU"},    // recorded in lower case
      {"ITA", false, "AutomatiqueLng"},  // no module
      {"XYZ", false, "AutomatiqueLng"},
  };
  // Each case removes the DEU module first so that one case's file does not reach the next. A
  // recorded code with no module, or an unknown code, falls back to Automatique.
  for (const Case& k : cases) {
    Record(k.recorded);
    std::filesystem::remove(AppFolder() + "/" + ExeBaseName() + ".DEU");
    if (k.module) Module("DEU");
    TForm1& w = Start();
    ASSERT_NE(Checked(w), nullptr) << k.recorded;
    EXPECT_EQ(Checked(w)->objectName().toStdString(), k.checked) << k.recorded;
  }
}

// Whether the question comes depends on the recorded value compared as text, not on the checked
// item: after the first click nothing is checked, yet the second click asks nothing.
TEST_F(LanguageMenu, ChoosingALanguageRecordsItAndAsksToRestartOnlyWhenItChanged) {
  Module("DEU");
  Record("deu");
  TForm1& w = Start();
  w.show();
  {
    // "DEU" differs from the lower-case value recorded: the question comes; No keeps the program open.
    test::ScriptedMessages boxes;
    boxes.Expect("Vous devez relancer le programme", MsgResult::No);
    Item(w, "DeutschDEU")->trigger();
  }
  EXPECT_EQ(RecordedLanguage(), "DEU");
  EXPECT_EQ(Checked(w), nullptr) << "clicking the checked item leaves none checked";
  EXPECT_TRUE(w.isVisible());
  {
    test::ScriptedMessages none;  // the same language again: no question
    Item(w, "DeutschDEU")->trigger();
  }
  EXPECT_EQ(Checked(w), Item(w, "DeutschDEU")) << "the mark moves at once";
  {
    test::ScriptedMessages boxes;
    boxes.Expect("Vous devez relancer le programme", MsgResult::Yes);
    w.AutomatiqueLng->trigger();
  }
  EXPECT_EQ(RecordedLanguage(), "") << "Automatique removes the value";
  EXPECT_EQ(Checked(w), w.AutomatiqueLng);
  EXPECT_FALSE(w.isVisible()) << "Yes closes the program";
  {
    test::ScriptedMessages none;  // nothing recorded any more: no question
    w.AutomatiqueLng->trigger();
    w.AutomatiqueLng->trigger();
  }
}

TEST_F(LanguageMenu, AModuleReplacesTextsIdByIdAndADamagedOneIsIgnored) {
  Module("ENU", "# test module\n40\tWarning\n29997\tReading\n");
  Record("ENU");
  EXPECT_EQ(LanguageAtStart("fr_FR"), "ENU");
  std::string error;
  ASSERT_TRUE(LoadLanguageModule("ENU", &error)) << error;
  EXPECT_EQ(LoadResString(40), "Warning");
  EXPECT_EQ(LoadResString(41), "Erreur") << "an id the module lacks keeps its French text";
  // Puts text 40 back to French so that the outcome of the damaged module can be seen.
  RestoreBuiltInTexts();

  Module("ENU", "40\tWarning\nnot a line of the table\n");
  EXPECT_FALSE(LoadLanguageModule("ENU", &error));
  EXPECT_NE(error.find(".ENU"), std::string::npos) << error;
  EXPECT_EQ(LoadResString(40), "Attention");
}

// With nothing recorded, the user's locale picks the module of its language when that file is
// there, and otherwise the built-in French. A recorded choice wins over the locale.
TEST_F(LanguageMenu, WithoutAChoiceTheUsersOwnLanguagePicksAModule) {
  EXPECT_EQ(LanguageAtStart("de_DE"), "FRA") << "no module: the built-in French";
  Module("DEU");
  EXPECT_EQ(LanguageAtStart("de_DE"), "DEU");
  EXPECT_EQ(LanguageAtStart("ja_JP"), "FRA");
  Record("FRA");
  EXPECT_EQ(LanguageAtStart("de_DE"), "FRA");
  EXPECT_EQ(QtLanguageOf("DEU"), "de");
  EXPECT_EQ(QtLanguageOf("FRA"), "fr");
}

// A recorded language whose module is gone counts as no choice: the program starts in the user's own language
// when its module is there, not in the built-in French a module that cannot be loaded would leave.
TEST_F(LanguageMenu, ARecordedLanguageWithoutItsModuleStartsWithTheAutomaticChoice) {
  Module("DEU", "40\tAchtung\n");
  Record("ITA");
  const std::string code = LanguageAtStart("de_DE");
  EXPECT_EQ(code, "DEU");
  std::string error;
  EXPECT_TRUE(LoadLanguageModule(code, &error)) << error;
  EXPECT_EQ(LoadResString(40), "Achtung") << "the program starts in German";
}

// The help items are enabled when AboutMainMenuClick runs, Contact from text 6 and the home page
// from text 4; the built-in texts hold neither.
TEST_F(LanguageMenu, ContactAndHomePageNeedTheirAddressesAndSayWhenTheDesktopFails) {
  TForm1& w = Start();
  w.AboutMainMenuClick();
  EXPECT_FALSE(w.Contact1->isEnabled()) << "no contact address in this edition";
  EXPECT_FALSE(w.Pagedaccueil1->isEnabled());
  {
    test::ScriptedMessages none;
    w.Contact1Click();  // nothing to open: nothing happens
  }

  ApplyLanguageTexts({{4, "https://example.invalid/"}, {6, "mailto:service@example.invalid"}});
  w.AboutMainMenuClick();
  EXPECT_TRUE(w.Contact1->isEnabled());
  std::vector<QString> opened;
  // The responder records each target and returns false, so each item shows its own error box
  // after its attempt.
  SetShellResponder([&](const QString& target) {
    opened.push_back(target);
    return false;
  });
  test::ScriptedMessages boxes;
  boxes.Expect("demarrage du mail impossible", MsgResult::OK);
  boxes.Expect("navigateur WEB impossible", MsgResult::OK);
  w.Contact1->trigger();
  w.Pagedaccueil1->trigger();
  EXPECT_EQ(opened, (std::vector<QString>{"mailto:service@example.invalid", "https://example.invalid/"}));
  EXPECT_EQ(boxes.Shown().at(0).caption, "Erreur");
}

// Each help item is enabled by its own address: "Contact" by the contact address, "Page d'accueil" by the home
// page.
TEST_F(LanguageMenu, EachHelpItemFollowsItsOwnAddress) {
  TForm1& w = Start();
  ApplyLanguageTexts({{6, "mailto:service@example.invalid"}});
  w.AboutMainMenuClick();
  EXPECT_TRUE(w.Contact1->isEnabled());
  EXPECT_FALSE(w.Pagedaccueil1->isEnabled());
  // RestoreBuiltInTexts drops the contact address applied above, so the second check sees only the
  // home page.
  RestoreBuiltInTexts();
  ApplyLanguageTexts({{4, "https://example.invalid/"}});
  w.AboutMainMenuClick();
  EXPECT_FALSE(w.Contact1->isEnabled());
  EXPECT_TRUE(w.Pagedaccueil1->isEnabled());
}

}  // namespace
}  // namespace ovr
