// The main window's launchers: the question before a live view, the editors opened from the display and the
// consequences of their changes.
#include <gtest/gtest.h>

#include "app/TForm1.h"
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
