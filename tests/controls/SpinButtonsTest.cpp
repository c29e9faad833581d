/*
 * Drives the SpinButtons of a TCSpinEditP in a shown window with QTest mouse events. The tests
 * cover one step per left click and a repeat that fires first after 400 ms, then every 100 ms.
 * They also check that the repeat pauses while the pointer is off the pressed half. The timer must
 * stop on release, on disabling and on hiding.
 */
#include "controls/SpinButtons.h"

#include <gtest/gtest.h>

#include <QTest>

#include "controls/TCSpinEditP.h"
#include "tests/controls/SpinTestSupport.h"

namespace ovr {
namespace {

using Window = test::SpinWindow<TCSpinEditP>;

// Both points lie two pixels inside the top and bottom edges, so they hit the up or down half at
// any widget size.
QPoint UpHalf(const SpinButtons* b) { return {b->width() / 2, 2}; }
QPoint DownHalf(const SpinButtons* b) { return {b->width() / 2, b->height() - 2}; }

TEST(SpinButtonsTest, AClickStepsOnce) {
  Window w;
  SpinButtons* buttons = w.spin->Button();
  QTest::mouseClick(buttons, Qt::LeftButton, {}, UpHalf(buttons));
  EXPECT_EQ(w.spin->GetValue(), 1);
  QTest::mouseClick(buttons, Qt::LeftButton, {}, DownHalf(buttons));
  QTest::mouseClick(buttons, Qt::LeftButton, {}, DownHalf(buttons));
  EXPECT_EQ(w.spin->GetValue(), -1);
  // A right click must neither step the value nor start the repeat timer.
  QTest::mouseClick(buttons, Qt::RightButton, {}, UpHalf(buttons));
  EXPECT_EQ(w.spin->GetValue(), -1);
  EXPECT_FALSE(buttons->RepeatTimer().isActive());
}

TEST(SpinButtonsTest, HoldingRepeatsAfter400msThenEvery100ms) {
  Window w;
  SpinButtons* buttons = w.spin->Button();
  QTest::mousePress(buttons, Qt::LeftButton, {}, UpHalf(buttons));
  EXPECT_EQ(w.spin->GetValue(), 1);
  EXPECT_EQ(buttons->PressedHalf(), SpinButtons::Half::Up);
  ASSERT_TRUE(buttons->RepeatTimer().isActive());
  EXPECT_EQ(buttons->RepeatTimer().interval(), 400);
  // RepeatTick is called directly instead of waiting for the timer. After this first tick the
  // interval drops from 400 to 100.
  buttons->RepeatTick();
  EXPECT_EQ(w.spin->GetValue(), 2);
  EXPECT_EQ(buttons->RepeatTimer().interval(), 100);
  buttons->RepeatTick();
  buttons->RepeatTick();
  EXPECT_EQ(w.spin->GetValue(), 4);
  // Off the pressed half the repeat pauses; back on it, it goes on.
  QTest::mouseMove(buttons, DownHalf(buttons));
  buttons->RepeatTick();
  EXPECT_EQ(w.spin->GetValue(), 4);
  QTest::mouseMove(buttons, UpHalf(buttons));
  buttons->RepeatTick();
  EXPECT_EQ(w.spin->GetValue(), 5);
  QTest::mouseRelease(buttons, Qt::LeftButton, {}, UpHalf(buttons));
  EXPECT_FALSE(buttons->RepeatTimer().isActive());
  EXPECT_EQ(buttons->PressedHalf(), SpinButtons::Half::None);
  // Once released, a stray tick must not step.
  buttons->RepeatTick();
  EXPECT_EQ(w.spin->GetValue(), 5);
}

TEST(SpinButtonsTest, RepeatRunsOnTheRealTimer) {
  Window w;
  SpinButtons* buttons = w.spin->Button();
  QTest::mousePress(buttons, Qt::LeftButton, {}, DownHalf(buttons));
  // Reaching -3 takes the press step plus at least two repeats, 400 ms then 100 ms, well inside
  // the 2000 ms limit.
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.spin->GetValue() <= -3; }, 2000));
  QTest::mouseRelease(buttons, Qt::LeftButton, {}, DownHalf(buttons));
}

TEST(SpinButtonsTest, DisablingOrHidingStopsTheRepeat) {
  Window w;
  SpinButtons* buttons = w.spin->Button();
  QTest::mousePress(buttons, Qt::LeftButton, {}, UpHalf(buttons));
  w.spin->setEnabled(false);
  EXPECT_FALSE(buttons->RepeatTimer().isActive());
  w.spin->setEnabled(true);
  QTest::mouseRelease(buttons, Qt::LeftButton, {}, UpHalf(buttons));
  QTest::mousePress(buttons, Qt::LeftButton, {}, UpHalf(buttons));
  w.spin->hide();
  EXPECT_FALSE(buttons->RepeatTimer().isActive());
  // The value is 2 because each of the two presses stepped once and both repeats were stopped
  // before any tick.
  EXPECT_EQ(w.spin->GetValue(), 2);
}

}  // namespace
}  // namespace ovr
