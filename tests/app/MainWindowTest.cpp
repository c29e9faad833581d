// The main window: start-up, frame (status, caption, link text, hints), file commands through the real store,
// the close question and the shutdown writes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/DialogServices.h"
#include "app/Forms.h"
#include "app/TAboutFrm.h"
#include "app/TApplication.h"
#include "app/TForm1.h"
#include "app/TFormCommPC.h"
#include "app/TStatusBar.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "tests/common/ScriptedMessages.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/common/TestEnv.h"

namespace ovr {
namespace {

// Reads the whole file in binary so bytes compare exactly. A file that cannot be opened gives an
// empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class MainWindow : public test::MainWindowFixture {
 protected:
  // A new IniFile on the application's ini path at each call.
  IniFile Ini() { return IniFile(AppIniPath()); }
  std::string Data(const std::string& name) { return DataFolder() + "/" + name; }
  // A saved configuration of model MX07 under that name.
  void MakeFile(const std::string& path, const AnsiString& number = "123456") {
    TForms forms;
    Form1->Config.Description.SetModel(1007);
    Form1->Config.Description.SetNumeroAppareil(number);
    AnswerFileDialogs({path});
    ASSERT_TRUE(Form1->SaveAs());
    SetFileDialogResponder(nullptr);
  }
};

// ---- start-up ------------------------------------------------------------------------------------------------

TEST_F(MainWindow, StartsWithANewConfigurationWithoutIniFileOrCommandLine) {
  TForm1& w = Start();
  // With no ini file and no command line, start-up loads nothing, so every value below is a
  // default.
  EXPECT_EQ(w.CurrentFileName(), "");
  EXPECT_TRUE(w.ShowWarningDialog);
  EXPECT_FALSE(w.ProductOutOfDate);
  EXPECT_EQ(w.Config.Description.Model(), 1000);
  // The first activation clears FirstActivate, which is what stops a second activation from
  // loading anything.
  EXPECT_FALSE(w.FirstActivate);
  EXPECT_EQ(w.windowTitle(), MakeCaption(TForm1::GetFileVersionString(), false, ""));
  EXPECT_TRUE(w.windowTitle().startsWith("Ovrelset 2       version "));
  EXPECT_EQ(w.StatusBar->PanelText(0), "Inconnu");
  EXPECT_EQ(w.Link, nullptr);
  EXPECT_TRUE(DirectoryExists(DataFolder()));
  EXPECT_FALSE(w.ActionFileSave->isEnabled());
  EXPECT_TRUE(w.ActionFileNew->isEnabled());
  EXPECT_FALSE(w.ActionProdLecture->isEnabled());
}

TEST_F(MainWindow, CentredOnTheScreenBeforeItShowsWithTheSplashCentredOnIt) {
  // Build skips activation, so the window is placed but neither shown nor loaded.
  TForm1& w = Build();
  const QRect screen = w.screen()->availableGeometry();
  ASSERT_GT(screen.width(), w.width()) << "the test screen holds the window";
  EXPECT_FALSE(w.isVisible());
  // The 1-pixel tolerance absorbs rounding when the centre is computed in whole pixels.
  EXPECT_LE(std::abs(w.geometry().center().x() - screen.center().x()), 1);
  EXPECT_LE(std::abs(w.geometry().center().y() - screen.center().y()), 1);
  w.FormActivate();
  ASSERT_TRUE(AboutFrm->isVisible());
  // The splash is centred on the frame geometry, which includes the window decorations.
  EXPECT_LE(std::abs(AboutFrm->geometry().center().x() - w.frameGeometry().center().x()), 1);
  EXPECT_LE(std::abs(AboutFrm->geometry().center().y() - w.frameGeometry().center().y()), 1);
}

TEST_F(MainWindow, SplashHidesOnceItsSecondHasPassed) {
  Start();
  ASSERT_NE(AboutFrm, nullptr);
  EXPECT_TRUE(AboutFrm->isVisible());
  // The fake clock moves time only when advanced. At 999 ms the splash is still up; the next step
  // brings the total to 1999 ms, past its second.
  clock_.Advance(999);
  EXPECT_TRUE(AboutFrm->IsSplashVisible()) << "a start without trouble keeps the splash for its second";
  clock_.Advance(1000);
  EXPECT_FALSE(AboutFrm->IsSplashVisible());
  EXPECT_FALSE(AboutFrm->isVisible());
}

TEST_F(MainWindow, OpensTheLastFile) {
  MakeFile(Data("last.ovx"));
  // The ini file names the last file. The warning setting is turned off, so the check of
  // ShowWarningDialog below shows it was read.
  Ini().WriteString("Settings", "LastFileName", Data("last.ovx"));
  Ini().WriteBool("Settings", "ShowWarningDialog", false);
  TForm1& w = Start();
  EXPECT_EQ(w.CurrentFileName(), Data("last.ovx"));
  EXPECT_EQ(w.Config.Description.Model(), 1007);
  EXPECT_FALSE(w.Config.IsModified());
  // A file loaded at start-up sets the flag, unlike Open from the menu, which leaves it.
  EXPECT_TRUE(w.ProductOutOfDate) << "the first read or live view asks whether to go on";
  EXPECT_FALSE(w.ShowWarningDialog);
  // The title ends with four spaces and the full path in brackets.
  EXPECT_TRUE(w.windowTitle().endsWith(QString::fromStdString("    [" + Data("last.ovx") + "]")));
  EXPECT_TRUE(w.ActionFileSave->isEnabled());
}

TEST_F(MainWindow, TheCommandLineFileWinsOverTheLastFile) {
  // Two files with different numbers, so the number read shows which one was loaded.
  MakeFile(Data("last.ovx"), "111");
  MakeFile(home_.file("given file.ovx"), "222");
  Ini().WriteString("Settings", "LastFileName", Data("last.ovx"));
  TForm1& w = Start(home_.file("given file.ovx"));
  EXPECT_EQ(w.CurrentFileName(), home_.file("given file.ovx"));
  EXPECT_EQ(w.Config.Description.NumeroAppareil(), "222");
}

TEST_F(MainWindow, ADeletedLastFileGivesWayToTheCommandLineFile) {
  MakeFile(home_.file("given.ovx"));
  // The ini file names a file that was never written, so the command line file is loaded.
  Ini().WriteString("Settings", "LastFileName", Data("deleted.ovx"));
  EXPECT_EQ(Start(home_.file("given.ovx")).CurrentFileName(), home_.file("given.ovx"));
}

TEST_F(MainWindow, AMissingCommandLineFileLeavesTheLastFile) {
  MakeFile(Data("last.ovx"));
  Ini().WriteString("Settings", "LastFileName", Data("last.ovx"));
  // The command line names a file that does not exist, and start-up falls back to the last file.
  EXPECT_EQ(Start(home_.file("missing.ovx")).CurrentFileName(), Data("last.ovx"));
}

TEST_F(MainWindow, ADamagedStartFileIsReportedAndNothingIsLoaded) {
  // The undefined entity makes the XML parse fail.
  std::ofstream(home_.file("damaged.ovx")) << "<DOCUMENT><Settings><Param>&bogus;</Param></Settings></DOCUMENT>";
  std::vector<MessageRequest> shown;
  bool splashUnderTheBox = true;
  // Records each box and whether the splash was still visible at the moment it showed.
  SetMessageResponder([&](const MessageRequest& r) {
    shown.push_back(r);
    splashUnderTheBox = AboutFrm->isVisible();
    return MsgResult::OK;
  });
  TForm1& w = Start(home_.file("damaged.ovx"));
  // Cleared right away so later boxes are not recorded by this test's responder.
  SetMessageResponder(nullptr);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].icon, MsgIcon::Error);
  EXPECT_NE(shown[0].text.find(home_.file("damaged.ovx")), std::string::npos) << "the box names the file";
  EXPECT_FALSE(splashUnderTheBox) << "the splash is gone before the box shows, without waiting for its second";
  EXPECT_EQ(w.CurrentFileName(), "");
  EXPECT_EQ(w.Config.Description.Model(), 1000);
  EXPECT_FALSE(w.ProductOutOfDate);
  EXPECT_FALSE(AboutFrm->IsSplashVisible());
}

TEST_F(MainWindow, ASecondActivationLoadsNothing) {
  TForm1& w = Start();
  // Written after the first activation. The second activation must ignore it, so neither the file
  // nor ShowWarningDialog changes.
  MakeFile(Data("later.ovx"));
  Ini().WriteString("Settings", "LastFileName", Data("later.ovx"));
  Ini().WriteBool("Settings", "ShowWarningDialog", false);
  w.FormActivate();
  EXPECT_EQ(w.CurrentFileName(), "");
  EXPECT_TRUE(w.ShowWarningDialog);
}

TEST_F(MainWindow, TheLinkFollowsThePcLinkSettingsAtStart) {
  Ini().WriteInteger("Settings", "TypeCom", 2);
  Ini().WriteString("RS485Settings", "PortName", "COM3");
  Ini().WriteInteger("RS485Settings", "BaudRate", 19200);
  Ini().WriteInteger("RS485Settings", "Parity", 0);
  Ini().WriteInteger("RS485Settings", "StopBits", 2);
  Ini().WriteInteger("RS485Settings", "AdrEsc", 17);
  // The ini settings are applied at start-up: the link object exists and the status text is built
  // from those values.
  TForm1& w = Start();
  EXPECT_EQ(w.StatusBar->PanelText(0), "RS485 [COM3:19200,Sans,2] @17");
  EXPECT_NE(w.Link, nullptr);
  EXPECT_TRUE(w.CurrentActionFacts().defined);
}

// ---- frame ---------------------------------------------------------------------------------------------------

TEST_F(MainWindow, LinkTextTable) {
  TForm1& w = Start();
  TFormCommPC& pc = *FormCommPC;
  // The combo index picks the kind of link. CreateLink rebuilds the link and status text from the
  // PC settings.
  auto select = [&](int index) { pc.CBTypeCommPC->setCurrentIndex(index); };
  select(3);
  pc.GetConfigIR()->SetPortName("COM1");
  w.CreateLink();
  EXPECT_EQ(w.StatusBar->PanelText(0), "Optique [COM1:]");
  select(1);
  pc.GetConfigEthernet()->SetIpAdr("192.168.0.1");
  pc.GetConfigEthernet()->SetPort(502);
  w.CreateLink();
  EXPECT_EQ(w.StatusBar->PanelText(0), "Ethernet [192.168.0.1 - 502]");
  select(2);
  pc.GetConfigRS485()->SetPortName("COM3");
  pc.GetConfigRS485()->SetBaudRate(9600);
  pc.GetConfigRS485()->SetParity(0);
  pc.GetConfigRS485()->SetStopBits(0);
  pc.GetConfigRS485()->SetAdrEsc(1);
  w.CreateLink();
  EXPECT_EQ(w.StatusBar->PanelText(0), "RS485 [COM3:9600,Sans,1] @1");
  pc.GetConfigRS485()->SetParity(1);
  w.CreateLink();
  EXPECT_EQ(w.StatusBar->PanelText(0), "RS485 [COM3:9600,Impaire,1] @1");
  // With an empty port, the text falls back to "Inconnu" while a link object is still made.
  pc.GetConfigRS485()->SetPortName("");
  w.CreateLink();
  EXPECT_EQ(w.StatusBar->PanelText(0), "Inconnu");
  EXPECT_NE(w.Link, nullptr) << "a link object exists all the same";
  select(0);
  w.CreateLink();
  EXPECT_EQ(w.StatusBar->PanelText(0), "Inconnu");
  EXPECT_EQ(w.Link, nullptr);
}

TEST_F(MainWindow, StatusKindsShowTheirIconAndText) {
  TForm1& w = Start();
  EXPECT_EQ(w.StatusIconIndex, -1);
  // Kind 2 with code 13 sets icon 23 and the text for that code.
  w.ShowStatus(2, 13);
  EXPECT_EQ(w.StatusIconIndex, 23);
  EXPECT_EQ(w.StatusBar->PanelText(2), QString::fromUtf8("Défaut de crc"));
  w.ShowStatus(3, 0);
  EXPECT_EQ(w.StatusIconIndex, 24);
  EXPECT_EQ(w.StatusBar->PanelText(2), "Lecture en cours");
  w.ShowStatus(9, 0);
  EXPECT_EQ(w.StatusIconIndex, 24) << "an unknown kind leaves the icon";
  EXPECT_EQ(w.StatusBar->PanelText(2), "");
  w.ShowStatus(1, 0);
  EXPECT_EQ(w.StatusBar->PanelText(2), "OK");
  w.ShowStatus(0, 0);
  EXPECT_EQ(w.StatusIconIndex, -1);
  // The icon cycles through eight frames from 25: steps 8 and 9 give 25 and 26 again.
  for (uint16_t step = 0; step < 10; ++step) {
    w.ShowProgress(step);
    EXPECT_EQ(w.StatusIconIndex, 25 + step % 8);
  }
}

TEST_F(MainWindow, StatusIconIsDrawnInItsPanel) {
  TForm1& w = Start();
  w.ShowStatus(1, 0);
  // The bar is grabbed as an image, and panel 1 is scanned for a pixel with strong green and
  // little red.
  const QImage bar = w.StatusBar->grab().toImage();
  const QRect r = w.StatusBar->PanelRect(1);
  bool green = false;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = bar.pixelColor(x, y);
      if (c.green() > 120 && c.red() < 80) green = true;
    }
  EXPECT_TRUE(green) << "the OK icon";
}

TEST_F(MainWindow, PointingAtAToolButtonShowsItsEmptyLongHint) {
  TForm1& w = Start();
  w.ShowStatus(1, 0);
  QWidget* button = w.ToolBar1->widgetForAction(w.ActionFileOpen);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->objectName(), "TBOpen");
  EXPECT_EQ(button->toolTip(), "Ouvrir");
  w.ActionFileOpen->hover();
  // The status tip event carries the action's empty long hint; it clears the text panel but leaves
  // the icon set by ShowStatus(1, 0).
  QStatusTipEvent tip(w.ActionFileOpen->statusTip());
  QCoreApplication::sendEvent(&w, &tip);
  EXPECT_EQ(w.StatusBar->PanelText(2), "");
  EXPECT_EQ(w.StatusIconIndex, 22) << "the icon stays";
  // Only the part after '|' reaches the panel; a hint with no bar is shown whole.
  w.ApplicationEvents1Hint("short|long part");
  EXPECT_EQ(w.StatusBar->PanelText(2), "long part");
  w.ApplicationEvents1Hint("no bar");
  EXPECT_EQ(w.StatusBar->PanelText(2), "no bar");
}

TEST_F(MainWindow, ToolBarAndMenusFollowTheLayout) {
  TForm1& w = Start();
  w.show();
  const char* buttons[] = {"TBNew", "TBOpen", "TBSave", "TBViewFile", "TBImprimer", "TBImprimerEtiquette",
                           "TBDescription", "TBParametrage", "TBCommProduit", "TBVoie1", "TBVoie4", "TBLecture",
                           "TBEcriture", "TBVisuTableau", "TBGalva", "TBFresnel", "TBDiagIn", "TBDiagOut",
                           "TBCommPC", "TBLock"};
  for (const char* name : buttons) {
    auto* b = w.ToolBar1->findChild<QToolButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_FALSE(b->isHidden()) << name;
  }
  auto* search = w.ToolBar1->findChild<QToolButton*>("TBRechercher");
  // The search button may be missing or hidden; either passes.
  EXPECT_TRUE(search == nullptr || search->isHidden());
  EXPECT_FALSE(w.Rechercher1->isVisible());
  EXPECT_EQ(w.ActionCommScan->shortcut(), QKeySequence("Ctrl+F"));
  EXPECT_EQ(w.ActionProdLecture->shortcut(), QKeySequence("F5"));
  EXPECT_EQ(w.Quitter1->shortcut(), QKeySequence("Ctrl+Q"));
  // The fixed window width.
  EXPECT_EQ(w.size().width(), 1018);
}

TEST_F(MainWindow, ActionsFollowTheConfiguration) {
  TForm1& w = Start();
  w.Config.Description.SetModel(1007);
  // A defined model enables Save and Print. With no link, the facts report nothing defined.
  w.UpdateActions();
  EXPECT_TRUE(w.ActionFileSave->isEnabled());
  EXPECT_TRUE(w.ActionFilePrint->isEnabled());
  EXPECT_FALSE(w.CurrentActionFacts().defined) << "no link defined";
  w.ViewerProfile = true;
  w.UpdateActions();
  EXPECT_FALSE(w.ActionProdConfDesc->isEnabled());
  EXPECT_FALSE(w.BitBtnDesc->isEnabled()) << "the command buttons follow their actions";
  EXPECT_TRUE(w.ActionFileSave->isEnabled());
}

TEST_F(MainWindow, ACommandWithoutItsWindowIsNeverEnabled) {
  TForm1& w = Start();
  w.Config.Description.SetModel(1007);
  w.UpdateActions();
  for (QAction* a : w.findChildren<QAction*>()) {
    // Only actions named "Action..." are checked; other QActions under the window are skipped.
    if (!a->objectName().startsWith("Action")) continue;
    if (a->isEnabled()) {
      EXPECT_TRUE(w.HasLauncher(a)) << a->objectName().toStdString();
    }
  }
}

// ---- file commands -------------------------------------------------------------------------------------------

TEST_F(MainWindow, SaveAsWritesTheFileAndOpenReadsItBack) {
  TForm1& w = Start();
  w.Config.Description.SetModel(1007);
  w.Config.Description.SetNumeroAppareil("123456");
  w.Config.Param.SetTPPrimaire(20000);
  ASSERT_TRUE(w.Config.IsModified());
  AnswerFileDialogs({Data("poste.ovx")});
  // No current file yet, so Save goes through the Save As dialog; requests_ records how that
  // dialog was asked.
  w.ActionFileSaveExecute();  // without a current file: Save As
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_TRUE(requests_[0].save);
  EXPECT_EQ(requests_[0].folder.toStdString(), DataFolder());
  EXPECT_EQ(requests_[0].defaultSuffix, "ovx");
  EXPECT_EQ(requests_[0].filter, "Fichier de configuration (*.ovx)");
  EXPECT_EQ(w.CurrentFileName(), Data("poste.ovx"));
  EXPECT_FALSE(w.Config.IsModified());
  const std::string bytes = ReadAll(Data("poste.ovx"));
  EXPECT_NE(bytes.find("20000"), std::string::npos);
  EXPECT_NE(bytes.find("123456"), std::string::npos);
  EXPECT_NE(bytes.find("1007"), std::string::npos);

  // New clears the file name, the bracketed path in the title and the model.
  w.ActionFileNewExecute();
  EXPECT_EQ(w.CurrentFileName(), "");
  EXPECT_FALSE(w.windowTitle().contains("["));
  EXPECT_EQ(w.Config.Description.Model(), 1000);

  AnswerFileDialogs({Data("poste.ovx")});
  w.ActionFileOpenExecute();
  EXPECT_FALSE(requests_.back().save);
  EXPECT_TRUE(requests_.back().mustExist);
  EXPECT_EQ(w.CurrentFileName(), Data("poste.ovx"));
  EXPECT_EQ(w.Config.Description.NumeroAppareil(), "123456");
  EXPECT_EQ(w.Config.Param.TPPrimaire(), 20000);
  // Unlike the start-up load in OpensTheLastFile, Open from the menu does not set the flag.
  EXPECT_FALSE(w.ProductOutOfDate) << "Open leaves it as it was";
}

TEST_F(MainWindow, SaveWritesOverTheCurrentFileWithoutAsking) {
  TForm1& w = Start();
  w.Config.Description.SetModel(1007);
  AnswerFileDialogs({Data("a.ovx")});
  ASSERT_TRUE(w.SaveAs());
  w.Config.Description.SetNumeroAppareil("777");
  // An empty queue: a dialog opened by Save would hit the fixture's "unexpected file dialog"
  // failure.
  AnswerFileDialogs({});
  w.ActionFileSaveExecute();
  EXPECT_NE(ReadAll(Data("a.ovx")).find("777"), std::string::npos);
  EXPECT_FALSE(w.Config.IsModified());
}

TEST_F(MainWindow, CancelledDialogsChangeNothing) {
  TForm1& w = Start();
  w.Config.Description.SetModel(1007);
  // Two cancels: one for Open and one for Save As.
  AnswerFileDialogs({std::nullopt, std::nullopt});
  w.ActionFileOpenExecute();
  w.ActionFileSaveAsExecute();
  EXPECT_EQ(w.CurrentFileName(), "");
  EXPECT_EQ(w.Config.Description.Model(), 1007);
  EXPECT_TRUE(w.Config.IsModified());
}

TEST_F(MainWindow, AFailedOpenLeavesFileAndConfigurationAsTheyWere) {
  TForm1& w = Start();
  w.Config.Description.SetModel(1007);
  AnswerFileDialogs({Data("mine.ovx")});
  ASSERT_TRUE(w.SaveAs());
  w.Config.Description.SetNumeroAppareil("unsaved");
  std::ofstream(home_.file("damaged.ovx")) << "<DOCUMENT><Settings>&bogus;</Settings></DOCUMENT>";
  test::ScriptedMessages boxes;
  // The expected text names the damaged file's path and the parser's class, in a box answered OK.
  boxes.Expect("Impossible d'ouvrir le fichier \xAB " + home_.file("damaged.ovx") + " \xBB.\nTrsXMLData ",
               MsgResult::OK);
  AnswerFileDialogs({home_.file("damaged.ovx")});
  w.ActionFileOpenExecute();
  EXPECT_EQ(w.CurrentFileName(), Data("mine.ovx"));
  EXPECT_EQ(w.Config.Description.NumeroAppareil(), "unsaved");
  EXPECT_TRUE(w.Config.IsModified());
  // A later Save goes to the right file.
  w.ActionFileSaveExecute();
  EXPECT_NE(ReadAll(Data("mine.ovx")).find("unsaved"), std::string::npos);
  // The file that failed to open is left byte for byte as written.
  EXPECT_EQ(ReadAll(home_.file("damaged.ovx")), "<DOCUMENT><Settings>&bogus;</Settings></DOCUMENT>");
}

TEST_F(MainWindow, AFailedSaveKeepsTheChangesAndTheFileName) {
  TForm1& w = Start();
  w.Config.Description.SetModel(1007);
  AnswerFileDialogs({Data("kept.ovx")});
  ASSERT_TRUE(w.SaveAs());
  w.Config.Description.SetNumeroAppareil("42");
  test::ScriptedMessages boxes;
  // Saving into a folder that does not exist fails with a box naming the path.
  boxes.Expect("Impossible d'enregistrer le fichier \xAB " + home_.file("no such folder/x.ovx") + " \xBB.\n",
               MsgResult::OK);
  AnswerFileDialogs({home_.file("no such folder/x.ovx")});
  EXPECT_FALSE(w.SaveAs());
  EXPECT_EQ(w.CurrentFileName(), Data("kept.ovx"));
  EXPECT_TRUE(w.Config.IsModified());
  EXPECT_TRUE(w.windowTitle().contains("kept.ovx"));
}

TEST_F(MainWindow, PrintsAnImageOfTheWindowToPdf) {
  TForm1& w = Start();
  w.Config.Description.SetModel(1007);
  w.Config.Description.SetNumeroAppareil("123456");
  const std::string pdf = home_.file("window.pdf");
  QString title;
  // The print dialog is answered with a PDF printer writing to a file in the home folder.
  SetPrintDialogResponder([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    return true;
  });
  w.ActionFilePrintExecute();
  const std::string bytes = ReadAll(pdf);
  ASSERT_GT(bytes.size(), 1000u);
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
  // The job's title is the model and the device number (the PDF keeps it in UTF-16).
  std::string utf16;
  // Builds the title as UTF-16 big-endian, with a zero byte before each ASCII character. Either
  // encoding in the file passes.
  for (char c : std::string("MX07 123456")) {
    utf16 += '\0';
    utf16 += c;
  }
  EXPECT_TRUE(bytes.find(utf16) != std::string::npos || bytes.find("MX07 123456") != std::string::npos);
}

TEST_F(MainWindow, ACancelledPrintDialogPrintsNothing) {
  TForm1& w = Start();
  w.Config.Description.SetModel(1007);
  // The print dialog returns false as if cancelled. The test passes if printing stops without an
  // exception.
  SetPrintDialogResponder([](QPrinter&) { return false; });
  w.ActionFilePrintExecute();
  SUCCEED();
}

// ---- close question and shutdown ------------------------------------------------------------------------------

TEST_F(MainWindow, CloseQuestionAnswers) {
  TForm1& w = Start();
  w.Config.Description.SetModel(1007);
  {
    test::ScriptedMessages boxes;
    // Cancel answers the save question and keeps the window open.
    boxes.Expect("voulez vous l'enregistrer", MsgResult::Cancel);
    EXPECT_FALSE(w.FormCloseQuery());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "configuration courante non enregistr\xe9" "e");
    EXPECT_EQ(boxes.Shown()[0].buttons, unsigned{mbYesNoCancel});
    EXPECT_EQ(boxes.Shown()[0].icon, MsgIcon::Warning);
  }
  {
    test::ScriptedMessages boxes;
    boxes.Expect("voulez vous l'enregistrer", MsgResult::No);
    EXPECT_TRUE(w.FormCloseQuery());
  }
  {
    test::ScriptedMessages boxes;
    boxes.Expect("voulez vous l'enregistrer", MsgResult::Yes);
    AnswerFileDialogs({std::nullopt});
    // Yes leads to Save As, and cancelling its dialog keeps the window open and the record
    // modified.
    EXPECT_FALSE(w.FormCloseQuery()) << "a cancelled Save As keeps the window open";
    EXPECT_TRUE(w.Config.IsModified());
  }
  {
    test::ScriptedMessages boxes;
    // The second answer is for the error box of the failed save.
    boxes.Expect("voulez vous l'enregistrer", MsgResult::Yes).Expect("", MsgResult::OK);
    AnswerFileDialogs({home_.file("no such folder/x.ovx")});
    EXPECT_FALSE(w.FormCloseQuery()) << "a failed Save As keeps the window open";
  }
  {
    test::ScriptedMessages boxes;
    boxes.Expect("voulez vous l'enregistrer", MsgResult::Yes);
    AnswerFileDialogs({Data("closing.ovx")});
    // A successful Save As lets the window close and writes the file.
    EXPECT_TRUE(w.FormCloseQuery());
    EXPECT_TRUE(FileExists(Data("closing.ovx")));
  }
  test::ScriptedMessages none;
  // The configuration was just saved, so closing asks nothing.
  EXPECT_TRUE(w.FormCloseQuery()) << "saved: no question";
}

TEST_F(MainWindow, AModifiedConfigurationWithoutModelClosesWithoutQuestion) {
  TForm1& w = Start();
  // Modified, but the model is still the default one, so closing does not ask.
  w.Config.Param.SetTPPrimaire(1234);
  ASSERT_TRUE(w.Config.IsModified());
  test::ScriptedMessages none;
  EXPECT_TRUE(w.FormCloseQuery());
}

TEST_F(MainWindow, ShutdownWritesTheSettings) {
  Ini().WriteString("Settings", "LastFileName", "/old/file.ovx");
  TForm1& w = Start();
  w.ShowWarningDialog = false;
  FormCommPC->CBTypeCommPC->setCurrentIndex(1);
  // With no current file, the stored last file name stays as written before. The other settings
  // are written from the window and from the PC link form.
  w.FormClose();
  EXPECT_EQ(Ini().ReadString("Settings", "LastFileName", ""), "/old/file.ovx") << "no current file: unchanged";
  EXPECT_EQ(Ini().ReadString("Settings", "ShowWarningDialog", ""), "0");
  EXPECT_EQ(Ini().ReadInteger("Settings", "TypeCom", -1), 1);
  EXPECT_TRUE(Ini().SectionExists("RS485Settings"));

  w.Config.Description.SetModel(1007);
  AnswerFileDialogs({Data("now.ovx")});
  ASSERT_TRUE(w.SaveAs());
  // Once a file is current, closing stores its path as the last file name.
  w.FormClose();
  EXPECT_EQ(Ini().ReadString("Settings", "LastFileName", ""), Data("now.ovx"));
}

TEST_F(MainWindow, ClosingTheWindowAsksThenWrites) {
  TForm1& w = Start();
  w.show();
  w.Config.Description.SetModel(1007);
  {
    test::ScriptedMessages boxes;
    boxes.Expect("voulez vous l'enregistrer", MsgResult::Cancel);
    // close() goes through the close question: Cancel returns false and leaves the window shown.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
  }
  test::ScriptedMessages boxes;
  boxes.Expect("voulez vous l'enregistrer", MsgResult::No);
  // No lets the window hide, and closing writes the settings to the ini file.
  w.MenuQuit();
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(Ini().ValueExists("Settings", "ShowWarningDialog"));
}

// ---- exceptions ----------------------------------------------------------------------------------------------

TEST(ExceptionBox, AnExceptionLeavingAHandlerIsShownAndTheProgramGoesOn) {
  // The application name becomes the caption of the exception box.
  QCoreApplication::setApplicationName("Ovrelset 2");
  test::ScriptedMessages boxes;
  boxes.Expect("'abc' is not a valid integer value.", MsgResult::OK).Expect("", MsgResult::OK);
  EXPECT_FALSE(RunGuarded([]() -> bool { throw EConvertError("'abc' is not a valid integer value"); }));
  // A thrown value that is not a std::exception shows a box with empty text and returns false.
  EXPECT_FALSE(RunGuarded([]() -> bool { throw 42; }));
  // With no exception, RunGuarded returns the callable's own result.
  EXPECT_TRUE(RunGuarded([] { return true; }));
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].caption, "Ovrelset 2");
  EXPECT_EQ(boxes.Shown()[0].icon, MsgIcon::Error);
  EXPECT_EQ(boxes.Shown()[1].text, "");
}

TEST(ExceptionBox, TheMessageEndsWithAFullStop) {
  struct Case {
    const char* thrown;
    const char* shown;
  };
  // A letter of the upper half of the code page is above '.' as well.
  const Case cases[] = {{"Fichier introuvable", "Fichier introuvable."},
                        {"Valeur d\xe9j\xe0 lue.", "Valeur d\xe9j\xe0 lue."},
                        {"Cl\xe9 non trouv\xe9", "Cl\xe9 non trouv\xe9."},
                        {"Erreur -", "Erreur -"}};
  // A full stop is added after a letter, accented ones too, but not after '.' or '-'.
  for (const Case& c : cases) {
    test::ScriptedMessages boxes;
    boxes.Expect("", MsgResult::OK);
    RunGuarded([&]() -> bool { throw std::runtime_error(c.thrown); });
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, c.shown);
  }
}

}  // namespace
}  // namespace ovr
