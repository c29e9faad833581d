// The main window's launchers: the question before a live view, the editors opened from the display and the
// consequences of their changes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>

#include "app/Forms.h"
#include "app/TComForm.h"
#include "app/TDescForm.h"
#include "app/TFormImageSchema.h"
#include "app/TImage.h"
#include "app/TParamForm.h"
#include "controls/TCSpinEditP.h"
#include "app/TForm1.h"
#include "app/TStaticText.h"
#include "app/TVoieForm.h"
#include "controls/TCSpinEditFloat.h"
#include "platform/FormatSettings.h"
#include "platform/Paths.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/common/ScriptedMessages.h"
#include "views/TFrmGalva.h"

namespace ovr {
namespace {

// Fixture for the launcher tests. The editors run their own modal loop, so a test queues its
// actions to run inside that loop before it starts the launcher. shown_ then tells, after the
// launcher returns, whether the dialog really opened.
class Launchers : public test::MainWindowFixture {
 protected:
  // Runs `act` once the modal dialog is up (from inside its loop); fails when it never shows.
  void WhenShown(QDialog* dialog, std::function<void()> act) {
    // Reset first, so a dialog that never opens leaves false here and not the result of an earlier
    // call.
    shown_ = false;
    // A zero-delay single shot runs at the next pass of an event loop. When the launcher opens the
    // modal dialog, that pass happens inside the dialog's own loop, so the dialog is visible then.
    // With the dialog as context object, Qt drops the call if the dialog is destroyed first.
    QTimer::singleShot(0, dialog, [this, dialog, act] {
      // Read before act runs, so an act that confirms or cancels still leaves a record that the
      // dialog had opened.
      shown_ = dialog->isVisible();
      act();
      // A dialog that act left open is rejected, so its loop ends and the launcher returns to the
      // test instead of blocking it.
      if (dialog->isVisible()) dialog->reject();
    });
  }
  void DoubleClick(const char* name) {
    // Found by object name anywhere under the main window. The fatal assertion returns from this
    // helper only, with the missing name in the message.
    QWidget* w = Form1->findChild<QWidget*>(name);
    ASSERT_NE(w, nullptr) << name;
    // The point (4, 4) is near the top-left corner, inside even a small static text.
    QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(4, 4));
  }
  // A 4-output configuration with a current on channel 3.
  void FourOutputs(TForm1& w) {
    // Sets the description, metrology and the third channel (index 2, shown as "Voie 3", widgets
    // ending in V3). The other channels keep whatever Start left. The double-click tests find
    // their widgets by these names.
    w.Config.Description.SetModel(1014);
    w.Config.Description.SetOutputType(1102);
    w.Config.Param.SetSchBranchement(3026);
    w.Config.Param.SetTypeCablage(2002);
    w.Config.Param.SetTCPrimaire(5);
    TStrVoieX& v = w.Config.Voies[2];
    v.SetGrandeur(3106);
    v.SetTpsReponse(3403);
    v.SetEtendueMesureMax(5);
    v.SetEtendueSortieMin(4);
    v.SetEtendueSortieMax(20);
    // Needed so the static texts and group boxes show the record before any double-click or
    // launcher reads them.
    w.DisplayAll();
  }
  // Written by the queued check in WhenShown and read by the test once the launcher has returned.
  bool shown_ = false;
};

TEST_F(Launchers, AnUpToDateProductNeedsNoQuestion) {
  // A fresh start leaves ProductOutOfDate false, so the question is skipped and the call returns
  // true with no answer scripted.
  TForm1& w = Start();
  test::ScriptedMessages none;
  EXPECT_TRUE(w.ConfirmProductOutOfDate());
}

TEST_F(Launchers, AnOutOfDateProductAsksQuestion80) {
  TForm1& w = Start();
  // Set by hand so that ConfirmProductOutOfDate has to ask.
  w.ProductOutOfDate = true;
  {
    // Inner scope, so this script with its No answer ends before the Yes script below begins.
    test::ScriptedMessages boxes;
    boxes.Expect("sans mise \xe0 jour du produit", MsgResult::No);
    EXPECT_FALSE(w.ConfirmProductOutOfDate());
    // Caption, buttons and icon come from the recorded request of the single box shown.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Attention");
    EXPECT_EQ(boxes.Shown()[0].buttons, unsigned{mbYesNo});
    EXPECT_EQ(boxes.Shown()[0].icon, MsgIcon::Error);
  }
  test::ScriptedMessages boxes;
  boxes.Expect("Voulez vous continuer", MsgResult::Yes);
  EXPECT_TRUE(w.ConfirmProductOutOfDate());
  // The flag survives a Yes, so each later launcher asks again.
  EXPECT_TRUE(w.ProductOutOfDate) << "the question alone does not change the flag";
}

TEST_F(Launchers, TheGaugeWindowOpensOnlyAfterYesToQuestion80) {
  TForm1& w = Start();
  // The action must have a launcher window, and that window must exist with its setup, before the
  // answers below mean anything.
  ASSERT_TRUE(w.HasLauncher(w.ActionProdVisuGalva));
  ASSERT_NE(FrmGalva, nullptr);
  EXPECT_EQ(FrmGalva->Setup, FrmGalvaSetup);
  w.ProductOutOfDate = true;
  {
    test::ScriptedMessages boxes;
    boxes.Expect("Voulez vous continuer", MsgResult::No);
    // An empty act: only the visibility matters, and WhenShown rejects the window once it has
    // recorded it.
    WhenShown(FrmGalva, [] {});
    w.ActionProdVisuGalvaExecute();
    // Still false because no event loop has run: after the No, the launcher returned without
    // opening a window.
    EXPECT_FALSE(shown_);
    // Flushed inside this block so the stale check does not fire during the Yes launch below,
    // where it would overwrite shown_ and reject the window early.
    QCoreApplication::processEvents();  // the pending check runs without a window to close
  }
  test::ScriptedMessages boxes;
  boxes.Expect("Voulez vous continuer", MsgResult::Yes);
  WhenShown(FrmGalva, [] {});
  // After Yes the window opens and its modal loop runs the queued check, which sets shown_.
  w.ActionProdVisuGalvaExecute();
  EXPECT_TRUE(shown_);
}

// ---- channels ------------------------------------------------------------------------------------------------

TEST_F(Launchers, DoubleClickingAChannelTextFocusesItsField) {
  TForm1& w = Start();
  FourOutputs(w);
  // Shown so the static texts are on screen and take the double-clicks.
  w.show();
  QWidget* focused = nullptr;
  QString caption;
  // Focus and caption are read inside the dialog's loop; once it closes, focus moves back to the
  // main window.
  WhenShown(VoieForm, [&] {
    focused = VoieForm->focusWidget();
    caption = VoieForm->windowTitle();
  });
  // The output maximum text of channel 3 opens the channel editor on its output maximum field,
  // with "Voie 3" as caption.
  DoubleClick("STEtendueSortieMaxV3");
  EXPECT_TRUE(shown_);
  EXPECT_EQ(focused, static_cast<QWidget*>(VoieForm->CSEFMaxOut));
  EXPECT_EQ(caption, "Voie 3");
  // WhenShown rejected the editor, and a cancelled editor leaves the flag as it was.
  EXPECT_FALSE(w.ProductOutOfDate) << "cancelled";

  WhenShown(VoieForm, [&] { focused = VoieForm->focusWidget(); });
  // The channel's action, rather than one of its texts, opens the editor with focus on Annuler.
  w.ActionProdConfOut[2]->trigger();
  EXPECT_EQ(focused, static_cast<QWidget*>(VoieForm->BitBtnAnnuler)) << "from the action";

  WhenShown(VoieForm, [&] { focused = VoieForm->focusWidget(); });
  DoubleClick("STClasseV3");
  EXPECT_EQ(focused, static_cast<QWidget*>(VoieForm->CBClasse));

  WhenShown(VoieForm, [&] { focused = VoieForm->focusWidget(); });
  // Channel 2 has no quantity, so its text opens on the quantity combo whatever field was
  // double-clicked.
  DoubleClick("STDepassMaxV2");  // channel 2 has no quantity
  EXPECT_EQ(focused, static_cast<QWidget*>(VoieForm->CBGrandeur));
}

TEST_F(Launchers, TheViewerProfileOpensNoEditor) {
  TForm1& w = Start();
  FourOutputs(w);
  // UpdateActions applies the profile to the actions; the checks on isEnabled below depend on it.
  w.ViewerProfile = true;
  w.UpdateActions();
  w.show();
  bool opened = false;
  // Plain timers instead of WhenShown, because two dialogs are watched with one flag. A visible
  // dialog at either check sets opened.
  QTimer::singleShot(0, VoieForm, [&] {
    opened = VoieForm->isVisible();
    VoieForm->reject();
  });
  QTimer::singleShot(0, DescForm, [&] {
    opened = opened || DescForm->isVisible();
    DescForm->reject();
  });
  DoubleClick("STEtendueSortieMaxV3");
  DoubleClick("STModel");
  // The Execute handler is called directly, past the disabled action, so the refusal must also
  // hold in the handler itself.
  w.ActionProdConfOut3Execute(nullptr);
  // Runs both pending checks with no editor open. Each records false and rejects a hidden dialog.
  QCoreApplication::processEvents();
  EXPECT_FALSE(opened);
  EXPECT_FALSE(w.ActionProdConfOut[2]->isEnabled());
  EXPECT_FALSE(w.ActionProdConfDesc->isEnabled());
}

// Open a configuration file, double-click a channel text, change the value, confirm: the display shows it and
// Save writes it.
TEST_F(Launchers, AChannelChangeGoesFromTheFileThroughTheEditorBackToTheFile) {
  // English settings give '.' as decimal separator, which both the display text "16.000" and the
  // search for ">16<" in the file rely on.
  ScopedFormatSettings english(FormatSettings::English());
  const std::string file = DataFolder() + "/poste.ovx";
  {
    // A separate set of forms writes the file, then is destroyed at the end of the scope, before
    // Start builds the forms the test uses.
    TForms forms;
    FourOutputs(*Form1);
    // The single answer gives SaveAs its path; a second dialog would find the queue empty.
    AnswerFileDialogs({file});
    ASSERT_TRUE(Form1->SaveAs());
  }
  TForm1& w = Start();
  AnswerFileDialogs({file});
  w.ActionFileOpenExecute();
  // An exact float comparison holds because 20 is written to the file and read back unchanged.
  ASSERT_EQ(w.Config.Voies[2].EtendueSortieMax(), 20.0f);
  w.show();
  WhenShown(VoieForm, [&] {
    // The value is set and confirmed inside the editor's loop; Valider closes it, so WhenShown has
    // nothing left to reject.
    VoieForm->CSEFMaxOut->SetValue(16);
    VoieForm->BitBtnValider->click();
  });
  DoubleClick("STEtendueSortieMaxV3");
  EXPECT_TRUE(shown_);
  EXPECT_EQ(w.Config.Voies[2].EtendueSortieMax(), 16.0f);
  EXPECT_EQ(w.findChild<TStaticText*>("STEtendueSortieMaxV3")->text(), "16.000");
  // A confirmed channel change marks both the product and the record as changed.
  EXPECT_TRUE(w.ProductOutOfDate);
  EXPECT_TRUE(w.Config.IsModified());

  // The file opened is current, so Save writes over it with no dialog.
  w.ActionFileSaveExecute();
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  const size_t channel = bytes.find("<Channel3>");
  ASSERT_NE(channel, std::string::npos);
  // The search starts at <Channel3>, so another channel's EtendueSortieMax cannot match.
  const size_t key = bytes.find("<EtendueSortieMax", channel);
  ASSERT_NE(key, std::string::npos);
  // The 60-byte window keeps the search inside this element and is printed when the check fails.
  EXPECT_NE(bytes.substr(key, 60).find(">16<"), std::string::npos) << bytes.substr(key, 60);
  // Reading the file again proves the saved value loads back.
  ASSERT_TRUE(w.OpenFile(file));
  EXPECT_EQ(w.Config.Voies[2].EtendueSortieMax(), 16.0f);
}

// ---- metrology -------------------------------------------------------------------------------------------------

class MetrologyLaunch : public Launchers {
 protected:
  // MX14 on diagram 26 (balanced 4-wire, VT and current), VT 400/100, CT 5/5, 50 Hz; channel 1 measures V1,
  // channel 2 I1 from 0 to 5 A.
  TForm1& Configured() {
    // Every metrology test starts from this known record. Start rebuilds the forms, so the editor
    // pointers change on each call.
    TForm1& w = Start();
    w.Config.Description.SetModel(1014);
    w.Config.Description.SetVersionFirmware("1.12");
    w.Config.Description.SetOutputType(1102);
    TStrParam& p = w.Config.Param;
    p.SetTypeCablage(2002);
    p.SetSchBranchement(3026);
    p.SetTPPrimaire(400);
    p.SetTPSecondaire(100);
    p.SetTCPrimaire(5);
    // Every channel is put back to the defaults of the output type before two of them are set.
    // Channels 3 and 4 keep those defaults.
    for (TStrVoieX& v : w.Config.Voies) v.Init(1102);
    w.Config.Voies[0].SetGrandeur(3100);
    w.Config.Voies[0].SetTpsReponse(3409);
    w.Config.Voies[0].SetEtendueMesureMax(230);
    w.Config.Voies[1].SetGrandeur(3106);
    w.Config.Voies[1].SetTpsReponse(3403);
    // Display texts, including the class texts, are computed here, and the tests read them right
    // after.
    w.DisplayAll();
    return w;
  }
  void Confirm(std::function<void()> change) {
    // Opens the metrology editor through its action, applies the change, then confirms. Cancelling
    // is left to WhenShown's reject only if Valider did not close it.
    WhenShown(ParamForm, [change] {
      change();
      ParamForm->BitBtnValider->click();
    });
    Form1->ActionProdConfParam->trigger();
    EXPECT_TRUE(shown_);
  }
};

TEST_F(MetrologyLaunch, AFrequencyChangeMapsTheResponseTimesWithOneBox) {
  TForm1& w = Configured();
  test::ScriptedMessages boxes;
  boxes.Expect("ont \xe9t\xe9 recalcul", MsgResult::OK);
  // Combo index 1 is stored as FrqReseau 101 and shown as "60 Hz". Each channel's response time is
  // remapped (3409 to 3408, 3403 to 3402) and its quantity kept, with one warning box.
  Confirm([] { ParamForm->CBFrqReseau->setCurrentIndex(1); });
  EXPECT_EQ(w.Config.Param.FrqReseau(), 101);
  EXPECT_EQ(w.Config.Voies[0].TpsReponse(), 3408);
  EXPECT_EQ(w.Config.Voies[1].TpsReponse(), 3402);
  EXPECT_EQ(w.Config.Voies[0].Grandeur(), 3100);
  EXPECT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].icon, MsgIcon::Warning);
  EXPECT_TRUE(w.ProductOutOfDate);
  EXPECT_EQ(w.findChild<TStaticText*>("STFrqReseau")->text(), "60 Hz");
  // Channel 1's remapped response time as the display shows it.
  EXPECT_EQ(w.findChild<TStaticText*>("STTpsReponseV1")->text(), "160ms");
}

TEST_F(MetrologyLaunch, ADiagramChangeResetsTheChannelsWithoutABox) {
  TForm1& w = Configured();
  test::ScriptedMessages none;
  Confirm([] {
    // The combo is picked by its text, and its click handler is called by hand so the editor
    // reacts as it does to a pick.
    ParamForm->CBSchBranchement->setCurrentIndex(ParamForm->CBSchBranchement->findText("WD25"));
    ParamForm->CBSchBranchementClick();
  });
  EXPECT_EQ(w.Config.Param.SchBranchement(), 3025);
  // Checks every channel, including the two that Configured left at their defaults.
  for (const TStrVoieX& v : w.Config.Voies) EXPECT_EQ(v.Grandeur(), 1000);
  EXPECT_EQ(w.findChild<TStaticText*>("STGrandeurV1")->text(), "Inconnu");
  EXPECT_EQ(w.findChild<TStaticText*>("STSchBranchement")->text(), "WD25");
}

TEST_F(MetrologyLaunch, ACtChangeThatPutsAChannelOutOfClassResetsIt) {
  TForm1& w = Configured();
  ASSERT_EQ(w.findChild<TStaticText*>("STClasseV2")->text(), "0.50");
  test::ScriptedMessages boxes;
  boxes.Expect("\r\n\t\tVoie 2", MsgResult::OK);
  // Channel 2 measures up to 5 A, which is more than 2 x 2. Channel 1 measures a voltage, so it
  // does not depend on the CT.
  Confirm([] { ParamForm->CSETCPrim->SetValue(2); });  // 5 A is now above 2 x CT primary
  EXPECT_EQ(w.Config.Voies[1].Grandeur(), 1000);
  EXPECT_EQ(w.Config.Voies[0].Grandeur(), 3100) << "a voltage keeps its class";
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].caption, "Erreur");
  EXPECT_EQ(boxes.Shown()[0].icon, MsgIcon::Error);
  // An rfind from position 0 that returns 0 means the text starts with that prefix.
  EXPECT_EQ(boxes.Shown()[0].text.rfind("Les voies suivantes hors classe", 0), 0u);
  EXPECT_EQ(w.findChild<TStaticText*>("STGrandeurV2")->text(), "Inconnu");
}

TEST_F(MetrologyLaunch, ARatioChangeThatMovesAClassShowsOneBox) {
  TForm1& w = Configured();
  test::ScriptedMessages boxes;
  boxes.Expect("ont \xe9t\xe9 recalcul", MsgResult::OK);
  // 5 A of a 10 A primary is 0.5 of the range, another band, so the class text moves from 0.50 to
  // 1.25 and the channel stays.
  Confirm([] { ParamForm->CSETCPrim->SetValue(10); });  // 5 A of 10: another band, still in class
  EXPECT_EQ(w.Config.Voies[1].Grandeur(), 3106);
  EXPECT_EQ(w.findChild<TStaticText*>("STClasseV2")->text(), "1.25");
}

TEST_F(MetrologyLaunch, ATextOpensOnItsFieldAndTheGroupOnCancel) {
  TForm1& w = Configured();
  w.show();
  QWidget* focused = nullptr;
  WhenShown(ParamForm, [&] { focused = ParamForm->focusWidget(); });
  // A field's text opens the editor on that field.
  DoubleClick("STTCPrim");
  EXPECT_EQ(focused, static_cast<QWidget*>(ParamForm->CSETCPrim));
  WhenShown(ParamForm, [&] { focused = ParamForm->focusWidget(); });
  // The group box is not a field, so the editor opens on Annuler.
  DoubleClick("GBParam");
  EXPECT_TRUE(shown_);
  EXPECT_EQ(focused, static_cast<QWidget*>(ParamForm->BitBtnAnnuler));
}

TEST_F(MetrologyLaunch, TheDiagramButtonShowsThePictureOfTheDiagram) {
  TForm1& w = Configured();
  bool picture = false;
  // Read inside the window's loop: the diagram of the record must have loaded a non-null picture.
  WhenShown(FormImageSchema, [&] { picture = !FormImageSchema->ImgSchema->Picture().isNull(); });
  w.BitBtnSchema->click();
  EXPECT_TRUE(shown_);
  EXPECT_TRUE(picture);
}

TEST_F(MetrologyLaunch, CancelChangesNothing) {
  TForm1& w = Configured();
  test::ScriptedMessages none;
  // The change is made but never confirmed; WhenShown then rejects the editor, so the record and
  // the flag stay as they were.
  WhenShown(ParamForm, [] { ParamForm->CSETCPrim->SetValue(2); });
  w.ActionProdConfParam->trigger();
  EXPECT_EQ(w.Config.Param.TCPrimaire(), 5);
  EXPECT_FALSE(w.ProductOutOfDate);
}

// Annuler clicked as the user clicks it, after a change in each editor: the record stays as it was and the
// product is not marked out of date.
TEST_F(MetrologyLaunch, AClickOnAnnulerLeavesTheRecordAsItWas) {
  // editor labels the messages. dialog is looked up for each case, because Configured rebuilds the
  // forms and replaces VoieForm, ParamForm and DescForm.
  struct Case {
    const char* editor;
    std::function<QDialog*()> dialog;
    std::function<QAction*(TForm1&)> action;
    std::function<void()> change;
    std::function<void(TForm1&)> check;
  };
  const Case cases[] = {
      {"output", [] { return static_cast<QDialog*>(VoieForm); }, [](TForm1& w) { return w.ActionProdConfOut[1]; },
       [] {
         // setText instead of SetValue, so the value goes in as typed text.
         VoieForm->CSEFEtendueMesureMax->setText("3");
         VoieForm->CBClasse->setCurrentIndex(4);
       },
       [](TForm1& w) {
         EXPECT_EQ(w.Config.Voies[1].EtendueMesureMax(), 5.0f);
         EXPECT_EQ(w.Config.Voies[1].TpsReponse(), 3403);
       }},
      {"metrology", [] { return static_cast<QDialog*>(ParamForm); }, [](TForm1& w) { return w.ActionProdConfParam; },
       [] { ParamForm->CSETCPrim->SetValue(2); },
       [](TForm1& w) { EXPECT_EQ(w.Config.Param.TCPrimaire(), 5); }},
      {"description", [] { return static_cast<QDialog*>(DescForm); }, [](TForm1& w) { return w.ActionProdConfDesc; },
       [] {
         DescForm->CBModel->setCurrentIndex(DescForm->CBModel->findText("MX17"));
         // The model's change handler is called after the pick, so the editor reacts as to a user
         // pick before Annuler.
         DescForm->CBModelChange(DescForm->CBModel);
       },
       [](TForm1& w) {
         EXPECT_EQ(w.Config.Description.Model(), 1014);
         EXPECT_EQ(w.Config.Voies[0].Grandeur(), 3100);
       }},
  };
  for (const Case& c : cases) {
    // A fresh window and set of forms for each case, so one case's cancel cannot hide another's
    // change.
    TForm1& w = Configured();
    w.show();
    test::ScriptedMessages none;
    QDialog* dialog = c.dialog();
    WhenShown(dialog, [&] {
      c.change();
      // A real mouse click on the editor's own Annuler button, found by name.
      QTest::mouseClick(dialog->findChild<QPushButton*>("BitBtnAnnuler"), Qt::LeftButton);
      // Checked inside the act, before WhenShown's reject, so it shows that the click itself
      // closed the editor.
      EXPECT_FALSE(dialog->isVisible()) << c.editor << ": closed by the click";
    });
    // The action is taken from this case's window, since the window of the last case no longer
    // exists.
    c.action(w)->trigger();
    EXPECT_TRUE(shown_) << c.editor;
    c.check(w);
    EXPECT_FALSE(w.ProductOutOfDate) << c.editor;
  }
}

// ---- description and communication ------------------------------------------------------------------------------

TEST_F(Launchers, AnotherModelResetsMetrologyCommunicationAndChannels) {
  TForm1& w = Start();
  w.Config.Description.SetModel(1014);
  w.Config.Description.SetOutputType(1102);
  w.Config.Param.SetTypeCablage(2002);
  w.Config.Param.SetSchBranchement(3026);
  // The VT primary and RS485 address are set away from their defaults, so the reset caused by a
  // new model shows.
  w.Config.Param.SetTPPrimaire(20000);
  w.Config.Comm.RS485.SetAdresse(17);
  w.Config.Voies[0].SetGrandeur(3100);
  w.DisplayAll();
  w.show();
  QWidget* focused = nullptr;
  WhenShown(DescForm, [&] {
    focused = DescForm->focusWidget();
    // MX17 is picked by its text, and the change handler runs before Valider, as in
    // AClickOnAnnulerLeavesTheRecordAsItWas.
    DescForm->CBModel->setCurrentIndex(DescForm->CBModel->findText("MX17"));
    DescForm->CBModelChange(DescForm->CBModel);
    DescForm->BitBtnValider->click();
  });
  // The model's text opens the description editor focused on the model combo.
  DoubleClick("STModel");
  EXPECT_EQ(focused, static_cast<QWidget*>(DescForm->CBModel));
  EXPECT_EQ(w.Config.Description.Model(), 1017);
  EXPECT_EQ(w.Config.Param.TPPrimaire(), 400) << "metrology defaults";
  EXPECT_EQ(w.Config.Param.TypeCablage(), 2000);
  EXPECT_EQ(w.Config.Param.SchBranchement(), 3002) << "the first diagram of the model's list";
  EXPECT_EQ(w.Config.Comm.RS485.Adresse(), 1);
  EXPECT_EQ(w.Config.Comm.TypeComm(), 4051) << "the display sets the model's card";
  EXPECT_EQ(w.Config.Voies[0].Grandeur(), 1000);
  EXPECT_TRUE(w.ProductOutOfDate);
  // The new model has two outputs, so the third channel's group is hidden, while its communication
  // card shows the Ethernet group.
  EXPECT_TRUE(w.findChild<QWidget*>("GBVoieV3")->isHidden()) << "two outputs";
  EXPECT_FALSE(w.findChild<QWidget*>("GBCommEthernet")->isHidden());
}

TEST_F(Launchers, TheCommunicationEditorOpensOnTheDoubleClickedField) {
  TForm1& w = Start();
  w.Config.Description.SetModel(1014);
  w.DisplayAll();
  w.show();
  QWidget* focused = nullptr;
  WhenShown(ComForm, [&] {
    focused = ComForm->focusWidget();
    // One step up on the RS485 response time; after Valider the record and its display text both
    // read 150.
    ComForm->CSETpsReponse485->UpClick();
    ComForm->BitBtnValider->click();
  });
  DoubleClick("STTpsReponse485");
  EXPECT_TRUE(shown_);
  EXPECT_EQ(focused, static_cast<QWidget*>(ComForm->CSETpsReponse485));
  EXPECT_EQ(w.Config.Comm.RS485.TpsReponse(), 150);
  EXPECT_EQ(w.findChild<TStaticText*>("STTpsReponse485")->text(), "150");
}

// ---- rules of the launchers that only a change of one field shows ------------------------------------------------

TEST_F(MetrologyLaunch, AVtChangeThatPutsAChannelOutOfClassResetsIt) {
  // The ratio the class depends on: the VT primary where the voltage comes through a VT (diagram 26), the VT
  // secondary where it is connected directly, with a current (diagram 25) or alone (diagram 19); channel 1
  // measures V1 up to 230 V.
  struct Case {
    // Each case gives a diagram with the VT values before the change, and a change to one VT field
    // in the editor.
    DiagramId diagram;
    int vtPrimary, vtSecondary;  // before
    std::function<void()> change;
  };
  const Case cases[] = {
      {3026, 400, 100, [] { ParamForm->CSETPPrim->SetValue(5000); }},  // 230 V < 0.1 x 5000 / sqrt 3
      {3025, 400, 400, [] { ParamForm->CSETPSec->SetValue(100); }},    // 230 V > 1.3 x 100 / sqrt 3
      {3019, 400, 400, [] { ParamForm->CSETPSec->SetValue(100); }},
  };
  for (const Case& c : cases) {
    TForm1& w = Configured();
    // Diagram and VT values are set on the record, then DisplayAll recomputes the texts, so the
    // 0.20 class below is the starting point of every case.
    w.Config.Param.SetSchBranchement(c.diagram);
    w.Config.Param.SetTPPrimaire(c.vtPrimary);
    w.Config.Param.SetTPSecondaire(c.vtSecondary);
    w.DisplayAll();
    ASSERT_EQ(w.findChild<TStaticText*>("STClasseV1")->text(), "0.20") << c.diagram;
    test::ScriptedMessages boxes;
    // The box must name channel 1 only; the check for "Voie 2" further down confirms that channel
    // 2 is left out.
    boxes.Expect("\r\n\t\tVoie 1", MsgResult::OK);
    Confirm(c.change);
    EXPECT_EQ(w.Config.Voies[0].Grandeur(), 1000) << c.diagram;
    EXPECT_EQ(w.Config.Voies[1].Grandeur(), 3106) << c.diagram << ": a current keeps its class";
    ASSERT_EQ(boxes.Shown().size(), 1u) << c.diagram;
    EXPECT_EQ(boxes.Shown()[0].text.find("Voie 2"), std::string::npos) << c.diagram;
  }
}

TEST_F(MetrologyLaunch, AChannelWhoseUpperSlopeLeavesItsClassIsReset) {
  // Channel 2 as a double slope 0 / knee / 5 A on 4 / 12 / 20 mA; the CT primary goes from 5 to 2, so the second
  // slope (up to 5 A) leaves 2 x CT primary while the first stays within it. With the knee at 2.5 A the first
  // slope's class moves too; with the knee at 3.5 A (0.7 x 5 and 1.75 x 2, the same band) its text stays as it
  // was, and only the second class text tells of the change.
  struct Case {
    float knee;
    const char* lowerBefore;
  };
  // Each case pairs a knee with the class text expected for the first slope before the change.
  for (const Case& c : {Case{2.5f, "2.50"}, Case{3.5f, "1.00"}}) {
    TForm1& w = Configured();
    TStrVoieX& v = w.Config.Voies[1];
    // Set to the double slope that the case comment describes, with knee and output points set
    // below.
    v.SetFctTransfert(3302);
    v.SetEtendueMesureCass(c.knee);
    v.SetEtendueMesureMax(5);
    v.SetEtendueSortieMin(4);
    v.SetEtendueSortieCass(12);
    v.SetEtendueSortieMax(20);
    w.DisplayAll();
    // STClasseV2 is the class text of the first slope and STClasseV2H that of the second.
    ASSERT_EQ(w.findChild<TStaticText*>("STClasseV2")->text(), c.lowerBefore) << c.knee;
    ASSERT_EQ(w.findChild<TStaticText*>("STClasseV2H")->text(), "1.00") << c.knee;
    test::ScriptedMessages boxes;
    boxes.Expect("\r\n\t\tVoie 2", MsgResult::OK);
    // The CT primary goes from 5 to 2: 5 A then exceeds 2 x 2, while the knee stays within it in
    // both cases.
    Confirm([] { ParamForm->CSETCPrim->SetValue(2); });
    EXPECT_EQ(w.Config.Voies[1].Grandeur(), 1000) << c.knee;
    ASSERT_EQ(boxes.Shown().size(), 1u) << c.knee;
    EXPECT_EQ(boxes.Shown()[0].text.rfind("Les voies suivantes hors classe", 0), 0u) << c.knee;
    EXPECT_EQ(boxes.Shown()[0].caption, "Erreur") << c.knee;
    EXPECT_EQ(w.Config.Voies[0].Grandeur(), 3100) << c.knee << ": a voltage keeps its class";
    // The reset channel is shown again: no quantity, so no class to compute.
    EXPECT_EQ(w.findChild<TStaticText*>("STGrandeurV2")->text(), "Inconnu") << c.knee;
  }
}

TEST_F(Launchers, AnotherOutputTypeResetsTheChannels) {
  TForm1& w = Start();
  w.Config.Description.SetModel(1014);
  w.Config.Description.SetOutputType(1102);
  w.Config.Param.SetTypeCablage(2002);
  w.Config.Param.SetSchBranchement(3026);
  // A VT primary away from its default, which must survive a change of output type on the same
  // model.
  w.Config.Param.SetTPPrimaire(20000);
  w.Config.Voies[0].SetGrandeur(3100);
  w.Config.Voies[3].SetGrandeur(3106);
  w.DisplayAll();
  WhenShown(DescForm, [] {
    // "+/- 5mA" is picked by its text, then confirmed. This launch goes through the action, so the
    // window need not be shown.
    DescForm->CBOutputType->setCurrentIndex(DescForm->CBOutputType->findText("+/- 5mA"));
    DescForm->BitBtnValider->click();
  });
  w.ActionProdConfDesc->trigger();
  ASSERT_TRUE(shown_);
  EXPECT_EQ(w.Config.Description.OutputType(), 1101);
  EXPECT_EQ(w.Config.Param.TPPrimaire(), 20000) << "the same model keeps its metrology";
  for (const TStrVoieX& v : w.Config.Voies) {
    // Each channel, set or not, loses its quantity and gets the output ranges below.
    EXPECT_EQ(v.Grandeur(), 1000);
    // The defaults of a 0-5 mA output.
    EXPECT_EQ(v.EtendueSortieMin(), 0.0f);
    EXPECT_EQ(v.EtendueSortieCass(), 2.5f);
    EXPECT_EQ(v.EtendueSortieMax(), 5.0f);
  }
  EXPECT_TRUE(w.ProductOutOfDate);
}

TEST_F(Launchers, TheCommunicationEditorMarksTheProductOutOfDateOnlyOnOk) {
  TForm1& w = Start();
  w.Config.Description.SetModel(1014);
  w.DisplayAll();
  WhenShown(ComForm, [] { ComForm->BitBtnAnnuler->click(); });
  // Called with the action itself as sender, as when the action triggers it.
  w.ActionProdConfCommExecute(w.ActionProdConfComm);
  ASSERT_TRUE(shown_);
  EXPECT_FALSE(w.ProductOutOfDate);
  WhenShown(ComForm, [] { ComForm->BitBtnValider->click(); });
  w.ActionProdConfCommExecute(w.ActionProdConfComm);
  ASSERT_TRUE(shown_);
  // Valider alone marks the product, whether or not a field changed.
  EXPECT_TRUE(w.ProductOutOfDate) << "even without a change";
}

}  // namespace
}  // namespace ovr
