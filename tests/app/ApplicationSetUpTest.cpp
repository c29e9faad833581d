// What every window shares: Qt's own texts in French, one font, menus reachable from the keyboard; and the run
// command's start without a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "app/FormFont.h"
#include "app/Forms.h"
#include "app/TApplication.h"
#include "app/TForm1.h"
#include "platform/qt/QtLanguage.h"
#include "tests/common/TestEnv.h"

namespace ovr {
namespace {

// Runs the program's set-up for one test and undoes it afterwards.
class ApplicationSetUp : public ::testing::Test {
 protected:
  // The application font is saved before TApplication::SetUp replaces it with the forms' font, so
  // TearDown can put it back for later tests.
  void SetUp() override {
    previousFont_ = QApplication::font();
    TApplication::SetUp();
  }
  void TearDown() override {
    // Resets the Qt language chosen during the test, then restores the saved font.
    SetQtLanguage("");
    QApplication::setFont(previousFont_);
  }
  QFont previousFont_;
};

QString Qt(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

TEST_F(ApplicationSetUp, QtTextsAreFrenchAndFollowTheLanguage) {
  EXPECT_EQ(Qt("QPlatformTheme", "&Yes"), "&Oui");
  EXPECT_EQ(Qt("QPlatformTheme", "Cancel"), "Annuler");
  // For the file and print dialogs only the presence of a translation is checked, not its wording.
  EXPECT_NE(Qt("QFileDialog", "Look in:"), "Look in:");
  EXPECT_NE(Qt("QPrintDialog", "Print"), "Print");
  EXPECT_TRUE(SetQtLanguage("de"));
  EXPECT_EQ(Qt("QPlatformTheme", "&Yes"), "&Ja");
  EXPECT_FALSE(SetQtLanguage("xx")) << "no translation: Qt's texts are English";
  EXPECT_EQ(Qt("QPlatformTheme", "&Yes"), "&Yes");
}

TEST_F(ApplicationSetUp, MenusHaveMnemonicsAndEveryWindowTheFormsFont) {
  EXPECT_EQ(QApplication::applicationName(), "Ovrelset 2");
  EXPECT_EQ(QApplication::font(), FormFont());
  TForms forms;
  const struct {
    const char* name;
    const char* keys;
  } menus[] = {{"Fichier1", "Alt+F"}, {"Configuration1", "Alt+P"}, {"Option1", "Alt+C"}, {"Langue1", "Alt+L"}};
  for (const auto& m : menus) {
    auto* menu = Form1->menuBar()->findChild<QMenu*>(m.name);
    ASSERT_NE(menu, nullptr) << m.name;
    // QKeySequence::mnemonic takes the letter marked with & in the title and gives Alt plus that
    // letter, so each expected key fixes which letter of its menu title carries the &.
    EXPECT_EQ(QKeySequence::mnemonic(menu->title()), QKeySequence(m.keys)) << m.name;
    EXPECT_EQ(menu->font(), FormFont()) << m.name;
  }
  EXPECT_EQ(Form1->menuBar()->font(), FormFont());
}

// The run command without a display says why it cannot start, before installing or building anything.
TEST(RunScript, WithoutADisplaySaysSoPlainly) {
  // Two ways to lack a display: no display variable at all, and DISPLAY naming a display, :997, on
  // which no X server answers.
  const struct {
    const char* env;
    const char* reason;
  } cases[] = {{"env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM", "no display is set"},
               {"env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:997", "no X server answers on display :997"}};
  for (const auto& c : cases) {
    // Standard error is merged into the captured output, so the message is checked whichever
    // stream the script writes it to.
    const std::string command = std::string(c.env) + " bash " + test::SourceDir() + "/scripts/run.sh 2>&1";
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int status = pclose(p);
    // The script must exit normally with code 1; a signal or any other code fails the test.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << out;
    // rfind with position 0 can only match at the start, so the output must begin with this
    // sentence.
    EXPECT_EQ(out.rfind("Ovrelset 2 is a graphical program and needs a desktop session: ", 0), 0u) << out;
    EXPECT_NE(out.find(c.reason), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace ovr
