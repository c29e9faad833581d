// The label printing dialog: the reference text and offsets kept in the "Sticker" section, printing (to PDF
// here), the preview, and the main window's command.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/DialogServices.h"
#include "app/DisplayRules.h"
#include "app/Forms.h"
#include "app/TForm1.h"
#include "app/TFrmEtiquette.h"
#include "controls/TCSpinEditFloat.h"
#include "model/TStrCfgIhm.h"
#include "platform/IniFile.h"
#include "tests/common/ScriptedMessages.h"
#include "tests/common/TestEnv.h"

namespace ovr {
namespace {

// Each test gets its own temporary folder, configuration and dialog. Ini() opens a new IniFile on
// the same "ovrelset2.ini" on every call, so a test can read back from the file what the dialog
// wrote into it.
class LabelDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    config_.Description.SetModel(1009);
    config_.Description.SetNumeroAppareil("A12345");
    // A picture provider that returns nullptr for every index keeps the wiring diagram off the
    // sheet.
    form_.Label.SchemaPicture = [](int) { return nullptr; };
  }
  // The responders capture the test's locals by reference, so clearing the responder here keeps a
  // later print from calling into a finished test.
  void TearDown() override { SetPrintDialogResponder(nullptr); }

  IniFile Ini() { return IniFile(dir_.file("ovrelset2.ini")); }
  // Selecting all before typing makes the keys replace the memo's whole text as a user would, and
  // that edit enables BtnEnregistrer.
  void Type(const QString& text) {
    form_.Memo1->setFocus();
    form_.Memo1->selectAll();
    QTest::keyClicks(form_.Memo1, text);
  }
  // The offsets go in as typed text; "-2.0" comes back from the INI as "-2", so the dialog stores
  // the parsed number, not the text.
  void Offsets(const char* x, const char* y) {
    form_.CSEOffsetX->SetText(x);
    form_.CSEOffsetY->SetText(y);
  }

  test::TempDir dir_;
  TStrCfgIhm config_;
  TFrmEtiquette form_;
};

TEST_F(LabelDialog, PrintingSavesOffsetsAndTextEvenWhenThePrintIsCancelled) {
  IniFile ini = Ini();
  form_.LoadSettings(ini);
  form_.load(&config_, "poste.ovx");
  Type("Poste 3");
  Offsets("1.5", "-2.0");
  int dialogs = 0;
  SetPrintDialogResponder([&](QPrinter&) {
    ++dialogs;
    return false;
  });
  QTest::mouseClick(form_.BtnPrint, Qt::LeftButton);
  form_.store();
  // The responder returned false, so the user cancelled the print dialog; the settings below were
  // written all the same, and the save button turned off because the memo text is now saved.
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(form_.result(), QDialog::Accepted) << "the dialog closes, printed or not";
  const IniFile after = Ini();
  EXPECT_EQ(after.ReadInteger("Sticker", "UserStringCount", -1), 1);
  EXPECT_EQ(after.ReadString("Sticker", "UserString_1", ""), "Poste 3");
  EXPECT_EQ(after.ReadString("Sticker", "XOffset", ""), "1.5");
  EXPECT_EQ(after.ReadString("Sticker", "YOffset", ""), "-2");
  EXPECT_FALSE(form_.BtnEnregistrer->isEnabled());
}

TEST_F(LabelDialog, AnUnsavedTextIsDroppedAtShutdownWhileQuitterKeepsTheOffsets) {
  IniFile ini = Ini();
  ini.WriteInteger("Sticker", "UserStringCount", 2);
  ini.WriteString("Sticker", "UserString_1", "Atelier");
  // The second line is stored as Latin-1 bytes and shows in the memo as "Bât. 4", so the INI
  // strings are read as Latin-1.
  ini.WriteString("Sticker", "UserString_2", QString::fromUtf8("Bât. 4").toLatin1().toStdString());
  form_.LoadSettings(ini);
  EXPECT_EQ(form_.Memo1->toPlainText(), QString::fromUtf8("Atelier\nBât. 4"));
  EXPECT_FALSE(form_.BtnEnregistrer->isEnabled());

  form_.load(&config_, "poste.ovx");
  Type("autre");
  EXPECT_TRUE(form_.BtnEnregistrer->isEnabled());
  Offsets("0.7", "0.3");
  QTest::mouseClick(form_.BtnQuitter, Qt::LeftButton);
  form_.store();
  EXPECT_EQ(form_.result(), QDialog::Rejected);
  EXPECT_FLOAT_EQ(form_.Label.XOffset, 0.7f);

  // After Quitter the typed "autre" is not written: SaveSettings keeps the two lines loaded at the
  // start, yet writes the offsets that Quitter kept.
  form_.SaveSettings(ini);
  const IniFile after = Ini();
  EXPECT_EQ(after.ReadInteger("Sticker", "UserStringCount", -1), 2);
  EXPECT_EQ(after.ReadString("Sticker", "UserString_1", ""), "Atelier");
  // 0.7f widened to double is 0.699999988079071 at fifteen significant digits, and that is what
  // lands in the file.
  EXPECT_EQ(after.ReadString("Sticker", "XOffset", ""), "0.699999988079071") << "the offsets are 32-bit floats";
  EXPECT_EQ(form_.Memo1->toPlainText(), QString::fromUtf8("Atelier\nBât. 4"));

  // The next opening shows the offsets typed before Quitter.
  form_.load(&config_, "poste.ovx");
  // The edit shows "0.7" although the float behind it is 0.699999988..., so the value is shown
  // shortened to float precision.
  EXPECT_EQ(form_.CSEOffsetX->text(), "0.7");
}

TEST_F(LabelDialog, ThePreviewDoesNotMoveWithTheOffsets) {
  form_.load(&config_, "poste.ovx");
  const QImage plain = form_.PaintBox->grab().toImage();
  Offsets("5.0", "-3.0");
  form_.store();
  form_.load(&config_, "poste.ovx");
  EXPECT_FLOAT_EQ(form_.Label.XOffset, 5.0f);
  EXPECT_EQ(form_.PaintBox->grab().toImage(), plain);
}

TEST_F(LabelDialog, PrintsTheSheetToAPdfFileWithItsJobTitle) {
  form_.load(&config_, "poste.ovx");
  const std::string pdf = dir_.file("label.pdf");
  SetPrintDialogResponder([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    return true;
  });
  QTest::mouseClick(form_.BtnPrint, Qt::LeftButton);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
  // The job's title is the model and the device number (the PDF keeps it in UTF-16).
  std::ifstream in(pdf, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string utf16;
  // Putting a zero byte before each ASCII character gives the UTF-16 big-endian bytes of the
  // title.
  for (char c : std::string("MX09 A12345")) utf16 += std::string{'\0', c};
  EXPECT_TRUE(bytes.find(utf16) != std::string::npos || bytes.find("MX09 A12345") != std::string::npos);
  config_.Description.SetNumeroAppareil("");
  EXPECT_EQ(PrintJobTitle(config_.Description), "MX09");
}

TEST_F(LabelDialog, APrintThatCannotStartSaysSo) {
  form_.load(&config_, "poste.ovx");
  SetPrintDialogResponder([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist under the temporary directory, so the printer cannot open its
    // output file and the dialog shows one box, which is answered OK.
    printer.setOutputFileName(QString::fromStdString(dir_.file("no/such/folder/label.pdf")));
    return true;
  });
  test::ScriptedMessages boxes;
  boxes.Expect("Impression de l'\xE9tiquette impossible", MsgResult::OK);
  QTest::mouseClick(form_.BtnPrint, Qt::LeftButton);
}

TEST_F(LabelDialog, ALineBreakAtTheEndOfTheTextBeginsNoLine) {
  // The memo stands over the place of the printed reference box.
  EXPECT_EQ(form_.Memo1->geometry(), QRect(494, 492, 296, 86));
  struct Case {
    const char* typed;  // '\n' is the Enter key
    int count;
    std::vector<std::string> lines;
  };
  // A final Enter adds no line: "abc\n" stores one line, "abc\n\n" stores two with the last one
  // empty, and a lone Enter stores one empty line.
  const Case cases[] = {
      {"abc\n", 1, {"abc"}},
      {"abc\n\n", 2, {"abc", ""}},
      {"abc\ndef\n", 2, {"abc", "def"}},
      {"\n", 1, {""}},
      {"abc", 1, {"abc"}},
  };
  for (const Case& c : cases) {
    IniFile ini = Ini();
    // Each case starts from what the previous case saved, and the selectAll below makes the typing
    // replace it.
    form_.LoadSettings(ini);
    form_.load(&config_, "poste.ovx");
    form_.Memo1->setFocus();
    form_.Memo1->selectAll();
    for (const char* p = c.typed; *p; ++p) {
      if (*p == '\n') QTest::keyClick(form_.Memo1, Qt::Key_Return);
      else QTest::keyClicks(form_.Memo1, QString(QChar(*p)));
    }
    // Enregistrer writes the file at once; the "?" default would show a line key that was never
    // written.
    QTest::mouseClick(form_.BtnEnregistrer, Qt::LeftButton);
    const IniFile after = Ini();
    EXPECT_EQ(after.ReadInteger("Sticker", "UserStringCount", -1), c.count) << c.typed;
    for (size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_EQ(after.ReadString("Sticker", "UserString_" + std::to_string(i + 1), "?"), c.lines[i]) << c.typed;
  }
}

TEST(LabelCommand, TheMainWindowOpensTheDialogOnItsConfiguration) {
  TForms forms;
  Form1->Config.Description.SetModel(1009);
  Form1->UpdateActions();
  ASSERT_TRUE(Form1->ActionFilePrintStick->isEnabled());
  bool shown = false;
  // The zero timer fires inside the event loop of the dialog that trigger() opens; it notes
  // whether the dialog is shown and clicks Quitter so that trigger() returns.
  QTimer::singleShot(0, [&] {
    shown = FrmEtiquette->isVisible();
    FrmEtiquette->BtnQuitter->click();
  });
  Form1->ActionFilePrintStick->trigger();
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace ovr
