// The launchers of the input diagnostics and the phasor diagram: question #80 first, then the window on the
// main window's link and device.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTimer>

#include "app/Forms.h"
#include "app/TForm1.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/common/ScriptedMessages.h"
#include "tests/views/ViewFakeLink.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "views/TFrmDiagIn.h"
#include "views/TFrmFresnel.h"

namespace ovr {
namespace {

class ViewLaunchers : public test::MainWindowFixture {
 protected:
  // The main window on a fake link; returns the link.
  test::ViewFakeLink& OnFakeLink(TForm1& w) {
    auto link = std::make_unique<test::ViewFakeLink>();
    test::ViewFakeLink& ref = *link;
    w.Link = std::move(link);
    return ref;
  }
  // Closes the modal window that the next launcher opens, once it is shown; remembers its name.
  void CloseNextWindow() {
    QTimer::singleShot(0, [this] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        opened_ = modal->objectName();
        modal->close();
      }
    });
  }
  QString opened_;
};

TEST_F(ViewLaunchers, NoToQuestion80LeavesTheDiagnosticsClosed) {
  TForm1& w = Start();
  test::ViewFakeLink& link = OnFakeLink(w);
  w.ProductOutOfDate = true;
  test::ScriptedMessages boxes;
  boxes.Expect("sans mise \xe0 jour du produit", MsgResult::No);
  w.ActionProdDiagInExecute();
  EXPECT_EQ(link.Opens, 0);
}

TEST_F(ViewLaunchers, TheDiagnosticsOpenOnTheLinkAndCloseIt) {
  TForm1& w = Start();
  test::ViewFakeLink& link = OnFakeLink(w);
  w.ProductOutOfDate = true;
  test::ScriptedMessages boxes;
  boxes.Expect("Voulez vous continuer", MsgResult::Yes);
  CloseNextWindow();
  w.ActionProdDiagInExecute();
  EXPECT_EQ(opened_, "FrmDiagIn");
  EXPECT_EQ(link.Opens, 1);
  EXPECT_EQ(link.Closes, 1);
  EXPECT_FALSE(link.IsOpen());
  EXPECT_EQ(FrmDiagIn->Link, &link);
  EXPECT_EQ(FrmDiagIn->StatusImages, &w.ImageList1);
}

TEST_F(ViewLaunchers, ThePhasorDiagramOpensOnTheLinkAndClosesIt) {
  TForm1& w = Start();
  test::ViewFakeLink& link = OnFakeLink(w);
  {
    w.ProductOutOfDate = true;
    test::ScriptedMessages boxes;
    boxes.Expect("Voulez vous continuer", MsgResult::No);
    w.ActionProdDiagFresnelExecute();
    EXPECT_EQ(link.Opens, 0);
  }
  w.ProductOutOfDate = false;
  CloseNextWindow();
  w.ActionProdDiagFresnelExecute();
  EXPECT_EQ(opened_, "FrmFresnel");
  EXPECT_EQ(link.Opens, 1);
  EXPECT_EQ(link.Closes, 1);
  EXPECT_EQ(FrmFresnel->Link, &link);
}

// The phasor diagram keeps its section of the program's INI file from one run to the next.
TEST_F(ViewLaunchers, ThePhasorDiagramsSettingsAreReadAtStartAndWrittenAtTheEnd) {
  {
    IniFile ini(AppIniPath());
    ini.WriteInteger("Fresnel", "IdStrSchema", 3033);
    ini.WriteInteger("Fresnel", "TypeFresnel", 116);
    ini.WriteInteger("Fresnel", "V2Color", 0x123456);
  }
  TForm1& w = Start();
  EXPECT_EQ(FrmFresnel->SelectedType(), 116);
  EXPECT_EQ(LabelFontColor(FrmFresnel->LVP[1]), 0x123456);
  FrmFresnel->IdStrSchema = 3046;
  FrmFresnel->FillTypeList(3046);
  FrmFresnel->CBType->setCurrentIndex(3);  // "V + I"
  w.FormClose();
  const IniFile ini(AppIniPath());
  EXPECT_EQ(ini.ReadInteger("Fresnel", "IdStrSchema", 0), 3046);
  EXPECT_EQ(ini.ReadInteger("Fresnel", "TypeFresnel", 0), 113);
  EXPECT_EQ(ini.ReadInteger("Fresnel", "V2Color", 0), 0x123456);
  EXPECT_EQ(ini.ReadInteger("Fresnel", "I3Color", 0), 0x8000FF);
}

}  // namespace
}  // namespace ovr
