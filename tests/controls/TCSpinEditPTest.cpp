/*
 * Drives a TCSpinEditP integer field through its setters, key clicks and mouse events, then checks
 * what it shows, returns, emits and beeps. Values outside the bounds are clamped only on leaving
 * or on Enter, and equal bounds set no limit. Steps stop at the bounds or saturate at the int32_t
 * range. Refused characters beep and leave text and cursor alone, and OnChange follows each change
 * of the text once. Most tests wrap the field in test::SpinWindow, use its Type, Focus and Leave
 * helpers, and count beeps with a BeepCounter.
 */
#include "controls/TCSpinEditP.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>
#include <limits>

#include "controls/SpinButtons.h"
#include "tests/controls/SpinTestSupport.h"

namespace ovr {
namespace {

using test::BeepCounter;
using Window = test::SpinWindow<TCSpinEditP>;

TEST(TCSpinEditPTest, NewControlShowsZeroAndIsUnbounded) {
  TCSpinEditP spin;
  EXPECT_EQ(spin.text(), QStringLiteral("0"));
  // Both bounds start at zero; the next test shows that equal bounds put no limit on the value.
  EXPECT_EQ(spin.MinValue(), 0);
  EXPECT_EQ(spin.MaxValue(), 0);
  EXPECT_EQ(spin.Increment(), 1);
  EXPECT_TRUE(spin.EditorEnabled());
  EXPECT_TRUE(spin.AutoSelect());
  EXPECT_FALSE(spin.isReadOnly());
  // Only the width is really checked: it must be SpinButtons::kWidth, while the height is compared
  // with itself.
  EXPECT_EQ(spin.Button()->size(), QSize(SpinButtons::kWidth, spin.Button()->height()));
}

TEST(TCSpinEditPTest, EqualBoundsNeverClampOrStop) {
  Window w;
  w.spin->SetValue(-7);
  EXPECT_EQ(w.spin->text(), QStringLiteral("-7"));
  // Up steps by the default increment of 1, from -7 to -6; the two DownClick calls then go to -7
  // and -8.
  QTest::keyClick(w.spin, Qt::Key_Up);
  EXPECT_EQ(w.spin->GetValue(), -6);
  w.spin->DownClick();
  w.spin->DownClick();
  EXPECT_EQ(w.spin->GetValue(), -8);
  w.Type(QStringLiteral("123456"));
  // Enter clamps only when the bounds differ, so with 0 and 0 the typed 123456 is kept.
  QTest::keyClick(w.spin, Qt::Key_Return);
  EXPECT_EQ(w.spin->text(), QStringLiteral("123456"));
}

TEST(TCSpinEditPTest, LeavingClampsAValueOutsideTheBounds) {
  Window w;
  w.spin->SetMinValue(1);
  w.spin->SetMaxValue(247);
  w.Focus();
  // Text is not clamped while focus stays; leaving clamps 300 down to the max 247, and below, 0 up
  // to the min 1.
  w.Type(QStringLiteral("300"));
  w.Leave();
  EXPECT_EQ(w.spin->text(), QStringLiteral("247"));
  w.Focus();
  w.Type(QStringLiteral("0"));
  w.Leave();
  EXPECT_EQ(w.spin->text(), QStringLiteral("1"));
}

TEST(TCSpinEditPTest, TextThatIsNoNumberStaysOnLeavingAndBecomesMinValueOnEnter) {
  // The empty string and a lone minus sign are both kept as typed; each pass builds its own
  // window, so the cases share no state.
  for (const QString& text : {QString(), QStringLiteral("-")}) {
    Window w;
    w.spin->SetMinValue(1);
    w.spin->SetMaxValue(247);
    w.Focus();
    w.spin->SetText(text);
    w.Leave();
    EXPECT_EQ(w.spin->text(), text);
    // GetValue reads text that is no number as MinValue, here 1, even though leaving keeps the
    // text itself.
    EXPECT_EQ(w.spin->GetValue(), 1);
    // Enter, unlike leaving, writes that value back into the text.
    QTest::keyClick(w.spin, Qt::Key_Return);
    EXPECT_EQ(w.spin->text(), QStringLiteral("1"));
  }
}

TEST(TCSpinEditPTest, EnterClampsAndNeverStaysInTheText) {
  Window w;
  w.spin->SetMinValue(-10);
  w.spin->SetMaxValue(10);
  w.Type(QStringLiteral("-25"));
  // The keypad Enter acts like Return: -25 is below the min of -10 and is written back as -10.
  QTest::keyClick(w.spin, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(w.spin->text(), QStringLiteral("-10"));
  w.Type(QStringLiteral("5"));
  QTest::keyClick(w.spin, Qt::Key_Return);
  EXPECT_EQ(w.spin->text(), QStringLiteral("5"));
}

TEST(TCSpinEditPTest, StepsStopAtTheBoundsWithoutBeeping) {
  BeepCounter beeps;
  Window w;
  w.spin->SetMinValue(0);
  w.spin->SetMaxValue(500);
  w.spin->SetIncrement(50);
  w.spin->SetValue(480);
  // The spy starts after SetValue(480), so only the changes made below are counted.
  QSignalSpy changes(w.spin, &TCSpinEditP::OnChange);
  // 480 + 50 = 530 is past the max of 500, so the step stops at 500 and still counts as one
  // change.
  QTest::keyClick(w.spin, Qt::Key_Up);
  EXPECT_EQ(w.spin->text(), QStringLiteral("500"));
  EXPECT_EQ(changes.count(), 1);
  // At the max, a further step changes nothing and emits no OnChange.
  w.spin->UpClick();
  EXPECT_EQ(w.spin->text(), QStringLiteral("500"));
  EXPECT_EQ(changes.count(), 1);
  w.spin->SetValue(20);
  // 20 - 50 = -30 stops at the min of 0; the next Down leaves 0, and none of these stops beeps.
  QTest::keyClick(w.spin, Qt::Key_Down);
  EXPECT_EQ(w.spin->text(), QStringLiteral("0"));
  QTest::keyClick(w.spin, Qt::Key_Down);
  EXPECT_EQ(w.spin->text(), QStringLiteral("0"));
  EXPECT_EQ(beeps.count, 0);
}

TEST(TCSpinEditPTest, StepsAndHugeNumbersSaturateAtTheIntegerRange) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  Window w;
  // 99999999999 is past the int32_t range, so GetValue saturates at 2147483647 and Enter writes
  // that number back.
  w.Type(QStringLiteral("99999999999"));
  EXPECT_EQ(w.spin->GetValue(), kMax);
  QTest::keyClick(w.spin, Qt::Key_Return);
  EXPECT_EQ(w.spin->text(), QStringLiteral("2147483647"));
  // A step up from the largest int32_t stays there instead of wrapping.
  w.spin->UpClick();
  EXPECT_EQ(w.spin->GetValue(), kMax);
  w.spin->SetIncrement(1000);
  // kMin + 10 - 1000 would fall below the range, so the value saturates at kMin.
  w.spin->SetValue(kMin + 10);
  w.spin->DownClick();
  EXPECT_EQ(w.spin->GetValue(), kMin);
  // With the increment set to kMin, a step down from kMax must also saturate rather than wrap.
  w.spin->SetIncrement(kMin);
  w.spin->SetValue(kMax);
  w.spin->DownClick();  // kMax - kMin is far beyond the range
  EXPECT_EQ(w.spin->GetValue(), kMax);
}

TEST(TCSpinEditPTest, RefusedCharactersBeepAndLeaveTextAndCursor) {
  BeepCounter beeps;
  Window w;
  // The letter is refused with one beep while both digits go in, leaving "12".
  w.Type(QStringLiteral("1a2"));
  EXPECT_EQ(w.spin->text(), QStringLiteral("12"));
  EXPECT_EQ(beeps.count, 1);
  // With the cursor between the 1 and the 2, the x and the comma are each refused with a beep
  // (three in all), and the cursor stays at 1.
  w.spin->setCursorPosition(1);
  QTest::keyClicks(w.spin, QStringLiteral("x,"));
  EXPECT_EQ(w.spin->text(), QStringLiteral("12"));
  EXPECT_EQ(w.spin->cursorPosition(), 1);
  EXPECT_EQ(beeps.count, 3);
  // A digit and a minus sign are both accepted mid-text, giving "15-2" with the cursor after the
  // minus at 3; a minus is not limited to the first place.
  QTest::keyClicks(w.spin, QStringLiteral("5-"));
  EXPECT_EQ(w.spin->text(), QStringLiteral("15-2"));
  EXPECT_EQ(w.spin->cursorPosition(), 3);
  // Backspace removes the minus, Left moves before the 5 and Delete removes it, restoring "12";
  // editing keys never beep, so the count stays at 3.
  QTest::keyClick(w.spin, Qt::Key_Backspace);
  QTest::keyClick(w.spin, Qt::Key_Left);
  QTest::keyClick(w.spin, Qt::Key_Delete);
  EXPECT_EQ(w.spin->text(), QStringLiteral("12"));
  EXPECT_EQ(beeps.count, 3);
}

TEST(TCSpinEditPTest, PastedTextIsFilteredAndTheCursorKeepsItsPlace) {
  Window w;
  w.spin->SetMinValue(1);
  w.spin->SetMaxValue(247);
  w.spin->SetText(QStringLiteral("19"));
  w.spin->setCursorPosition(1);
  // The letters and the space are dropped, so "34" goes in after the 1, giving "1349" with the
  // cursor after the inserted digits at 3.
  w.spin->insert(QStringLiteral("a3 b4"));  // as a paste does
  EXPECT_EQ(w.spin->text(), QStringLiteral("1349"));
  EXPECT_EQ(w.spin->cursorPosition(), 3);
  w.spin->selectAll();
  // Replacing the whole selection keeps "12-3" with its space dropped; since that is no number,
  // GetValue returns the min of 1.
  w.spin->insert(QStringLiteral("1 2-3"));
  EXPECT_EQ(w.spin->text(), QStringLiteral("12-3"));
  EXPECT_EQ(w.spin->GetValue(), 1);
}

TEST(TCSpinEditPTest, WithoutEditorOnlyStepsChangeTheValue) {
  BeepCounter beeps;
  Window w;
  // With the editor off, the 7, the minus and Backspace are each refused with a beep, three in
  // all, and the text stays "5".
  w.spin->SetEditorEnabled(false);
  w.spin->SetValue(5);
  QTest::keyClicks(w.spin, QStringLiteral("7-"));
  QTest::keyClick(w.spin, Qt::Key_Backspace);
  EXPECT_EQ(w.spin->text(), QStringLiteral("5"));
  EXPECT_EQ(beeps.count, 3);
  // Steps still work: the Up key goes to 6, and a click near the top of the button goes to 7, with
  // no beep.
  QTest::keyClick(w.spin, Qt::Key_Up);
  EXPECT_EQ(w.spin->text(), QStringLiteral("6"));
  QTest::mouseClick(w.spin->Button(), Qt::LeftButton, {}, QPoint(5, 2));
  EXPECT_EQ(w.spin->text(), QStringLiteral("7"));
  EXPECT_EQ(beeps.count, 3);
}

TEST(TCSpinEditPTest, ReadOnlyStepsBeepAndChangeNothing) {
  BeepCounter beeps;
  Window w;
  w.spin->SetValue(5);
  // Read-only refuses every step: two keys, UpClick and a click near the button's bottom each beep
  // once, four in all, and no OnChange is sent.
  w.spin->setReadOnly(true);
  QSignalSpy changes(w.spin, &TCSpinEditP::OnChange);
  QTest::keyClick(w.spin, Qt::Key_Up);
  QTest::keyClick(w.spin, Qt::Key_Down);
  w.spin->UpClick();
  QTest::mouseClick(w.spin->Button(), Qt::LeftButton, {}, QPoint(5, w.spin->Button()->height() - 2));
  EXPECT_EQ(w.spin->text(), QStringLiteral("5"));
  EXPECT_EQ(beeps.count, 4);
  EXPECT_EQ(changes.count(), 0);
}

TEST(TCSpinEditPTest, ChangingTheBoundsLeavesTheTextUntilNextCheck) {
  Window w;
  w.spin->SetMinValue(0);
  w.spin->SetMaxValue(100);
  w.spin->SetValue(80);
  // Lowering the max below the shown 80 leaves the text as it is; the next Enter clamps it to 50.
  w.spin->SetMaxValue(50);
  EXPECT_EQ(w.spin->text(), QStringLiteral("80"));
  QTest::keyClick(w.spin, Qt::Key_Return);
  EXPECT_EQ(w.spin->text(), QStringLiteral("50"));
}

TEST(TCSpinEditPTest, OnChangeFollowsEveryChangeOfTheTextOnce) {
  Window w;
  QSignalSpy changes(w.spin, &TCSpinEditP::OnChange);
  w.spin->SetValue(12);
  EXPECT_EQ(changes.count(), 1);
  // The signal's first argument is the control itself.
  EXPECT_EQ(changes.at(0).at(0).value<QObject*>(), w.spin);
  w.spin->SetValue(12);  // same text: no change
  EXPECT_EQ(changes.count(), 1);
  w.spin->UpClick();
  EXPECT_EQ(changes.count(), 2);
  w.spin->SetText(QStringLiteral("4x5"));  // the filter's rewrite is part of the same change
  EXPECT_EQ(w.spin->text(), QStringLiteral("45"));
  EXPECT_EQ(changes.count(), 3);
  w.Type(QStringLiteral("7"));
  EXPECT_EQ(changes.count(), 4);
}

TEST(TCSpinEditPTest, BlockedSignalsSilenceOnChangeButNotTheFilter) {
  Window w;
  QSignalSpy changes(w.spin, &TCSpinEditP::OnChange);
  {
    // The blocker silences OnChange only inside this scope; the filter still drops the space,
    // giving "12".
    const QSignalBlocker blocker(w.spin);
    w.spin->SetText(QStringLiteral("1 2"));
  }
  EXPECT_EQ(w.spin->text(), QStringLiteral("12"));
  EXPECT_EQ(changes.count(), 0);
}

// A real QDialog with a default button is needed, because the dialog is what presses its default
// button on Return.
TEST(TCSpinEditPTest, EnterNeverPressesTheDialogsDefaultButton) {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* spin = new TCSpinEditP(&dialog);
  auto* plain = new QLineEdit(&dialog);
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  layout->addWidget(spin);
  layout->addWidget(plain);
  layout->addWidget(ok);
  ok->setDefault(true);
  int clicks = 0;
  QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
  dialog.show();
  // The test waits until the dialog is exposed, so the key events reach shown widgets.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  spin->SetText(QStringLiteral("3"));
  spin->setFocus();
  // Neither Return nor the keypad Enter may reach the dialog and press OK.
  QTest::keyClick(spin, Qt::Key_Return);
  QTest::keyClick(spin, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(clicks, 0);
  // The same key in an ordinary field does press it: the test would see it.
  plain->setFocus();
  QTest::keyClick(plain, Qt::Key_Return);
  EXPECT_EQ(clicks, 1);
}

TEST(TCSpinEditPTest, FocusFromTheKeyboardSelectsTheWholeText) {
  Window w;
  w.spin->SetValue(1234);
  // Leave then Focus makes a fresh focus-in: with AutoSelect on, the whole "1234" is selected;
  // with it off, nothing is.
  w.Leave();
  w.Focus();
  EXPECT_EQ(w.spin->selectedText(), QStringLiteral("1234"));
  w.Leave();
  w.spin->SetAutoSelect(false);
  w.Focus();
  EXPECT_FALSE(w.spin->hasSelectedText());
}

TEST(TCSpinEditPTest, FirstFocusOfAShownWindowSelectsButComingBackFromAnotherWindowDoesNot) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* spin = new TCSpinEditP(&window);
  layout->addWidget(spin);
  spin->SetValue(42);
  window.show();
  // Activating the window gives the field its first focus, which selects the whole "42".
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  ASSERT_TRUE(spin->hasFocus());
  EXPECT_EQ(spin->selectedText(), QStringLiteral("42"));
  // Moving the cursor drops the selection, so the focus-in below would reveal any new selection.
  spin->setCursorPosition(1);
  // These sent focus events with ActiveWindowFocusReason stand for leaving to another window and
  // coming back; that return must not select, and the text is untouched.
  QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(spin, &out);
  QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(spin, &in);
  EXPECT_FALSE(spin->hasSelectedText());
  EXPECT_EQ(spin->text(), QStringLiteral("42"));
}

TEST(TCSpinEditPTest, PressingAButtonFocusesTheFieldWithoutSelecting) {
  Window w;
  w.spin->SetValue(1234);
  w.Leave();
  // Pressing the upper part of the button steps at once from 1234 to 1235, focuses the field and
  // selects nothing.
  QTest::mousePress(w.spin->Button(), Qt::LeftButton, {}, QPoint(5, 2));
  EXPECT_TRUE(w.spin->hasFocus());
  EXPECT_EQ(w.spin->text(), QStringLiteral("1235"));
  EXPECT_FALSE(w.spin->hasSelectedText());
  // The release ends the press begun above.
  QTest::mouseRelease(w.spin->Button(), Qt::LeftButton, {}, QPoint(5, 2));
}

TEST(TCSpinEditPTest, KeepsItsMinimumHeightAndTheButtonAtTheRightEdge) {
  Window w;
  const int minHeight = w.spin->GetMinHeight();
  EXPECT_GT(minHeight, w.spin->fontMetrics().height());
  // A resize to 4 px is held at the minimum height, and the size hint asks for at least as much.
  w.spin->resize(120, 4);
  EXPECT_GE(w.spin->height(), minHeight);
  EXPECT_GE(w.spin->sizeHint().height(), minHeight);
  w.spin->resize(120, 30);
  // At 120 px wide the button stays inside the right edge and starts no more than kWidth + 5 px
  // from it.
  const QRect button = w.spin->Button()->geometry();
  EXPECT_LE(button.right(), w.spin->width() - 1);
  EXPECT_GE(button.left(), w.spin->width() - SpinButtons::kWidth - 5);
  // The right text margin is at least the button's width, which keeps text clear of the button.
  EXPECT_GE(w.spin->textMargins().right(), SpinButtons::kWidth);
}

}  // namespace
}  // namespace ovr
