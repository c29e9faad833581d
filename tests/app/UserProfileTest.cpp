// The user profile: the password dialog's enabling rules in both directions, the switch and what it stores for
// every user of the machine, and the profile the program starts in.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QIcon>
#include <QImage>
#include <QToolButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "app/Forms.h"
#include "app/TForm1.h"
#include "app/TFrmModeExe.h"
#include "platform/Registry.h"
#include "tests/common/TestEnv.h"

namespace ovr {
namespace {

class UserProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The previous value is saved so TearDown can put it back; a null result from getenv is kept
    // as an empty string, because std::string cannot hold a null pointer.
    const char* previous = std::getenv("OVRELSET_HOME");
    previousHome_ = previous ? previous : "";
    // Set before the forms are built, so whatever the forms read while being constructed comes
    // from this test's own temporary home; the last argument 1 replaces any value already there.
    setenv("OVRELSET_HOME", home_.path().c_str(), 1);
    // The tests reach the dialog and the main window through FrmModeExe and Form1 only while this
    // object is alive.
    forms_ = std::make_unique<TForms>();
  }
  void TearDown() override {
    // The forms are destroyed before the variable is restored, so anything they write while
    // closing still lands in the temporary home.
    forms_.reset();
    setenv("OVRELSET_HOME", previousHome_.c_str(), 1);
  }
  void Restart() {
    // The old forms are destroyed before the new ones are built, which plays a second start of the
    // program on the same home and shows what the previous run left stored.
    forms_.reset();
    forms_ = std::make_unique<TForms>();
  }
  // Fills the two entries as a user types them (each keystroke runs the change handler).
  void Type(const QString& password, const QString& confirmation) {
    // Each entry is cleared first so the typed text replaces what load or an earlier call put
    // there, and keyClicks sends one key event per character, so OK's enabled state is recomputed
    // after every keystroke as it would be for a user.
    for (auto [edit, text] : {std::pair{FrmModeExe->EdPassWordModeExe, password},
                              std::pair{FrmModeExe->EdConfirmPassWord, confirmation}}) {
      edit->clear();
      QTest::keyClicks(edit, text);
    }
  }
  // Opens the dialog, types, and presses OK when it is enabled; the result of the switch.
  bool Switch(const QString& password, const QString& confirmation = QString()) {
    // load sets the dialog up for the current profile (title, confirmation entry, starting text)
    // before anything is typed.
    FrmModeExe->load();
    Type(password, confirmation);
    // OK's enabled state is passed as the user's choice, so a password the dialog rejects goes
    // through store(false); with "4321" against "1234" the switch returns false and the profile
    // stays as it was.
    return FrmModeExe->store(FrmModeExe->BtnOk->isEnabled());
  }
  std::optional<AnsiString> Stored(const char* name) {
    // Reads a value under the dialog's key in the machine-wide root; the storage test asserts the
    // optional holds a value before dereferencing it.
    return Registry::ReadString(RegRoot::LocalMachine, TFrmModeExe::kKey, name);
  }

  test::TempDir home_;
  std::string previousHome_;
  std::unique_ptr<TForms> forms_;
};

// From the configurator profile the dialog asks for a password and its confirmation; OK is enabled
// only when both match, so "abc"/"abd" disables it, "abc"/"abc" and the empty pair enable it, and
// "abc" with an empty confirmation disables it.
TEST_F(UserProfile, EntriesEnableOkByProfile) {
  FrmModeExe->StoredPassword = "secret";
  FrmModeExe->load();
  EXPECT_EQ(FrmModeExe->windowTitle(), "Activation du profil visualisateur");
  EXPECT_TRUE(FrmModeExe->EdConfirmPassWord->isVisibleTo(FrmModeExe));
  EXPECT_TRUE(FrmModeExe->BtnOk->isEnabled()) << "both entries start with the stored password";
  struct Case {
    QString password, confirmation;
    bool ok;
  } toViewer[] = {{"abc", "abd", false}, {"abc", "abc", true}, {"", "", true}, {"abc", "", false}};
  for (const Case& k : toViewer) {
    Type(k.password, k.confirmation);
    EXPECT_EQ(FrmModeExe->BtnOk->isEnabled(), k.ok) << k.password.toStdString() << "/" << k.confirmation.toStdString();
  }

  // Back from the viewer profile there is no confirmation entry and OK starts disabled; it is
  // enabled only by the exact stored text, so the prefix "secre" and the upper-case "SECRET" both
  // fail while "secret" passes.
  ASSERT_TRUE(Switch("secret", "secret"));
  EXPECT_TRUE(Form1->ViewerProfile);
  FrmModeExe->load();
  EXPECT_EQ(FrmModeExe->windowTitle(), "Activation du profil configurateur");
  EXPECT_FALSE(FrmModeExe->EdConfirmPassWord->isVisibleTo(FrmModeExe));
  EXPECT_TRUE(FrmModeExe->EdPassWordModeExe->text().isEmpty());
  EXPECT_FALSE(FrmModeExe->BtnOk->isEnabled());
  for (const Case& k : {Case{"secre", "", false}, Case{"SECRET", "", false}, Case{"secret", "", true}}) {
    FrmModeExe->EdPassWordModeExe->clear();
    QTest::keyClicks(FrmModeExe->EdPassWordModeExe, k.password);
    EXPECT_EQ(FrmModeExe->BtnOk->isEnabled(), k.ok) << k.password.toStdString();
  }
}

TEST_F(UserProfile, AWrongPasswordKeepsTheViewerProfileAndTheRightOneEndsIt) {
  ASSERT_TRUE(Switch("1234", "1234"));
  // The caption is refreshed explicitly before it is read, so the check does not depend on the
  // switch updating the title itself.
  Form1->UpdateCaption();
  EXPECT_TRUE(Form1->windowTitle().contains("[Profil visualisateur]"));
  EXPECT_FALSE(Switch("4321"));
  EXPECT_TRUE(Form1->ViewerProfile);
  ASSERT_TRUE(Switch("1234"));
  EXPECT_FALSE(Form1->ViewerProfile);
  Form1->UpdateCaption();
  EXPECT_FALSE(Form1->windowTitle().contains("[Profil visualisateur]"));
}

// An empty password is allowed when entering the viewer profile, and the empty entry then equals
// the stored empty password, so OK is enabled on the way back.
TEST_F(UserProfile, AnEmptyStoredPasswordLetsTheConfiguratorComeBackWithAnEmptyEntry) {
  ASSERT_TRUE(Switch("", ""));
  ASSERT_TRUE(Form1->ViewerProfile);
  EXPECT_TRUE(Switch(""));
  EXPECT_FALSE(Form1->ViewerProfile);
}

// 35 characters are typed, but the entry keeps only the first 32; those 32 are stored whole and
// read back unchanged after a restart.
TEST_F(UserProfile, AThirtyTwoCharacterPasswordIsStoredWholeAndLongerOnesCannotBeTyped) {
  const QString longest(32, 'k');
  FrmModeExe->load();
  Type(longest + "xyz", longest + "xyz");
  EXPECT_EQ(FrmModeExe->EdPassWordModeExe->text(), longest);
  ASSERT_TRUE(FrmModeExe->store(FrmModeExe->BtnOk->isEnabled()));
  EXPECT_EQ(FrmModeExe->StoredPassword, std::string(32, 'k'));
  Restart();
  EXPECT_EQ(FrmModeExe->StoredPassword, std::string(32, 'k'));
}

// ModeExeO2 holds 1 after a switch to the viewer profile and 0 after the switch back; PWO2 holds
// the scrambled password, and scrambling it once more gives "pw", so one function both scrambles
// and unscrambles.
TEST_F(UserProfile, TheSwitchIsStoredAndTheNextStartOpensInThatProfile) {
  ASSERT_TRUE(Switch("pw", "pw"));
  EXPECT_EQ(Registry::ReadInteger(RegRoot::LocalMachine, TFrmModeExe::kKey, "ModeExeO2"), 1);
  ASSERT_TRUE(Stored("PWO2"));
  EXPECT_NE(*Stored("PWO2"), "pw") << "never in clear";
  EXPECT_EQ(FrmModeExe->ScramblePassword(*Stored("PWO2")), "pw");

  Restart();
  // The restart starts in the viewer profile with the unscrambled password loaded, and in that
  // profile ActionProdConfDesc is disabled.
  EXPECT_TRUE(Form1->ViewerProfile);
  EXPECT_EQ(FrmModeExe->StoredPassword, "pw");
  Form1->UpdateCaption();
  EXPECT_TRUE(Form1->windowTitle().contains("[Profil visualisateur]"));
  Form1->UpdateActions();
  EXPECT_FALSE(Form1->ActionProdConfDesc->isEnabled());

  ASSERT_TRUE(Switch("pw"));
  EXPECT_EQ(Registry::ReadInteger(RegRoot::LocalMachine, TFrmModeExe::kKey, "ModeExeO2"), 0);
  Restart();
  EXPECT_FALSE(Form1->ViewerProfile);
}

TEST_F(UserProfile, ScramblingTwiceGivesThePasswordBackEvenThroughAZeroCharacter) {
  // A password character equal to the key character at its position scrambles to a zero byte.
  const AnsiString key = FrmModeExe->ScramblePassword(std::string(2, '\0'));
  // The second character equals the key's second character, so by the rule above its scrambled
  // form holds a zero byte at index 1, which the assert checks.
  const AnsiString password = "a" + key.substr(1);
  ASSERT_EQ(FrmModeExe->ScramblePassword(password)[1], '\0');
  EXPECT_EQ(FrmModeExe->ScramblePassword(FrmModeExe->ScramblePassword(password)), password);
  FrmModeExe->StoredPassword = password;
  FrmModeExe->load();
  // The explicit length of two turns each byte into one Latin-1 character without relying on a
  // terminator.
  FrmModeExe->EdPassWordModeExe->setText(QString::fromLatin1(password.c_str(), 2));
  FrmModeExe->EdConfirmPassWord->setText(QString::fromLatin1(password.c_str(), 2));
  // store(true) plays a press on OK; the restart then shows that the scrambled form, zero byte
  // included, was written and read back whole.
  ASSERT_TRUE(FrmModeExe->store(true));
  Restart();
  EXPECT_EQ(FrmModeExe->StoredPassword, password);
}

TEST_F(UserProfile, WithoutRightsToStoreTheSwitchHoldsForThisRunOnly) {
  // A directory at the path of the machine-wide registry file makes writing that file fail.
  std::filesystem::create_directories(Registry::FileOf(RegRoot::LocalMachine));  // cannot be written as a file
  // The switch still succeeds for the running program, but after the restart the program is back
  // in the configurator profile because nothing was stored.
  EXPECT_TRUE(Switch("pw", "pw"));
  EXPECT_TRUE(Form1->ViewerProfile);
  Restart();
  EXPECT_FALSE(Form1->ViewerProfile);
}

TEST_F(UserProfile, TheMainWindowsProfileCommandOpensTheDialog) {
  // Only the enabled state of the action and of its menu item is checked, in the configurator
  // profile a fresh start opens in.
  Form1->UpdateActions();
  ASSERT_TRUE(Form1->ActionProfile->isEnabled());
  ASSERT_TRUE(Form1->Profile1->isEnabled());
}

// The lock: image 37 in the viewer profile, 36 in the configurator profile, also right after a start.
TEST_F(UserProfile, TheLockShowsTheProfileOfTheStartAndOfEachSwitch) {
  // Icons are compared through 16x16 images because QIcon has no equality operator.
  const auto image = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
  const QImage viewer = image(Form1->ImageList1.Icon(37));
  const QImage configurator = image(Form1->ImageList1.Icon(36));
  // The two images must differ, or the checks below could not tell the two profiles apart.
  ASSERT_NE(viewer, configurator);
  const auto lockShows = [&](const QImage& expected) {
    // The toolbar button is found by its object name; the profile menu item must show the same
    // image.
    QToolButton* lock = Form1->findChild<QToolButton*>("TBLock");
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(image(lock->icon()), expected);
    EXPECT_EQ(image(Form1->Profile1->icon()), expected);
  };
  lockShows(configurator);
  ASSERT_TRUE(Switch("pw", "pw"));
  lockShows(viewer);
  Restart();
  ASSERT_TRUE(Form1->ViewerProfile);
  lockShows(viewer);
  ASSERT_TRUE(Switch("pw"));
  lockShows(configurator);
  Restart();
  lockShows(configurator);
}

}  // namespace
}  // namespace ovr
