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
#include "app/TForm1.h"
#include "app/TStaticText.h"
#include "app/TVoieForm.h"
#include "controls/TCSpinEditFloat.h"
#include "platform/FormatSettings.h"
#include "platform/Paths.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/common/ScriptedMessages.h"

namespace ovr {
namespace {

class Launchers : public test::MainWindowFixture {
 protected:
  // Runs `act` once the modal dialog is up (from inside its loop); fails when it never shows.
  void WhenShown(QDialog* dialog, std::function<void()> act) {
    shown_ = false;
    QTimer::singleShot(0, dialog, [this, dialog, act] {
      shown_ = dialog->isVisible();
      act();
      if (dialog->isVisible()) dialog->reject();
    });
  }
  void DoubleClick(const char* name) {
    QWidget* w = Form1->findChild<QWidget*>(name);
    ASSERT_NE(w, nullptr) << name;
    QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(4, 4));
  }
  // A 4-output configuration with a current on channel 3.
  void FourOutputs(TForm1& w) {
    w.Config.Description.SetModel(1014);
    w.Config.Description.SetOutputType(1102);
    w.Config.Param.SetSchBranchement(3024);
    w.Config.Param.SetTypeCablage(2002);
    w.Config.Param.SetTCPrimaire(5);
    TStrVoieX& v = w.Config.Voies[2];
    v.SetGrandeur(3106);
    v.SetTpsReponse(3403);
    v.SetEtendueMesureMax(5);
    v.SetEtendueSortieMin(4);
    v.SetEtendueSortieMax(20);
    w.DisplayAll();
  }
  bool shown_ = false;
};

TEST_F(Launchers, AnUpToDateProductNeedsNoQuestion) {
  TForm1& w = Start();
  test::ScriptedMessages none;
  EXPECT_TRUE(w.ConfirmProductOutOfDate());
}

TEST_F(Launchers, AnOutOfDateProductAsksQuestion80) {
  TForm1& w = Start();
  w.ProductOutOfDate = true;
  {
    test::ScriptedMessages boxes;
    boxes.Expect("sans mise \xe0 jour du produit", MsgResult::No);
    EXPECT_FALSE(w.ConfirmProductOutOfDate());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Attention");
    EXPECT_EQ(boxes.Shown()[0].buttons, unsigned{mbYesNo});
    EXPECT_EQ(boxes.Shown()[0].icon, MsgIcon::Error);
  }
  test::ScriptedMessages boxes;
  boxes.Expect("Voulez vous continuer", MsgResult::Yes);
  EXPECT_TRUE(w.ConfirmProductOutOfDate());
  EXPECT_TRUE(w.ProductOutOfDate) << "the question alone does not change the flag";
}

// ---- channels ------------------------------------------------------------------------------------------------

TEST_F(Launchers, DoubleClickingAChannelTextFocusesItsField) {
  TForm1& w = Start();
  FourOutputs(w);
  w.show();
  QWidget* focused = nullptr;
  QString caption;
  WhenShown(VoieForm, [&] {
    focused = VoieForm->focusWidget();
    caption = VoieForm->windowTitle();
  });
  DoubleClick("STEtendueSortieMaxV3");
  EXPECT_TRUE(shown_);
  EXPECT_EQ(focused, static_cast<QWidget*>(VoieForm->CSEFMaxOut));
  EXPECT_EQ(caption, "Voie 3");
  EXPECT_FALSE(w.ProductOutOfDate) << "cancelled";

  WhenShown(VoieForm, [&] { focused = VoieForm->focusWidget(); });
  w.ActionProdConfOut[2]->trigger();
  EXPECT_EQ(focused, static_cast<QWidget*>(VoieForm->BitBtnAnnuler)) << "from the action";

  WhenShown(VoieForm, [&] { focused = VoieForm->focusWidget(); });
  DoubleClick("STClasseV3");
  EXPECT_EQ(focused, static_cast<QWidget*>(VoieForm->CBClasse));

  WhenShown(VoieForm, [&] { focused = VoieForm->focusWidget(); });
  DoubleClick("STDepassMaxV2");  // channel 2 has no quantity
  EXPECT_EQ(focused, static_cast<QWidget*>(VoieForm->CBGrandeur));
}

TEST_F(Launchers, TheViewerProfileOpensNoEditor) {
  TForm1& w = Start();
  FourOutputs(w);
  w.ViewerProfile = true;
  w.UpdateActions();
  w.show();
  bool opened = false;
  QTimer::singleShot(0, VoieForm, [&] {
    opened = VoieForm->isVisible();
    VoieForm->reject();
  });
  DoubleClick("STEtendueSortieMaxV3");
  w.ActionProdConfOut3Execute(nullptr);
  QCoreApplication::processEvents();
  EXPECT_FALSE(opened);
  EXPECT_FALSE(w.ActionProdConfOut[2]->isEnabled());
}

// Open a configuration file, double-click a channel text, change the value, confirm: the display shows it and
// Save writes it.
TEST_F(Launchers, AChannelChangeGoesFromTheFileThroughTheEditorBackToTheFile) {
  ScopedFormatSettings english(FormatSettings::English());
  const std::string file = DataFolder() + "/poste.ovx";
  {
    TForms forms;
    FourOutputs(*Form1);
    AnswerFileDialogs({file});
    ASSERT_TRUE(Form1->SaveAs());
  }
  TForm1& w = Start();
  AnswerFileDialogs({file});
  w.ActionFileOpenExecute();
  ASSERT_EQ(w.Config.Voies[2].EtendueSortieMax(), 20.0f);
  w.show();
  WhenShown(VoieForm, [&] {
    VoieForm->CSEFMaxOut->SetValue(16);
    VoieForm->BitBtnValider->click();
  });
  DoubleClick("STEtendueSortieMaxV3");
  EXPECT_TRUE(shown_);
  EXPECT_EQ(w.Config.Voies[2].EtendueSortieMax(), 16.0f);
  EXPECT_EQ(w.findChild<TStaticText*>("STEtendueSortieMaxV3")->text(), "16.000");
  EXPECT_TRUE(w.ProductOutOfDate);
  EXPECT_TRUE(w.Config.IsModified());

  w.ActionFileSaveExecute();
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  const size_t channel = bytes.find("<Channel3>");
  ASSERT_NE(channel, std::string::npos);
  const size_t key = bytes.find("<EtendueSortieMax", channel);
  ASSERT_NE(key, std::string::npos);
  EXPECT_NE(bytes.substr(key, 60).find(">16<"), std::string::npos) << bytes.substr(key, 60);
  ASSERT_TRUE(w.OpenFile(file));
  EXPECT_EQ(w.Config.Voies[2].EtendueSortieMax(), 16.0f);
}

}  // namespace
}  // namespace ovr
