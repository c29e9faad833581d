// The main window's launchers: the question before a live view, the editors opened from the display and the
// consequences of their changes.
#include <gtest/gtest.h>

#include "app/Forms.h"
#include "app/TForm1.h"
#include "views/TDiagForm.h"
#include "views/TFrmInst.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/common/ScriptedMessages.h"

namespace ovr {
namespace {

class Launchers : public test::MainWindowFixture {};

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

}  // namespace
}  // namespace ovr

namespace ovr {
namespace {

class LiveViewLaunchers : public test::MainWindowFixture {};

TEST_F(LiveViewLaunchers, AnsweringNoToQuestion80OpensNoView) {
  TForm1& w = Start();
  w.ProductOutOfDate = true;
  test::ScriptedMessages boxes;
  boxes.Expect("Voulez vous continuer", MsgResult::No);
  boxes.Expect("Voulez vous continuer", MsgResult::No);
  w.ActionProdVisuInstExecute();
  w.ActionProdDiagOutExecute();
  EXPECT_FALSE(FrmInst->FirstActivate) << "the instantaneous values window was not prepared";
  EXPECT_FALSE(DiagForm->FirstActivate) << "the forcing dialog was not prepared";
}

TEST_F(LiveViewLaunchers, TheInstantaneousValuesAndForcingCommandsHaveTheirWindows) {
  TForm1& w = Start();
  EXPECT_TRUE(w.HasLauncher(w.ActionProdVisuInst));
  EXPECT_TRUE(w.HasLauncher(w.ActionProdDiagOut));
}

}  // namespace
}  // namespace ovr
